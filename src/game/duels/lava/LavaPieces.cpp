#include "game/duels/lava/LavaPieces.h"

#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/duels/lava/ShablonParametrs1.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"

namespace romp::game::LavaPieces {

namespace {

struct Ramp {
  const char* name;
  int x, y;
  Color color;
};

// Each ramp rises one unit, so a lap of the spiral (six pieces or more) clears the one below it
// by far more than a character's height. Under the duel's strong gravity a jump is only half a
// unit, so the climb is walked: the ramps are at most 18 degrees steep (a steeper one holds a
// walking character back under that gravity).
constexpr Ramp kRamps[] = {
    {"LavaRampLong", 4, 1, {0.36f, 0.3f, 0.3f, 1}},
    {"LavaRampShort", 3, 1, {0.3f, 0.26f, 0.28f, 1}},
};
constexpr float kWidth = 3;  // room for two characters side by side
constexpr float kThickness = 0.4f;
// A ramp runs on past its end by half the tower's width, under the next piece's start, so a
// corner of the spiral is floored whichever way the next piece turns.
constexpr float kOverrun = kWidth * 0.5f;
constexpr float kTopDrop = 0.45f;
constexpr Color kTopColor{0.42f, 0.36f, 0.34f, 1};
constexpr Color kPortalColor{0.35f, 0.85f, 1, 0.8f};

void BuildRamp(GameObject& root, const Ramp& ramp) {
  App& app = root.app();
  auto* size = root.AddComponent<ShablonParametrs1>();
  size->x = ramp.x;
  size->y = ramp.y;
  const float run = static_cast<float>(ramp.x);
  const float rise = static_cast<float>(ramp.y);
  const float angle = std::atan2(rise, run);
  const float length = std::sqrt(run * run + rise * rise) + kOverrun / std::cos(angle);
  const Vector3 along{std::cos(angle), std::sin(angle), 0};
  const Vector3 down{std::sin(angle), -std::cos(angle), 0};
  // Its top face passes through the piece's point and rises along local +x.
  const Vector3 centre = along * (length * 0.5f) + down * (kThickness * 0.5f);
  GameObject* slab =
      SceneKit::Block(app, &root, "Ramp", centre, {length, kThickness, kWidth}, ramp.color);
  slab->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle * Mathf::kRad2Deg));
}

void BuildTop(GameObject& root) {
  App& app = root.app();
  // A little below the point: the last ramp runs on over it, so no edge stands in the way of a
  // character walking up into the portal, whichever way that ramp arrives.
  SceneKit::Block(app, &root, "TopFloor", {0, -kTopDrop - kThickness * 0.5f, 0}, {3, kThickness, 3},
                  kTopColor);
  GameObject* portal = CourseKit::Trigger(app, &root, "LavaPortal", Tags::kFinish, {0, 1, 0},
                                          {1.6f, 2, 1.6f}, kPortalColor, false);
  SceneKit::Prop(app, portal, "Ring", PrimitiveType::Cylinder, {0, 0.2f, 0}, {1.6f, 0.05f, 1.6f},
                 kPortalColor);
  SceneKit::Prop(app, portal, "Glow", PrimitiveType::Sphere, {0, 0.3f, 0}, {0.7f, 0.7f, 0.7f},
                 kPortalColor);
}

}  // namespace

const std::vector<const char*>& RampTemplates() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> out;
    for (const Ramp& r : kRamps) out.push_back(r.name);
    return out;
  }();
  return names;
}

std::vector<LavaTower::PieceSize> RampSizes() {
  std::vector<LavaTower::PieceSize> out;
  for (const Ramp& r : kRamps) out.push_back({r.x, r.y});
  return out;
}

void Register(App& app) {
  for (const Ramp& ramp : kRamps) {
    if (app.templates().Has(ramp.name)) continue;
    app.templates().Register(ramp.name, [&ramp](GameObject& root) { BuildRamp(root, ramp); });
  }
  if (!app.templates().Has(kTopTemplate)) app.templates().Register(kTopTemplate, BuildTop);
}

}  // namespace romp::game::LavaPieces
