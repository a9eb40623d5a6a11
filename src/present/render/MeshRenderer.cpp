/*
 * Ties each mesh to the app's Renderer while enabled and keeps its material list non-empty.
 */
#include "present/render/MeshRenderer.h"

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

void MeshRenderer::SetMaterials(std::vector<Material> materials) {
  // material(), color() and the setters use front() unchecked, so the list needs one entry.
  if (materials.empty()) materials.push_back(Material{});
  materials_ = std::move(materials);
}

void MeshRenderer::OnEnable() { app().Get<Renderer>().Register(this); }
void MeshRenderer::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

}  // namespace romp
