/*
 * Builds the starship duel's objects from primitives and registers each builder under its template
 * name. A builder receives an empty root and fills it with components and child meshes. The ship,
 * the formations and the portal carry a NetworkView on the root, while the lines and the spark
 * have none. Meteors, coins and the portal's gate are tagged trigger children, which is how the
 * ship's trigger handler can tell them apart.
 */
#include <cmath>
#include <functional>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/duels/starship/MeteorsControll.h"
#include "game/duels/starship/StarshipAnimationController.h"
#include "game/duels/starship/StarshipController.h"
#include "game/duels/starship/StarshipDuel.h"
#include "game/duels/starship/StarshipNames.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kHull{0.9f, 0.92f, 0.95f, 1};
constexpr Color kWing{0.55f, 0.6f, 0.7f, 1};
constexpr Color kGlass{0.3f, 0.75f, 1, 1};
constexpr Color kFlame{1, 0.6f, 0.15f, 1};
constexpr Color kRock{0.55f, 0.42f, 0.34f, 1};
constexpr Color kGold{1, 0.84f, 0.2f, 1};
constexpr Color kPortal{0.3f, 1, 0.85f, 1};
constexpr Color kLine{0.85f, 0.9f, 1, 1};
constexpr float kMeteorRadius = 0.7f;
constexpr float kCoinRadius = 0.45f;
// Matches the four start points in StarshipDuel.cpp.
constexpr int kShipColours = 4;

void BuildShip(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  auto* box = root.AddComponent<BoxCollider>();
  box->SetSize({1.0f, 0.4f, 1.2f});
  // A trigger reports overlaps to StarshipController::OnTriggerEnter without the ship being pushed
  // by what it meets.
  box->SetIsTrigger(true);
  auto* engine = root.AddComponent<AudioSource>();
  engine->SetClip("whoosh");
  engine->SetVolume(0.3f);
  root.AddComponent<StarshipController>()->spark = starship::kSparkTemplate;
  auto* look = root.AddComponent<StarshipAnimationController>();
  // The visible parts hang under Model, so tilting it leaves the root's trigger box level. A child
  // added to the root before it would take index 0.
  GameObject* model = Child(root, "Model");  // child 0: tilted by the animation
  look->meshRenderer =
      Mesh(*model, "Hull", PrimitiveType::Capsule, kHull, {}, {0.36f, 0.55f, 0.36f});
  // The hull's longest scale, 0.55, is on y; the quarter turn about x lays it along z, the
  // direction of flight.
  look->meshRenderer->transform().SetLocalEulerAngles({90, 0, 0});
  Mesh(*model, "Wings", PrimitiveType::Box, kWing, {0, -0.05f, -0.15f}, {1.1f, 0.05f, 0.4f});
  Mesh(*model, "Fin", PrimitiveType::Box, kWing, {0, 0.18f, -0.35f}, {0.05f, 0.28f, 0.3f});
  Mesh(*model, "Cockpit", PrimitiveType::Sphere, kGlass, {0, 0.12f, 0.15f}, {0.22f, 0.16f, 0.3f});
  Mesh(*model, "Flame", PrimitiveType::Sphere, kFlame, {0, 0, -0.6f}, {0.2f, 0.2f, 0.3f})
      ->EditMaterial()
      .emission = kFlame;
  // The index in `mat` is the player colour number, so the materials must be added in this order.
  for (int n = 0; n < kShipColours; ++n) {
    Material m;
    m.color = HubCharacterModel::PlayerColor(n);
    look->mat.push_back(m);
  }
}

// Children of a formation: meteors ("trap") and coins ("Coin"), each a trigger sphere.
void Meteor(GameObject& formation, Vector3 at) {
  // The trigger and the rock share one radius: 0.7 gives a rock 1.4 wide and 1.19 high, slightly
  // flatter than its trigger.
  GameObject* meteor = Child(formation, "Meteor", at);
  meteor->SetTag(Tags::kTrap);
  meteor->AddComponent<SphereCollider>()->SetRadius(kMeteorRadius);
  meteor->GetComponent<SphereCollider>()->SetIsTrigger(true);
  const float d = kMeteorRadius * 2;
  Mesh(*meteor, "Rock", PrimitiveType::Sphere, kRock, {}, {d, d * 0.85f, d});
}

void Coin(GameObject& formation, Vector3 at) {
  GameObject* coin = Child(formation, "Coin", at);
  coin->SetTag(Tags::kCoin);
  auto* sphere = coin->AddComponent<SphereCollider>();
  sphere->SetRadius(kCoinRadius);
  sphere->SetIsTrigger(true);
  // The cylinder is a thin disc lying flat; the quarter turn makes its face look along z, towards
  // the approaching ship. The trigger radius of 0.45 reaches a little past the disc's 0.35.
  MeshRenderer* face = Mesh(*coin, "Face", PrimitiveType::Cylinder, kGold, {}, {0.7f, 0.05f, 0.7f});
  face->transform().SetLocalEulerAngles({90, 0, 0});
  face->EditMaterial().emission = Color{0.35f, 0.28f, 0.05f, 1};
}

// The root alone is networked and driven by MeteorsControll; the meteors and coins have no view of
// their own and go along as its children.
void Formation(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<MeteorsControll>();
}

