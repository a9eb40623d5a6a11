/*
 * Searches the commands front to back, in the order they were added. Returned pointers refer into
 * the vector, so they hold only until commands are added or cleared.
 */
#include "present/ui/UiDrawList.h"

namespace romp {

const UiDrawCommand* UiDrawList::FindText(std::string_view objectName) const {
  for (const auto& c : commands)
    if (c.kind == UiDrawKind::Text && c.objectName == objectName) return &c;
  return nullptr;
}

const UiDrawCommand* UiDrawList::Find(std::string_view objectName) const {
  for (const auto& c : commands)
    if (c.objectName == objectName) return &c;
  return nullptr;
}

bool UiDrawList::ShowsText(std::string_view fragment) const {
  for (const auto& c : commands)
    if (c.kind == UiDrawKind::Text && c.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace romp
