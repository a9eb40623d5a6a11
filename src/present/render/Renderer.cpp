/*
 * Turns the registered scene objects into a FrameScene, a per-frame snapshot for drawing. Gather
 * picks the camera and the quality level, copies the first enabled light, then copies the visible
 * state of each enabled drawable, and adds the UI last. The lists hold plain pointers, so a
 * component must unregister before it is destroyed.
 */
#include "present/render/Renderer.h"

#include <cmath>

#include "engine/App.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/LineRenderer.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/WorldLabel.h"
#include "present/ui/UiSystem.h"

namespace romp {

// Ordered from lowest to highest: a level's index is its number in the app settings, and
// InstallQualityLevels picks the last one.
Renderer::Renderer() { levels_ = {{"Low", false, 0, 0, 0, 0.5f}, {"High", true, 2048, 60, 4, 1}}; }

void Renderer::InstallQualityLevels(App& app) const {
  // Names already present mean the settings were set up, so their chosen level is kept too.
  if (!app.settings().qualityNames().empty()) return;
  std::vector<std::string> names;
  for (const auto& l : levels_) names.push_back(l.name);
  app.settings().SetQualityNames(names);
  app.settings().SetQualityLevel(static_cast<int>(levels_.size()) - 1);
}

const QualityLevel& Renderer::CurrentQuality(App& app) const {
  int level = app.settings().qualityLevel();
  // Clamps to the table: with two levels, -1 gives Low and 5 gives High. The constructor fills the
  // table, so there is an entry to return.
  if (level < 0) level = 0;
  if (level >= static_cast<int>(levels_.size())) level = static_cast<int>(levels_.size()) - 1;
  return levels_[static_cast<size_t>(level)];
}

Camera* Renderer::MainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    bool tagged = c->gameObject().CompareTag("MainCamera");
    bool bestTagged = best && best->gameObject().CompareTag("MainCamera");
    // The MainCamera tag outranks depth: a tagged camera at depth 0 beats an untagged one at -5.
    // Between equals the lower depth wins, and on a tie the one registered first stays.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth() < best->depth()))
      best = c;
  }
  return best;
}

void Renderer::Gather(App& app, FrameScene& f) const {
  f.width = app.screen().width();
  f.height = app.screen().height();
  f.settings = app.Get<RenderSettings>();
  const QualityLevel& q = CurrentQuality(app);
  f.qualityLevel = app.settings().qualityLevel();
  // The caller may reuse one FrameScene, so last frame's entries must go first; clear() on the
  // vectors keeps their storage.
  f.meshes.clear();
  f.lines.clear();
  f.particles.clear();
  f.labels.clear();
  f.ui.Clear();

  Camera* cam = MainCamera();
  f.hasCamera = cam != nullptr;
  if (cam) {
    f.view = cam->worldToCameraMatrix();
    f.projection = cam->projectionMatrix();
    f.cameraPosition = cam->transform().position();
    f.fieldOfView = cam->fieldOfView();
    f.farClipPlane = cam->farClipPlane();
    f.clearToSky = cam->clearFlags() == CameraClearFlags::Skybox;
    f.clearColor = f.clearToSky ? f.settings.skyColor : cam->backgroundColor();
  } else {
    // Without a camera the drawable lists stay empty, leaving the UI over black.
    f.clearToSky = false;
    f.clearColor = Color::Black();
  }

  f.hasLight = false;
  for (Light* l : lights_) {
    if (!l->isActiveAndEnabled()) continue;
    f.hasLight = true;
    f.lightDirection = l->transform().forward().Normalized();
    f.lightColor = l->color();
    f.lightIntensity = l->intensity();
    // Shadows need both the light's consent and the quality level's, so Low turns them off
    // whatever the light asks.
    f.shadows = l->shadows() != LightShadows::None && q.shadows;
    f.softShadows = l->shadows() == LightShadows::Soft;
    f.shadowMapSize = q.shadowMapSize;
    f.shadowDistance = q.shadowDistance;
    break;  // one sun
  }
  // A reused scene could still carry the last light's shadow flag.
  if (!f.hasLight) f.shadows = false;

  if (cam) {
    f.meshes.reserve(meshes_.size());
    for (MeshRenderer* r : meshes_) {
      if (!r->isActiveAndEnabled()) continue;
      const Transform& t = r->transform();
      FrameScene::Mesh m;
      m.object = &r->gameObject();
      m.objectName = r->gameObject().name();
      m.mesh = r->mesh();
      m.model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
      m.material = r->material();
      m.outline = r->outline();
      m.outlineColor = r->outlineColor();
      m.outlineWidth = r->outlineWidth();
      m.castShadows = r->castShadows();
      f.meshes.push_back(std::move(m));
    }
    for (LineRenderer* l : lines_) {
      // A line needs two points to have a segment.
      if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
      f.lines.push_back(
          {l->WorldPositions(), l->startWidth(), l->endWidth(), l->startColor(), l->endColor()});
    }
    for (ParticleEffect* p : particles_) {
      if (!p->isActiveAndEnabled()) continue;
      // The scale acts on later Emit calls; the particles copied below are not thinned out.
      p->SetBudgetScale(q.particleScale);
      for (const auto& part : p->particles())
        f.particles.push_back({part.position, part.size, p->ColorOf(part)});
    }
    // Pixels covered by one world unit at depth 1. A height of 1080 and a 60 degree field of view
    // give 540 / tan(30°), about 935; a 0.5 unit label at depth 10 and scale 1 is then about 47
    // pixels high.
    float pixelsPerUnitAtOne = static_cast<float>(f.height) * 0.5f /
                               std::tan(cam->fieldOfView() * 0.5f * 3.14159265f / 180);
    for (WorldLabel* l : labels_) {
      if (!l->isActiveAndEnabled() || l->text().empty()) continue;
      Vector3 s = cam->WorldToScreenPoint(l->transform().position());
      // Skips labels outside the clip range, which also keeps those at or before the near plane
      // out of the division by s.z.
      if (s.z <= cam->nearClipPlane() || s.z > cam->farClipPlane()) continue;
      FrameScene::Label label;
      label.objectName = l->gameObject().name();
      label.text = l->text();
      label.screenPosition = {s.x, s.y};
      label.pixelHeight =
          l->characterSize() * l->transform().lossyScale().y * pixelsPerUnitAtOne / s.z;
      label.depth = s.z;
      label.color = l->color();
      label.backing = l->backgroundColor();
      if (!l->faceCamera()) {
        Vector3 toCam = (f.cameraPosition - l->transform().position()).Normalized();
        // The cosine of the angle to the camera: 1 face on, 0.5 at 60 degrees, 0 edge on. fabs
        // treats the back like the front.
        label.squeeze = std::fabs(Vector3::Dot(l->transform().forward(), toCam));
      }
      f.labels.push_back(std::move(label));
    }
  }
  // Outside the camera branch, so the UI is gathered even when no camera is live; an app without a
  // UiSystem leaves the list empty.
  if (UiSystem* ui = app.Find<UiSystem>()) ui->BuildDrawList(f.ui);
}

}  // namespace romp
