#pragma once

#include <vector>

#include "engine/Component.h"
#include "present/render/Material.h"
#include "present/render/PrimitiveType.h"

namespace romp {

// Draws a primitive mesh at its object's pose. The first material colours the mesh; the rest
// of the list is kept for code that swaps skins (a primitive has one part).
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType mesh, Color color = Color::White()) : mesh_(mesh) {
    materials_[0].color = color;
  }

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType m) { mesh_ = m; }
  const std::vector<Material>& materials() const { return materials_; }
  // An empty list keeps one default material.
  void SetMaterials(std::vector<Material> materials);
  const Material& material() const { return materials_.front(); }
  Material& EditMaterial() { return materials_.front(); }
  void SetMaterial(Material m) { materials_.front() = std::move(m); }
  Color color() const { return materials_.front().color; }
  void SetColor(Color c) { materials_.front().color = c; }

  // The highlight drawn around the mesh (a selected character).
  bool outline() const { return outline_; }
  void SetOutline(bool on) { outline_ = on; }
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float w) { outlineWidth_ = w; }
  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool on) { castShadows_ = on; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  PrimitiveType mesh_ = PrimitiveType::Box;
  std::vector<Material> materials_{Material{}};
  bool outline_ = false;
  Color outlineColor_{1, 0.85f, 0.2f, 1};
  float outlineWidth_ = 0.04f;
  bool castShadows_ = true;
};

}  // namespace romp
