/*
 * Queues one shape command carrying the texture's name, unless BeginCommand() refuses.
 */
#include "present/ui/RawImage.h"

namespace romp {

void RawImage::Populate(UiDrawList& list) const {
  UiDrawCommand cmd;
  if (!BeginCommand(cmd, UiDrawKind::Shape)) return;
  cmd.textureName = texture_;
  list.commands.push_back(std::move(cmd));
}

}  // namespace romp
