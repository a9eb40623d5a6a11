/*
 * Drives one boat from its owner's input. Start paints the rower, then makes the copies of other
 * players' boats kinematic and disables them, so the per-frame work is done on the owner's client.
 * Each Update reads strokes first, then places the camera, turns the hull, lifts a sunken boat and
 * pays for distance. A stroke sets the velocity, turn direction and turn rate at once, and
 * RotateBoat lets that turn fade over the next frames.
 */
#include "game/duels/boat/BoatController.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/hub/TriggerControllerInPers.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

void BoatController::Awake() {
  if (!rigidb) rigidb = GetComponent<Rigidbody>();
  if (!view) view = GetComponent<net::NetworkView>();
  if (!triggerController) triggerController = GetComponent<TriggerControllerInPers>();
  PC = !app().settings().touchScreen();
}

// A boat without a network view counts as owned here, so it can still be driven.
bool BoatController::IsOwnedHere() const {
  const net::NetworkView* own = view.Get();
  return !own || own->isMine();
}

void BoatController::Start() {
  // Painting comes before the ownership test because a copy returns early below and still needs
  // its owner's colours.
  if (const net::NetworkView* own = view.Get(); own && rowerBody)
    PaintAsOwnerCharacter(*own, *rowerBody);
  if (!IsOwnedHere()) {
    // A copy moves only by its owner's stream.
    if (Rigidbody* body = rigidb.Get()) body->SetIsKinematic(true);
    SetEnabled(false);
    return;
  }
  if (!duelsInterface) duelsInterface = DuelLookups::Scores(app());
  if (!soundController) soundController = DuelLookups::Bank(app());
  startPos = transform().position();
  if (!cam) cam = app().scenes().Find(ObjectNames::kMainCamera);
  if (GameObject* camera = cam.Get())
    camera->transform().SetRotation(Quaternion::Euler(kCameraEuler));
}

void BoatController::Stroke(float turn, const char* side) {
  if (SoundController2* bank = soundController.Get()) bank->SoundThrow();
  if (Rigidbody* body = rigidb.Get()) {
    // The old velocity is halved and clamped, while the push arrives at the next physics step and
    // so escapes the limit: 6 becomes 3, is cut to 2, then gains the full push.
    Vector3 v = body->velocity() * 0.5f;
    body->AddForce(transform().forward() * kStrokeForce);  // acts at the next physics step
    v = {Mathf::Clamp(v.x, -kStrokeSpeedLimit, kStrokeSpeedLimit),
         Mathf::Clamp(v.y, -kStrokeSpeedLimit, kStrokeSpeedLimit),
         Mathf::Clamp(v.z, -kStrokeSpeedLimit, kStrokeSpeedLimit)};
    body->SetVelocity(v);
  }
  mnojitel = kTurnRate;
  rotBoat = turn;
  if (Animator* a = animator1.Get()) a->SetTrigger(side);
}

void BoatController::Controller1() {
  const Input& input = app().input();
  const bool free = !UiSystem::IsOverUi(app(), Input::kMousePointerId);
  if ((free && input.GetMouseButtonDown(0)) || input.GetKeyDown(KeyCode::A) ||
      input.GetKeyDown(KeyCode::LeftArrow))
    Stroke(kLeft, "L");
  if ((free && input.GetMouseButtonDown(1)) || input.GetKeyDown(KeyCode::D) ||
      input.GetKeyDown(KeyCode::RightArrow))
    Stroke(kRight, "R");
}

void BoatController::ControllerPhone() {
  const Input& input = app().input();
  const float half = static_cast<float>(app().screen().width() / 2);
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    // A touch counts in its first frame only, so a held finger gives one stroke.
    if (touch.phase != TouchPhase::Began || UiSystem::IsOverUi(app(), touch.fingerId)) continue;
    if (touch.position.x < half)
      Stroke(kRight, "R");
    else
      Stroke(kLeft, "L");
  }
}

void BoatController::CamControl() {
  if (GameObject* camera = cam.Get())
    camera->transform().SetPosition(transform().position() + kCameraOffset);
}

// The rate starts at 100 and loses 80 a second, so a stroke turns the boat for 1.25 seconds, about
// 62 degrees in all. The clamp at 0 stops it from swinging back.
void BoatController::RotateBoat() {
  const float dt = app().time().deltaTime();
  transform().Rotate(Vector3{0, rotBoat * mnojitel * dt, 0}, Space::World);
  mnojitel = Mathf::Clamp(mnojitel - kTurnDecay * dt, 0.0f, kTurnRate);
}

void BoatController::KeepAfloat() {
  Vector3 p = transform().position();
  if (p.y >= kSunkBelow) return;
  p.y = kLiftedTo;
  transform().SetPosition(p);
}

void BoatController::ScoreDistance() {
  // This is straight-line distance from the start, and `dist` only grows, so going back and forth
  // pays nothing twice: past 5 pays 4 points, and the next 4 come past 10.
  if (Vector3::Distance(transform().position(), startPos) <= static_cast<float>(dist)) return;
  dist += kDistanceStep;
  if (DuelsInterface* board = duelsInterface.Get()) board->SetScore(kPointsPerStep);
}

void BoatController::Update() {
  if (PC)
    Controller1();
  else
    ControllerPhone();
  CamControl();
  RotateBoat();
  KeepAfloat();
  ScoreDistance();
}

void BoatController::OnTriggerEnter(Collider& other) {
  if (!IsOwnedHere() || !enabled()) return;
  if (TriggerControllerInPers* triggers = triggerController.Get()) triggers->TriggerEnter1(other);
}

}  // namespace romp::game
