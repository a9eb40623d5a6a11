/*
 * Builds the pieces of a running course from blocks, triggers and props, plus the camera, light
 * and screen texts around it. Most pieces go through Block or Trigger, and their tag is what touch
 * code tells them apart by. Positions are local to the parent, with z along the lane, x across it
 * and heights measured from the floor top. The one moving part here is the hammer's arm, which
 * CourseSwing turns each frame for as long as the hammer's Animator is active.
 */
#include "game/kit/CourseKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/core/Wallet.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

// Swings the first child as a cosine of time, so it starts at full amplitude when clock and phase
// are zero, hangs straight down a quarter period later and reaches the other side at half. Phase
// is in seconds, like period. A period of zero or less is refused because it divides.
void CourseSwing::Update() {
  if (gameObject().childCount() == 0 || period <= 0) return;
  float angle = amplitude;  // asleep it rests raised to the side, out of the lane
  // No animator at all counts as awake. While a disabled one holds the arm, the clock stands
  // still, so on waking the swing takes up the angle it had reached.
  if (Animator* a = animator.Get(); !a || a->isActiveAndEnabled()) {
    clock_ += app().time().deltaTime();
    angle = amplitude * std::cos((clock_ + phase) / period * 2 * Mathf::kPi);
  }
  gameObject().GetChild(0)->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
}

}  // namespace romp::game

