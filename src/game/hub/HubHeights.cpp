#include "game/hub/HubHeights.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/hub/BonusChestOnetime.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kPadRim{0.2f, 0.22f, 0.3f, 1};
constexpr Color kPad{0.2f, 0.85f, 0.95f, 1};
constexpr Color kTowerStone{0.7f, 0.66f, 0.6f, 1};
// A bounce rises about 14.7 units (the trampoline's speed under the world's gravity) and
// carries up to 10 at a walk, so the tower's top at 8 is a bounce away from the pad beside it
// for a player who lets go over it; an overshoot lands on the grass beyond, clear of the gates.
// Both pads lie beyond the hub bots' wander circle (12 about the middle), so a wandering bot
// is not thrown about.
constexpr Vector3 kTowerPad{10, 0, -12};
constexpr Vector3 kTowerCentre{10, 0, -16};
constexpr float kTowerHeight = 8;
constexpr float kTowerWidth = 4;

void BuildTrampoline(App& app, GameObject* parent, const char* name, Vector3 at) {
  GameObject* pad = app.CreateObject(name, parent);
  pad->transform().SetLocalPosition(at);
  Prop(app, pad, "Rim", PrimitiveType::Cylinder, {0, 0.1f, 0}, {2.6f, 0.1f, 2.6f}, kPadRim);
  MeshRenderer* face =
      Prop(app, pad, "Face", PrimitiveType::Cylinder, {0, 0.16f, 0}, {2.2f, 0.06f, 2.2f}, kPad);
  face->EditMaterial().emission = kPad * 0.3f;
  // Tagged, so the walking ray lets the character step onto it.
  GameObject* trigger = app.CreateObject("Bounce", pad);
  trigger->SetTag(Tags::kTrampoline);
  trigger->transform().SetLocalPosition({0, 0.3f, 0});
  auto* box = trigger->AddComponent<BoxCollider>();
  box->SetSize({2.2f, 0.6f, 2.2f});
  box->SetIsTrigger(true);
}

}  // namespace

void BuildTrampolines(App& app, GameObject* world) {
  GameObject* pads = app.CreateObject("Trampolines", world);
  BuildTrampoline(app, pads, "TrampolineTower", kTowerPad);
  BuildTrampoline(app, pads, "TrampolinePlaza", {-8, 0, -12});
}

void BuildChestTower(App& app, GameObject* world) {
  GameObject* tower = app.CreateObject("ChestTower", world);
  tower->transform().SetLocalPosition(kTowerCentre);
  Block(app, tower, "Column", {0, kTowerHeight * 0.5f, 0}, {kTowerWidth, kTowerHeight, kTowerWidth},
        kTowerStone);
  Block(app, tower, "Top", {0, kTowerHeight + 0.1f, 0},
        {kTowerWidth + 0.6f, 0.2f, kTowerWidth + 0.6f}, {0.72f, 0.52f, 0.32f, 1});
  // Facing the pad the character comes up from.
  ScenePieces::PlaceOneTimeChest(app, tower, kTowerChestName, kTowerChestReward,
                                 {0, kTowerHeight + 0.2f, -0.4f}, 180);
}

}  // namespace romp::game
