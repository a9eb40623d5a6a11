/*
 * Builds a chain of islands under one root, far from the square, and an exit button on the canvas.
 * BuildIslandArea walks the island table: an entry becomes a block with a pit trigger below it
 * and, where asked, a flag with its own animator, and the last island also gets the chest and its
 * sign. CheckOpenChestIslands on the root receives the chest's animator and the button, while the
 * registry receives the root, the landing point and the button. The area is left switched off, so
 * whoever opens it must activate the root.
 */
#include "game/hub/HubIslandArea.h"

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/Tags.h"
#include "game/hub/CheckOpenChestIslands.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/anim/AnimationClip.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kIslandGrass{0.46f, 0.8f, 0.4f, 1};
constexpr Color kIslandRock{0.52f, 0.46f, 0.4f, 1};
constexpr Color kPole{0.95f, 0.95f, 0.95f, 1};
constexpr Color kExitButton{0.85f, 0.3f, 0.3f, 1};
constexpr float kPitDepth = 6;  // under the island top: a faller meets it long before the fall
                                // depth that would send it back to the square
constexpr float kPitWidth = 10;

struct Island {
  const char* name;
  Vector3 top;  // centre of the walking surface, local to the area
  float width;
  bool flag;
  Color cloth;
};

// Swings the cloth about the pole: a slow sway always, a brisk wave of a few seconds when the
// character touches the flag ("AnimGo").
std::shared_ptr<AnimationClip> Sway(const char* name, float degrees, float seconds, WrapMode wrap) {
  auto clip = std::make_shared<AnimationClip>(name, wrap);
  // The keys address the child by name, so "Cloth" must match the hinge made in BuildFlag. The
  // clip ends at the angle it starts from, so a loop joins without a jump: with 8 degrees over 3
  // seconds it goes from -8 to 8 at 1.5 and back to -8 at 3.
  clip->AddEulerAngles("Cloth", 0, {0, -degrees, 0});
  clip->AddEulerAngles("Cloth", seconds * 0.5f, {0, degrees, 0});
  clip->AddEulerAngles("Cloth", seconds, {0, -degrees, 0});
  return clip;
}

void FlagAnimator(GameObject& flag) {
  auto* a = flag.AddComponent<Animator>();
  a->AddParameter("AnimGo", AnimatorParameterType::Trigger);
  AnimatorState idle;
  idle.name = "Idle";
  idle.clip = Sway("Sway", 8, 3, WrapMode::Loop);
  a->AddState(idle);
  AnimatorState wave;
  wave.name = "Wave";
  // One flap lasts half a second, so the six flaps before the return to the sway take 3 seconds.
  // The clip has to loop, or it would stop after the first.
  wave.clip = Sway("Wave", 35, 0.5f, WrapMode::Loop);
  wave.speed = 1;
  a->AddState(wave);
  AnimatorCondition fired{"AnimGo", ConditionMode::If, 0};
  // This transition does not wait for the sway to finish, so the flag answers the touch at once.
  a->AddTransition({"Idle", "Wave", {fired}, false, 1});
  // Six flaps, then back to the sway.
  a->AddTransition({"Wave", "Idle", {}, true, 6});
}

// A pole with a cloth; its trigger, a child, is what the character touches.
void BuildFlag(App& app, GameObject* island, Vector3 at, Color cloth) {
  GameObject* flag = app.CreateObject("Flag", island);
  flag->transform().SetLocalPosition(at);
  Prop(app, flag, "Pole", PrimitiveType::Cylinder, {0, 1.25f, 0}, {0.12f, 1.25f, 0.12f}, kPole);
  // The hinge lies on the pole's axis and the face hangs 0.45 to its side, so turning the hinge
  // swings the cloth about the pole instead of about its own middle.
  GameObject* hinge = app.CreateObject("Cloth", flag);
  hinge->transform().SetLocalPosition({0, 2.1f, 0});
  Prop(app, hinge, "ClothFace", PrimitiveType::Box, {0.45f, 0, 0}, {0.85f, 0.55f, 0.05f}, cloth);
  FlagAnimator(*flag);
  GameObject* trigger = app.CreateObject("Trig Prapor Islands", flag);
  trigger->SetTag(Tags::kIsland);
  trigger->transform().SetLocalPosition({0, 1, 0});
  auto* box = trigger->AddComponent<BoxCollider>();
  box->SetSize({1.4f, 2, 1.4f});
  box->SetIsTrigger(true);
}

