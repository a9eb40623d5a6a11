/*
 * Keeps one app's table of layer names and searches it to turn names into indices and bit masks.
 */
#include "engine/Layers.h"

#include <cassert>

namespace romp {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
  assert(layer >= 0 && layer < kCount && "layers are 0..31");
  names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string kNone;  // immutable, shared safely
  if (layer < 0 || layer >= kCount) return kNone;
  return names_[static_cast<size_t>(layer)];
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  // If two layers share a name, the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) const {
  int mask = 0;
  // "Water" and "UI" give 16 | 32 = 48; an unknown name becomes -1, whose mask is 0.
  for (auto n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

}  // namespace romp
