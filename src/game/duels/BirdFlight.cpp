/*
 * Moves a bird forward with a bob on top, and registers the template that builds one from four
 * coloured shapes and the BirdFlight component.
 */
#include "game/duels/BirdFlight.h"

#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/hub/ModelParts.h"

namespace romp::game {

void BirdFlight::Update() {
  const float dt = app().time().deltaTime();
  // The bob is added as the change of the sine over this frame. The changes add up to the sine
  // itself, so the bird stays within `bob` of its glide path without a stored base height. Adding
  // the full sine each frame would pile up instead.
  const float before = std::sin(time_ * beatRate);
  time_ += dt;
  const float after = std::sin(time_ * beatRate);
  Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * (speed * dt) + Vector3{0, (after - before) * bob, 0});
}

void RegisterWaitingRoomBird(App& app) {
  if (app.templates().Has(kWaitingRoomBirdTemplate)) return;
  app.templates().Register(kWaitingRoomBirdTemplate, [](GameObject& root) {
    constexpr Color kFeathers{0.25f, 0.25f, 0.3f, 1};
    parts::Mesh(root, "Body", PrimitiveType::Sphere, kFeathers, {}, {0.25f, 0.2f, 0.45f});
    parts::Mesh(root, "WingL", PrimitiveType::Box, kFeathers, {-0.3f, 0.05f, 0},
                {0.5f, 0.03f, 0.2f});
    parts::Mesh(root, "WingR", PrimitiveType::Box, kFeathers, {0.3f, 0.05f, 0},
                {0.5f, 0.03f, 0.2f});
    parts::Mesh(root, "Beak", PrimitiveType::Box, {1, 0.7f, 0.2f, 1}, {0, 0, 0.26f},
                {0.06f, 0.06f, 0.1f});
    root.AddComponent<BirdFlight>();
  });
}

}  // namespace romp::game
