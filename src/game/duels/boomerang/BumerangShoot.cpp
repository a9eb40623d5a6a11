/*
 * Moves a boomerang between the hand and the tapped point, with `state` telling the way out from
 * the way back and rest. On the owner's client each frame reads taps, moves, spins, strikes
 * targets and then updates the arm; elsewhere only the spin runs. A throw fixes its end point and
 * its list of targets at the start. Link has to supply the rest point first, since without it
 * InHand is false and no throw begins.
 */
#include "game/duels/boomerang/BumerangShoot.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/boomerang/BumerangController.h"
#include "game/duels/boomerang/BummerangDeleteTintakle.h"
#include "net/sync/NetworkView.h"
#include "physics/PhysicsWorld.h"
#include "present/render/Camera.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

void BumerangShoot::Awake() {
  if (!bumerang) bumerang = &gameObject();
  if (!bumerangChild && gameObject().childCount() > 0) bumerangChild = gameObject().GetChild(0);
  if (!svyazView) svyazView = GetComponent<net::NetworkView>();
  endPos = transform().position();
  // Without this the first spin would turn the model by its whole distance from z = 0.
  oldPosZ = endPos.z;
  PC = !app().settings().touchScreen();
}

void BumerangShoot::Start() {
  if (!soundController) soundController = DuelLookups::Bank(app());
  if (!duelsInterface) duelsInterface = DuelLookups::Scores(app());
}

void BumerangShoot::Link(BumerangController& holder) {
  bumerangController = &holder;
  bumerangRuka = holder.arm;
  bumerangStartPos = holder.bumPos;
}

bool BumerangShoot::IsOwnedHere() const {
  const net::NetworkView* view = svyazView.Get();
  return !view || view->isMine();
}

bool BumerangShoot::InHand() const {
  const GameObject* rest = bumerangStartPos.Get();
  return rest &&
         Vector3::Distance(transform().position(), rest->transform().position()) < kInHandRadius;
}

bool BumerangShoot::TryThrow(Vector2 screenPoint) {
  // kResting also covers the way back, so the distance check is what refuses a tap until the
  // boomerang is home again.
  if (state != kResting || !InHand()) return false;
  const Camera* camera = Camera::main(app());
  if (!camera) return false;
  PhysicsWorld& world = PhysicsWorld::Of(app());
  world.SyncTransforms();  // the tentacles swept since the last step
  RaycastHit hit;
  // Fails before anything is changed, so a tap on empty space leaves the boomerang as it was.
  if (!world.Raycast(camera->ScreenPointToRay(screenPoint), hit, kThrowReach) || !hit.collider)
    return false;
  endPos = hit.point;
  state = kFlying;
  if (SoundController2* bank = soundController.Get()) bank->SoundThrow();
  // Collected once per throw: a tentacle that appears during the flight can only be struck by a
  // later one.
  targets.clear();
  for (GameObject* target : app().scenes().FindGameObjectsWithTag(Tags::kScore))
    targets.emplace_back(target);
  return true;
}

void BumerangShoot::ReadTaps() {
  // A press on a button of the screen belongs to the button.
  const Input& input = app().input();
  if (PC) {
    if (input.GetMouseButtonDown(0) && !UiSystem::IsOverUi(app(), Input::kMousePointerId))
      TryThrow(input.mousePosition());
    return;
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    // Of several touches in one frame at most one throws, because the first success sets kFlying.
    if (touch.phase == TouchPhase::Began && !UiSystem::IsOverUi(app(), touch.fingerId))
      TryThrow(touch.position);
  }
}

void BumerangShoot::Fly(float dt) {
  const GameObject* rest = bumerangStartPos.Get();
  if (state == kFlying) {
    // MoveTowards stops at the end point, so a long frame cannot overshoot it. At speed 8 a frame
    // of 0.05 s moves 0.4 units.
    transform().SetPosition(Vector3::MoveTowards(transform().position(), endPos, speed * dt));
    // Arriving far out already counts as kResting; from the next frame the other branch brings the
    // boomerang home.
    if (Vector3::Distance(transform().position(), endPos) < kArrivedRadius) state = kResting;
  } else if (rest) {
    // Aims at the rest point's current position every frame, so a held boomerang also keeps up
    // with the swinging arm.
    transform().SetPosition(
        Vector3::MoveTowards(transform().position(), rest->transform().position(), speed * dt));
  }
}

// The model turns with the distance flown along z, so a copy spins from its streamed movement
// alone; near the hand it faces the hand, as held.
void BumerangShoot::Spin() {
  GameObject* model = bumerangChild.Get();
  if (!model) return;
  const float z = transform().position().z;
  const GameObject* rest = bumerangStartPos.Get();
  const bool nearHand = rest && Vector3::Distance(transform().position(),
                                                  rest->transform().position()) <= kSpinRadius;
  // oldPosZ is left alone here, so the first turn after leaving the hand covers all the z moved
  // since the last one.
  if (nearHand) {
    if (const GameObject* hand = bumerangRuka.Get()) model->transform().LookAt(hand->transform());
    return;
  }
  // Moving 0.5 units out along z turns the model by -80 degrees, and the same stretch back by +80.
  model->transform().Rotate(Vector3{0, (oldPosZ - z) * kSpinPerUnit, 0});
  oldPosZ = z;
}

void BumerangShoot::StrikeTargets() {
  // Checked in every phase, so a target passed too widely on the way out can still be struck on
  // the way back.
  for (const ObjectRef<GameObject>& ref : targets) {
    GameObject* target = ref.Get();
    // Targets already struck stay in the list but have lost the tag; empty references are skipped
    // as well.
    if (!target || !target->CompareTag(Tags::kScore)) continue;
    if (Vector3::Distance(target->transform().position(), transform().position()) >= kHitRadius)
      continue;
    if (auto* part = target->GetComponent<BummerangDeleteTintakle>()) part->HitToTarget();
    target->SetTag(Tags::kUntagged);  // once per tentacle
    if (DuelsInterface* board = duelsInterface.Get()) board->SetScore(kPointsPerTentacle);
  }
}

void BumerangShoot::ChangeState() {
  BumerangController* holder = bumerangController.Get();
  // oldState is the state the arm was last told of, so the animator is touched only when something
  // changed.
  if (!holder || state == oldState) return;
  if (state == kFlying) {
    holder->AnimPers(true);
    oldState = state;
    return;
  }
  // On the way back oldState stays kFlying, and the arm up, until the boomerang is within 2 units
  // of the hand.
  const GameObject* rest = bumerangStartPos.Get();
  if (rest &&
      Vector3::Distance(transform().position(), rest->transform().position()) < kLowerArmRadius) {
    holder->AnimPers(false);
    oldState = state;
  }
}

void BumerangShoot::Update() {
  if (!IsOwnedHere()) {
    Spin();
    return;
  }
  ReadTaps();
  // Moves first, because the spin, the strikes and the arm all go by the new position.
  Fly(app().time().deltaTime());
  Spin();
  StrikeTargets();
  ChangeState();
}

}  // namespace romp::game
