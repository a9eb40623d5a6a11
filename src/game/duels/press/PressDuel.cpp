/*
 * Assembles the press duel's scene in code under the duel's root: the factory, the row of presses,
 * the how-to panel and the components that run them. BuildPressDuel is the entry point; it hands
 * the control each press's Animator, the panel, the camera and the sync object. The end walls, the
 * beam and the presses take their places from the same constants, so they move together when the
 * count or the width changes.
 */
#include "game/duels/press/PressDuel.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/Tags.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/press/FactoryPillarKnock.h"
#include "game/duels/press/FactoryPressControl.h"
#include "game/duels/press/FactorySpawnPersonage.h"
#include "game/duels/press/PressPillar.h"
#include "game/hub/ModelParts.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kFloor{0.42f, 0.44f, 0.48f, 1};
constexpr Color kWall{0.55f, 0.5f, 0.45f, 1};
constexpr Color kSteel{0.6f, 0.63f, 0.68f, 1};
constexpr Color kHazard{0.95f, 0.75f, 0.1f, 1};
constexpr Color kFrame{0.3f, 0.32f, 0.36f, 1};
// Strike strings name a press by one character counted up from '0', so ten presses use exactly the
// digits 0 to 9.
constexpr int kPresses = 10;
constexpr float kPressWidth = 0.95f;
// The same value as FactorySpawnPersonage::kZ, which puts the runners in line with the presses;
// change both together.
constexpr float kRowZ = -4.242f;
constexpr float kHeadUp = 3.1f;

void BuildFactory(App& app, GameObject* root) {
  SceneKit::Block(app, root, "Floor", {0, -0.5f, kRowZ}, {14, 1, 4}, kFloor);
  SceneKit::Block(app, root, "BackWall", {0, 2.5f, kRowZ + 2.2f}, {16, 6, 0.4f}, kWall);
  // The runners are held between the end walls, under the presses.
  const float end = kPressWidth * kPresses / 2 + 0.35f;
  // end works out at 5.1, beyond the outermost presses, whose centres are at 4.275 on either side.
  for (float x : {-end, end})
    SceneKit::Block(app, root, "EndWall", {x, 1.5f, kRowZ}, {0.3f, 3, 4}, kFrame);
  SceneKit::Block(app, root, "Beam", {0, kHeadUp + 0.75f, kRowZ}, {2 * end, 0.35f, 1.2f}, kFrame,
                  false);
  for (int i = 0; i < 8; ++i)
    SceneKit::Prop(app, root, "Stripe", PrimitiveType::Box,
                   {-5.25f + 1.5f * static_cast<float>(i), 0.01f, kRowZ - 1.2f},
                   {0.75f, 0.02f, 0.3f}, kHazard);
}

// One press: a piston from the beam and a heavy head, with the deadly "end" trigger along the
// head's underside.
Animator* BuildPress(App& app, GameObject* root, int index) {
  // Centres the row on x 0: index 0 stands at -4.275 and index 9 at 4.275, with neighbours 0.95
  // apart.
  const float x = (static_cast<float>(index) - (kPresses - 1) / 2.0f) * kPressWidth;
  GameObject* press = app.CreateObject("Press" + std::to_string(index), root);
  press->transform().SetPosition({x, 0, kRowZ});
  auto* animator = press->AddComponent<Animator>();
  animator->AddParameter("go", AnimatorParameterType::Trigger);
  GameObject* head = Child(*press, "Head", {0, kHeadUp, 0});
  Mesh(*head, "Piston", PrimitiveType::Cylinder, kSteel, {0, 1.2f, 0}, {0.22f, 0.8f, 0.22f});
  // At 0.96 of the press width the block is 0.912 wide, which leaves a gap of 0.038 between
  // neighbouring heads.
  Mesh(*head, "Block", PrimitiveType::Box, index % 2 ? kSteel : Color{0.5f, 0.54f, 0.6f, 1},
       {0, 0.45f, 0}, {kPressWidth * 0.96f, 0.9f, 1.1f});
  Mesh(*head, "Edge", PrimitiveType::Box, kHazard, {0, 0.04f, 0},
       {kPressWidth * 0.96f, 0.08f, 1.12f});
  // A child of the head, so the trigger travels with it.
  GameObject* deadly = Child(*head, "End", {0, 0.45f, 0});
  deadly->SetTag(Tags::kEnd);
  auto* box = deadly->AddComponent<BoxCollider>();
  // Narrower than the visible block, 0.76 against 0.912, so the outer edges of a head do not catch
  // a runner.
  box->SetSize({kPressWidth * 0.8f, 0.9f, 1});
  box->SetIsTrigger(true);
  // Added ahead of FactoryPillarKnock, whose Awake then finds this source and does not add a
  // second one.
  press->AddComponent<AudioSource>();
  auto* pillar = press->AddComponent<PressPillar>();
  pillar->animator = animator;
  pillar->head = head;
  pillar->deadly = deadly;
  pillar->knock = press->AddComponent<FactoryPillarKnock>();
  pillar->upY = kHeadUp;
  pillar->downY = 0;
  // Equal to half the trigger's width, 0.38 of 0.76, so the two belong together when either is
  // changed.
  pillar->reach = kPressWidth * 0.4f;
  return animator;
}

GameObject* BuildHowTo(DuelSceneParts& parts) {
  App& app = parts.app;
  // Low on the screen, under the runners' feet, so the floor stays in view.
  GameObject* panel =
      SceneKit::UiObject(app, parts.canvas, "PanelPressFactory", {0.5f, 0}, {0, 72}, {900, 132});
  SceneKit::UiBacking(app, panel, "Backing", {0.5f, 0.5f}, {0, 0}, {900, 132});
  SceneKit::UiText(app, panel, "Title", {0.5f, 1}, {0, -26}, {860, 40},
                   GameText(app, "press.title"), 28);
  SceneKit::UiText(app, panel, "HowTo", {0.5f, 0}, {0, 40}, {860, 64}, GameText(app, "press.howto"),
                   20);
  // Starts hidden; FactoryPressControl shows it on its first update and hides it when the
  // countdown ends.
  panel->SetActive(false);
  if (parts.registry) parts.registry->panelPressFactory = panel;
  return panel;
}

}  // namespace

void BuildPressDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* root = parts.block;
  BuildFactory(app, root);
  GameObject* controlObject = app.CreateObject("FactoryPressControl", root);
  auto* control = controlObject->AddComponent<FactoryPressControl>();
  // A press's place in pillars is the number strikes use for it, so the order of adding must
  // follow the index.
  for (int i = 0; i < kPresses; ++i) control->pillars.emplace_back(BuildPress(app, root, i));
  control->menuPress = BuildHowTo(parts);
  control->cam = parts.camera;
  // Without a registry or a sync object in it, the control is left to its own lookup in Awake.
  if (parts.registry)
    if (GameObject* sync = parts.registry->syncScreept2.Get())
      control->syncScreept2 = sync->GetComponent<SyncScreept2>();
  app.CreateObject("FactorySpawnPersonage", root)->AddComponent<FactorySpawnPersonage>();
}

}  // namespace romp::game
