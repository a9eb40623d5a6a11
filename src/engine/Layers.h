#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace romp {

// Names of the 32 layers of one app and masks built from them.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kAllMask = -1;

  Layers();
  void SetName(int layer, std::string name);
  const std::string& LayerToName(int layer) const;
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Mask of the named layers; unknown names are ignored.
  int GetMask(std::initializer_list<std::string_view> names) const;
  static int MaskOf(int layer) { return (layer >= 0 && layer < kCount) ? (1 << layer) : 0; }
  static bool InMask(int layer, int mask) { return (MaskOf(layer) & mask) != 0; }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace romp