namespace romp::game::CourseKit {

using namespace SceneKit;

// The parameter type has to match how the flag is set off: Bool for SetBool, Trigger for
// SetTrigger. There is no transition out of Raised, so a flag that has gone up stays up.
Animator* FlagAnimator(GameObject& cloth, FlagAnimation animation) {
  auto* a = cloth.AddComponent<Animator>();
  a->AddParameter(kFlagAnimation, animation == FlagAnimation::Bool
                                      ? AnimatorParameterType::Bool
                                      : AnimatorParameterType::Trigger);
  AnimatorState down;
  down.name = "Down";
  a->AddState(down);
  AnimatorState raised;
  raised.name = "Raised";
  a->AddState(raised);
  AnimatorTransition go;
  go.from = "Down";
  go.to = "Raised";
  go.conditions.push_back({kFlagAnimation, ConditionMode::If, 0});
  a->AddTransition(go);
  return a;
}

// ---- course pieces ----

GameObject* Trigger(App& app, GameObject* parent, std::string name, const char* tag, Vector3 centre,
                    Vector3 size, Color color, bool visible) {
  // The two forms differ in scale. The invisible one keeps its object unscaled and puts the size
  // in the collider, so children can be placed in plain course units, as ScoreGate, Zone and Flag
  // do. The visible one relies on Block to supply the BoxCollider fetched below.
  GameObject* o = nullptr;
  if (visible) {
    o = Block(app, parent, std::move(name), centre, size, color);
  } else {
    o = app.CreateObject(std::move(name), parent);
    o->transform().SetLocalPosition(centre);
    o->AddComponent<BoxCollider>()->SetSize(size);
  }
  o->GetComponent<BoxCollider>()->SetIsTrigger(true);
  o->SetTag(tag);
  return o;
}

GameObject* Ground(App& app, GameObject* parent, std::string name, float z0, float z1, float top,
                   float width) {
  // The slab is 1 thick and centred half a unit down, which puts its upper face exactly at `top`.
  // From z0 = 10 to z1 = 30 it is centred at z = 20 and 20 long.
  GameObject* g = Block(app, parent, std::move(name), {0, top - 0.5f, (z0 + z1) * 0.5f},
                        {width, 1, z1 - z0}, kGround);
  Material& look = g->GetComponent<MeshRenderer>()->EditMaterial();
  look.pattern = TexturePattern::Checker;
  look.patternColor = {0, 0.15f, 0, 0.12f};
  // Scaling with the slab keeps the squares the same size on every length: a 6 by 20 ground gets 3
  // by 10 repeats, one per 2 units.
  look.textureScale = {width * 0.5f, (z1 - z0) * 0.5f};
  return g;
}

GameObject* Blocker(App& app, GameObject* parent, std::string name, float z, float floorTop,
                    Vector3 size) {
  // Raised by half its height so that it stands on the floor.
  return Block(app, parent, std::move(name), {0, floorTop + size.y * 0.5f, z}, size, kBlocker);
}

GameObject* SpikeRow(App& app, GameObject* parent, std::string name, float z, float floorTop,
                     float width) {
  constexpr float kHeight = 0.45f;
  GameObject* row = Block(app, parent, std::move(name), {0, floorTop + kHeight * 0.5f, z},
                          {width, kHeight, 0.8f}, kTrap);
  row->SetTag(Tags::kTrap);
  // Spike tips on top, as children of the scaled row: in its unit space.
  const int tips = std::max(1, static_cast<int>(width / 2.4f));
  for (int i = 0; i < tips; ++i) {
    // Spreads the tips evenly over the row's unit width, from -0.5 to 0.5. A width of 6 gives 6 /
    // 2.4 = 2.5, cut to 2 tips at x = -0.25 and 0.25, which is 1.5 units either side of the
    // middle. A row under 2.4 wide still gets one, in the centre.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(tips) - 0.5f;
    // Dividing by width cancels the row's own x scale, so a tip is 0.6 wide in the course whatever
    // the row's width.
    Prop(app, row, "Tip", PrimitiveType::Sphere, {x, 0.6f, 0}, {0.5f / width * 1.2f, 0.6f, 0.6f},
         {0.7f, 0.1f, 0.1f, 1});
  }
  return row;
}

GameObject* PitFloor(App& app, GameObject* parent, std::string name, float z0, float z1,
                     float groundTop, float width, float depth) {
  // One unit larger than the gap on each side, so the trap reaches under the neighbouring ground
  // and leaves no open strip at the edges.
  GameObject* pit = Block(app, parent, std::move(name), {0, groundTop - depth, (z0 + z1) * 0.5f},
                          {width + 2, 0.5f, z1 - z0 + 2}, kTrap);
  pit->SetTag(Tags::kTrap);
  return pit;
}

GameObject* ScoreGate(App& app, GameObject* parent, std::string name, float z, float floorTop,
                      float width) {
  // Centred at 1.4 with a height of 2.8, the gate reaches from the floor up.
  GameObject* gate = Trigger(app, parent, std::move(name), Tags::kScore, {0, floorTop + 1.4f, z},
                             {width, 2.8f, 0.3f}, {}, false);
  // A gold disc where the runner passes: thin from the side, so it hides nothing behind it.
  GameObject* disc =
      &Prop(app, gate, "Disc", PrimitiveType::Cylinder, {0, -0.4f, 0}, {1.3f, 0.03f, 1.3f}, kCoin)
           ->gameObject();
  // A cylinder's axis is upright; the quarter turn about x points it along the lane, so the flat
  // face meets the runner.
  disc->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  return gate;
}

GameObject* Coin(App& app, GameObject* parent, std::string name, Vector3 floorPoint) {
  GameObject* coin = Trigger(app, parent, std::move(name), Tags::kCoin,
                             floorPoint + Vector3{0, 0.8f, 0}, {0.5f, 0.5f, 0.12f}, kCoin);
  // The block made by Trigger is only a start: mesh, scale and collider size are all replaced
  // here.
  coin->GetComponent<MeshRenderer>()->SetMesh(PrimitiveType::Cylinder);
  coin->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  coin->transform().SetLocalScale({0.5f, 0.06f, 0.5f});
  // The collider is sized in the coin's scaled space, so the thin axis needs a large number: 8 *
  // 0.06 is 0.48 units.
  coin->GetComponent<BoxCollider>()->SetSize({1, 8, 1});  // 0.5 × 0.5 × 0.5 in the world
  return coin;
}

GameObject* Zone(App& app, GameObject* parent, std::string name, const char* tag, float z0,
                 float z1, float floorTop, float width) {
  // Compared as string_view because == on two char pointers would compare addresses, not text. Any
  // tag other than slime gets the water colour.
  const Color color = std::string_view(tag) == Tags::kSlime ? kSlime : kWater;
  // 0.9 high: the runner's body (1 high, standing on the floor) is always inside it. The
  // surface is a thin plate on the ground.
  GameObject* zone =
      Trigger(app, parent, std::move(name), tag, {0, floorTop + 0.45f, (z0 + z1) * 0.5f},
              {width, 0.9f, z1 - z0}, {}, false);
  // The zone's centre is 0.45 above the floor, so -0.43 puts the plate's middle at 0.02 and its
  // underside on the floor.
  Prop(app, zone, "Surface", PrimitiveType::Box, {0, -0.43f, 0}, {width, 0.04f, z1 - z0}, color);
  return zone;
}

GameObject* CameraHeight(App& app, GameObject* parent, std::string name, float z, float cameraY,
                         float width) {
  // The trigger's y is what the runner reads; it is tall enough to catch the runner anywhere
  // between 12 below and 12 above it.
  return Trigger(app, parent, std::move(name), Tags::kHeight, {0, cameraY, z}, {width, 24, 0.4f},
                 {}, false);
}

GameObject* Flag(App& app, GameObject* parent, std::string name, Vector3 floorPoint, float width,
                 FlagAnimation animation, const char* tag) {
  GameObject* flag = Trigger(app, parent, std::move(name), tag, floorPoint + Vector3{0, 1.5f, 0},
                             {width, 3, 0.6f}, {}, false);
  // Just outside the trigger's left edge: for a width of 4 the pole stands at x = -2.3, clear of
  // the lane.
  const float side = -width * 0.5f - 0.3f;
  // The cloth must stay the flag's first child, ahead of the pole:
  // TriggerControllerInPers::Checkpoint looks for the Animator on GetChild(0).
  GameObject* cloth = app.CreateObject("Cloth", flag);
  cloth->transform().SetLocalPosition({side + 0.45f, 1.0f, 0});
  cloth->transform().SetLocalScale({0.8f, 0.5f, 0.05f});
  cloth->AddComponent<MeshRenderer>(PrimitiveType::Box, kFlagCloth);
  FlagAnimator(*cloth, animation);
  Prop(app, flag, "Pole", PrimitiveType::Cylinder, {side, 0, 0}, {0.12f, 1.5f, 0.12f}, kFlagPole);
  return flag;
}

void Sign(App& app, GameObject* parent, std::string text, Vector3 floorPoint) {
  GameObject* post = app.CreateObject("Sign", parent);
  post->transform().SetLocalPosition(floorPoint + Vector3{0, 3.2f, 0});
  auto* label = post->AddComponent<WorldLabel>();
  label->SetText(std::move(text));
  label->SetCharacterSize(0.7f);  // white on the label's dark plate
}

GameObject* Hammer(App& app, GameObject* parent, std::string name, float z, float floorTop,
                   float phase, bool startsAnimated) {
  constexpr float kPivotHeight = 5.5f;
  GameObject* pivot = app.CreateObject(std::move(name), parent);
  pivot->SetTag(Tags::kDistanceDisable);
  pivot->transform().SetLocalPosition({0, floorTop + kPivotHeight, z});
  // CourseSwing turns the pivot's first child, so the arm has to come first and carry everything
  // that swings.
  GameObject* arm = app.CreateObject("Arm", pivot);
  Prop(app, arm, "Shaft", PrimitiveType::Box, {0, -2.25f, 0}, {0.2f, 4.5f, 0.2f}, kHeavy);
  // The head hangs 0.5 to 1.7 above the floor at the bottom of its swing: the runner ducks
  // under it only by timing, or jumps into it.
  GameObject* head =
      Block(app, arm, "Head", {0, -kPivotHeight + 1.1f, 0}, {1.4f, 1.2f, 1.0f}, kTrap);
  head->SetTag(Tags::kTrap);
  // Hung on the parent, not the pivot, so the beam stays still.
  Block(app, parent, "HammerFrame", {0, floorTop + kPivotHeight + 0.2f, z}, {7, 0.3f, 0.4f}, kHeavy,
        false);
  // This Animator serves as the on/off switch that CourseSwing reads; the motion itself is
  // computed there. With startsAnimated false the arm rests raised until something enables it.
  auto* animator = pivot->AddComponent<Animator>();
  AnimatorState swing;
  swing.name = "Swing";
  swing.length = 2.4f;
  animator->AddState(swing);
  animator->SetEnabled(startsAnimated);
  auto* motion = pivot->AddComponent<CourseSwing>();
  motion->phase = phase;
  motion->animator = animator;
  return pivot;
}

GameObject* AnimOnZone(App& app, GameObject* parent, std::string name, float z0, float z1,
                       float floorTop, float width) {
  // Centred 1.5 up and 3 high, it fills the stretch from z0 to z1 from the floor up.
  return Trigger(app, parent, std::move(name), Tags::kAnimOn,
                 {0, floorTop + 1.5f, (z0 + z1) * 0.5f}, {width, 3, z1 - z0}, {}, false);
}

// ---- the course frame ----

Camera* BuildCourseCamera(App& app, Vector3 eye, Vector3 target) {
  // Position sits on the outer object and rotation on the inner one, so each can be changed
  // without disturbing the other.
  GameObject* anchor = app.CreateObject("pos_cam");
  anchor->transform().SetPosition(eye);
  GameObject* pivot = app.CreateObject("rot_cam", anchor);
  // Must follow the anchor's SetPosition, since the direction to the target depends on where the
  // eye already is.
  pivot->transform().LookAt(target);
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera, pivot);
  cameraObject->SetTag(Tags::kMainCamera);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(200);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  return camera;
}