GameObject* BuildIsland(App& app, GameObject* area, const Island& s) {
  GameObject* island = app.CreateObject(s.name, area);
  island->transform().SetLocalPosition(s.top);
  // The block is 1 thick and centred at -0.5, so its upper face is at y 0: the island's origin
  // lies on the walking surface, and things placed at y 0 stand on it.
  Block(app, island, "Top", {0, -0.5f, 0}, {s.width, 1, s.width}, kIslandGrass);
  Prop(app, island, "Rock", PrimitiveType::Sphere, {0, -1.6f, 0},
       {s.width * 0.8f, 2.4f, s.width * 0.8f}, kIslandRock);
  // The pit is the island's child: the character comes back onto its parent.
  GameObject* pit = app.CreateObject("Trig Fall Islands", island);
  pit->SetTag(Tags::kIsland);
  pit->transform().SetLocalPosition({0, -kPitDepth, 0});
  auto* box = pit->AddComponent<BoxCollider>();
  // The pit reaches 2 past the edge of an island 6 wide and 3 past one 4 wide, enough to cover the
  // gaps of 2 between islands. Wider gaps would need a wider pit.
  box->SetSize({kPitWidth, 1, kPitWidth});
  box->SetIsTrigger(true);
  // Half a unit in from the edge: x 1.5 on an island 4 wide, 2.5 on one 6 wide.
  if (s.flag) BuildFlag(app, island, {s.width * 0.5f - 0.5f, 0, 0}, s.cloth);
  return island;
}

// Gaps of 2 between the islands: a running jump clears about 3.
constexpr Island kIslands[] = {
    {"Island0", {0, 0, 0}, 6, false, {}},
    {"Island1", {1.5f, 0, 7}, 4, true, {1, 0.35f, 0.3f, 1}},
    {"Island2", {-1, 0.4f, 13}, 4, true, {0.3f, 0.55f, 1, 1}},
    {"Island3", {0, 0.8f, 20}, 6, true, {1, 0.85f, 0.2f, 1}},
};

}  // namespace

IslandArea BuildIslandArea(App& app, GameObject* canvas, InitializationObjects& registry) {
  IslandArea built;
  built.root = app.CreateObject("MenuIslandWorld");
  // The root has no parent, so this is a world position; the positions under it are local.
  built.root->transform().SetPosition(IslandArea::kPosition);
  GameObject* last = nullptr;
  // After the loop this holds the table's final entry, which gets the chest and the sign, so
  // reordering the table moves them.
  for (const Island& s : kIslands) last = BuildIsland(app, built.root, s);

  GameObject* landing = app.CreateObject("menuPortalIsland0", built.root);
  // One unit above the first island's surface, so an arriving character starts clear of the
  // ground.
  landing->transform().SetLocalPosition(kIslands[0].top + Vector3{0, 1, 0});
  GameObject* chest = ScenePieces::BuildChest(app, last, "Chest777", Tags::kIsland, {-1, 0, 1}, 0);
  GameObject* sign = app.CreateObject("Sign", last);
  sign->transform().SetLocalPosition({-1, 2.6f, 1});
  auto* label = sign->AddComponent<WorldLabel>();
  label->SetText("777");
  label->SetCharacterSize(0.8f);
  label->SetColor({1, 0.85f, 0.2f, 1});

  built.exitButton = UiButton(app, canvas, "ButtonIslandWorld", {0, 1}, {125, -150}, {220, 64},
                              GameText(app, "hub.leaveIslands"), kExitButton);
  built.exitButton->gameObject().SetActive(false);
  built.check = built.root->AddComponent<CheckOpenChestIslands>();
  built.check->chest = chest->GetComponent<Animator>();
  built.check->buttonX = &built.exitButton->gameObject();
  built.exitButton->onClick.Bind(built.check, "CloseIslandsObj");

  registry.menuIslandWorld = built.root;
  registry.menuPortalIsland0 = landing;
  registry.buttonIslandWorld = &built.exitButton->gameObject();
  // This hides islands, flags, chest and landing point together. The exit button hangs on the
  // canvas, so it had to be hidden separately above.
  built.root->SetActive(false);
  return built;
}

}  // namespace romp::game
