/*
 * Builds the four island shapes of the ring from one table. The table feeds both the list the
 * generator draws from and the registry that creates objects by name, so the two cannot disagree
 * about a name; a new row in it adds a shape to both.
 */
#include "game/levels/island/IslandTemplates.h"

#include <string>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"

namespace romp::game {

namespace {

// Laid flat: the shapes are modelled with z up.
constexpr Vector3 kLaidFlat{-90, 0, 0};
constexpr float kDepth = 0.6f;  // the collider below the standing surface

// Sizes are in the model's own axes, where z is up until the island is laid flat.
struct Shape {
  const char* name;
  float width, length;  // the standing surface, along local x and y
  PrimitiveType top;
  Color topColor, rockColor;
};

constexpr Shape kShapes[] = {
    {"IslandSquare",
     1.9f,
     1.9f,
     PrimitiveType::Box,
     {0.45f, 0.78f, 0.35f, 1},
     {0.5f, 0.38f, 0.28f, 1}},
    {"IslandRound",
     1.8f,
     1.8f,
     PrimitiveType::Sphere,
     {0.35f, 0.72f, 0.4f, 1},
     {0.45f, 0.4f, 0.36f, 1}},
    {"IslandLong",
     2.6f,
     1.3f,
     PrimitiveType::Box,
     {0.92f, 0.84f, 0.58f, 1},
     {0.55f, 0.45f, 0.3f, 1}},
    {"IslandStone",
     1.6f,
     1.6f,
     PrimitiveType::Box,
     {0.7f, 0.72f, 0.75f, 1},
     {0.42f, 0.43f, 0.47f, 1}},
};

void BuildIsland(GameObject& root, const Shape& shape) {
  App& app = root.app();
  // The tag sits on the same object as the collider because IslandController reads name and tag
  // from the object it lands on, and the generator finds its ring by this tag.
  root.SetTag(Tags::kScore);
  auto* collider = root.AddComponent<BoxCollider>();
  // Centred at -0.3 with depth 0.6, the collider spans z -0.6 to 0, so its upper face lies exactly
  // at the origin.
  collider->SetCenter({0, 0, -kDepth * 0.5f});
  collider->SetSize({shape.width, shape.length, kDepth});
  // A turf or sand top over a rock that narrows downwards.
  const float topThickness = shape.top == PrimitiveType::Sphere ? 0.5f : 0.3f;
  SceneKit::Prop(app, &root, "Top", shape.top, {0, 0, -topThickness * 0.5f},
                 {shape.width, shape.length, topThickness}, shape.topColor);
  // The rock spans z -1.0 to -0.3 and begins where a box top of 0.3 ends; the sphere below
  // overlaps it, from -1.35 to -0.75.
  SceneKit::Prop(app, &root, "Rock", PrimitiveType::Box, {0, 0, -0.65f},
                 {shape.width * 0.8f, shape.length * 0.8f, 0.7f}, shape.rockColor);
  SceneKit::Prop(app, &root, "Root", PrimitiveType::Sphere, {0, 0, -1.05f},
                 {shape.width * 0.55f, shape.length * 0.55f, 0.6f}, shape.rockColor);
}

}  // namespace

const std::vector<LvLIslandSpawnIslands::IslandTemplate>& IslandTemplates() {
  static const std::vector<LvLIslandSpawnIslands::IslandTemplate> list = [] {
    std::vector<LvLIslandSpawnIslands::IslandTemplate> out;
    for (const Shape& s : kShapes) out.push_back({s.name, kLaidFlat});
    return out;
  }();
  return list;
}

void RegisterIslandTemplates(App& app) {
  for (const Shape& shape : kShapes) {
    if (app.templates().Has(shape.name)) continue;
    // Capturing by reference works because the shapes live in a constant with static storage; a
    // local copy of the table would be gone by the time a template is built.
    app.templates().Register(shape.name, [&shape](GameObject& root) { BuildIsland(root, shape); });
  }
}

}  // namespace romp::game
