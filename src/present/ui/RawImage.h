#pragma once

#include <string>

#include "present/ui/Graphic.h"

namespace romp {

// An image showing a texture by name (generated patterns; no files are loaded).
class RawImage : public Graphic {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  void Populate(UiDrawList& list) const override;

 private:
  std::string texture_;
};

}  // namespace romp