GameObject* BuildCanvas(App& app) {
  GameObject* canvasObject = app.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  return canvasObject;
}

GameObject* BuildTapPrompt(App& app, GameObject* canvas) {
  UiText(app, canvas, ObjectNames::kRoomName, {0.5f, 1}, {0, -80}, {600, 40}, "", 26);
  Text* tap = UiText(app, canvas, ObjectNames::kTapText, {0.5f, 0.5f}, {0, 0}, {700, 80}, "", 48);
  // The box is a child of the tap text, so hiding the returned object hides the player count with
  // it, while the room name stays on the canvas.
  Image* box = UiImage(app, &tap->gameObject(), "PersInRoom", {0.5f, 0}, {0, -40}, {160, 50},
                       {0, 0, 0, 0.4f});
  UiText(app, &box->gameObject(), "TextPersInRoom", {0.5f, 0.5f}, {0, 0}, {150, 46}, "", 30);
  return &tap->gameObject();
}

Text* BuildCoinsText(App& app, GameObject* canvas) {
  // Under the walking courses' emotions button, which takes the top right corner.
  GameObject* box = UiObject(app, canvas, "Coins", {1, 1}, {-90, -150}, {150, 50});
  UiBacking(app, box, "Plate", {0.5f, 0.5f}, {0, 0}, {150, 50});
  UiImage(app, box, "CoinIcon", {0, 0.5f}, {20, 0}, {34, 34}, kCoin, SpriteShape::Circle);
  // The balance is read once, here; whoever changes the wallet later must set this text again, as
  // TakeCoin does with its registry's coin text.
  Text* coins =
      UiText(app, box, ObjectNames::kCoinsText, {0, 0.5f}, {95, 0}, {110, 50},
             std::to_string(Wallet::Balance(app)), 32, TextAnchor::MiddleLeft);
  return coins;
}

}  // namespace romp::game::CourseKit
