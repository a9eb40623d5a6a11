/*
 * Supplies the line's points in world space and registers the line with the Renderer while
 * enabled.
 */
#include "present/render/LineRenderer.h"

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

std::vector<Vector3> LineRenderer::WorldPositions() const {
  // World-space points are returned as stored, ignoring the object's transform.
  if (useWorldSpace_) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::OnEnable() { app().Get<Renderer>().Register(this); }
void LineRenderer::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

}  // namespace romp