void BuildRing(GameObject& root) {
  Formation(root);
  constexpr int kCount = 12;
  for (int i = 0; i < kCount; ++i) {
    // Twelve meteors stand 30 degrees apart on an ellipse: i = 0 gives (4.6, 0) and i = 3 gives
    // (0, 2.6). With a radius of 0.7, the nearest ones leave 1.9 clear around the centre, where
    // the coins lie in a row along z.
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kCount;
    Meteor(root, {4.6f * std::cos(a), 2.6f * std::sin(a), 0});
  }
  for (float z : {-2.0f, 0.0f, 2.0f}) Coin(root, {0, 0, z});
}

// `side` is a sign, 1 or -1, that mirrors x. With 1 the meteors stand from x -4.6 to -0.4 and the
// coins at 3.2; with -1 both change sides. Rows are at most 1.5 apart and the triggers 1.4 across,
// so the way through is the open half with the coins.
void BuildWall(GameObject& root, float side) {
  Formation(root);
  for (float x : {-4.6f, -3.2f, -1.8f, -0.4f})
    for (float y : {-2.2f, -0.75f, 0.75f, 2.2f}) Meteor(root, {side * x, y, 0});
  for (float y : {-1.5f, 0.0f, 1.5f}) Coin(root, {side * 3.2f, y, 0});
}

void BuildCross(GameObject& root) {
  Formation(root);
  for (float x : {-4.4f, -2.9f, -1.45f, 0.0f, 1.45f, 2.9f, 4.4f}) Meteor(root, {x, 0, 0});
  // The column leaves out y 0 because the row above already puts a meteor at the centre. The coins
  // mark the four open quarters.
  for (float y : {-2.4f, -1.2f, 1.2f, 2.4f}) Meteor(root, {0, y, 0});
  for (float x : {-3.2f, 3.2f})
    for (float y : {-1.7f, 1.7f}) Coin(root, {x, y, 0});
}

void BuildBand(GameObject& root) {
  Formation(root);
  for (float x : {-4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 4.5f}) Meteor(root, {x, 0, 0});
  // The row of meteors blocks the middle height, so the ship passes above or below it. Both passes
  // of the loop together put coins at x -2 and 2 on each level, the upper pair at z 0 and the
  // lower pair at z 2.
  for (float x : {-2.0f, 2.0f}) {
    Coin(root, {x, 1.9f, 0});
    Coin(root, {-x, -1.9f, 2});
  }
}

void BuildPortal(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  for (float x : {-6.5f, 6.5f})
    Mesh(root, "Post", PrimitiveType::Box, kPortal, {x, 0, 0}, {0.5f, 7.6f, 0.5f})
        ->EditMaterial()
        .emission = Color{0.1f, 0.4f, 0.35f, 1};
  for (float y : {-3.6f, 3.6f})
    Mesh(root, "Beam", PrimitiveType::Box, kPortal, {0, y, 0}, {13.5f, 0.5f, 0.5f})
        ->EditMaterial()
        .emission = Color{0.1f, 0.4f, 0.35f, 1};
  // The tag sits on the child that owns the collider. The gate reaches 6.5 to each side and 3.5 up
  // and down, beyond the ship's limits of 5 and 2.5, so a ship inside the corridor cannot fly
  // around it.
  GameObject* gate = Child(root, "Gate");
  gate->SetTag(Tags::kFinish);
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetSize({13, 7, 1});
  box->SetIsTrigger(true);
}

void BuildLine(GameObject& root, Vector3 scale) {
  Mesh(root, "Streak", PrimitiveType::Box, kLine, {}, scale)->EditMaterial().emission = kLine;
}

void BuildSpark(GameObject& root) {
  for (Vector3 p : {Vector3{0.2f, 0.1f, 0}, Vector3{-0.2f, 0.15f, 0.1f}, Vector3{0, -0.2f, -0.1f}})
    Mesh(root, "Bit", PrimitiveType::Sphere, kFlame, p, {0.25f, 0.25f, 0.25f})
        ->EditMaterial()
        .emission = kFlame;
}

// An existing name keeps its first builder, so registering again on every BuildStarshipDuel call
// changes nothing.
void RegisterOnce(App& app, const char* name, std::function<void(GameObject&)> build) {
  if (!app.templates().Has(name)) app.templates().Register(name, std::move(build));
}

}  // namespace

void RegisterStarshipTemplates(App& app) {
  using namespace starship;
  RegisterOnce(app, kShipTemplate, BuildShip);
  // These indices pair names with shapes: entry 1 is MeteorsWallLeft and gets side 1, entry 2 is
  // its mirror. Reordering the array without these lines would give names the wrong shapes.
  RegisterOnce(app, kFormationTemplates[0], BuildRing);
  RegisterOnce(app, kFormationTemplates[1], [](GameObject& r) { BuildWall(r, 1); });
  RegisterOnce(app, kFormationTemplates[2], [](GameObject& r) { BuildWall(r, -1); });
  RegisterOnce(app, kFormationTemplates[3], BuildCross);
  RegisterOnce(app, kFormationTemplates[4], BuildBand);
  RegisterOnce(app, kPortalTemplate, BuildPortal);
  // Both streaks are 3.5 long on z; the first is wide and flat, the second narrow and upright.
  RegisterOnce(app, kLineHTemplate, [](GameObject& r) { BuildLine(r, {0.12f, 0.01f, 3.5f}); });
  RegisterOnce(app, kLineVTemplate, [](GameObject& r) { BuildLine(r, {0.01f, 0.12f, 3.5f}); });
  RegisterOnce(app, kSparkTemplate, BuildSpark);
}

}  // namespace romp::game
