/*
 * Moves the local character over the menu stage, steers its follow camera and drives the walk and
 * jump animation. Each frame Update runs one input path, keys and mouse or touch, and only then
 * places the pivot and camera, so both are set from the position just walked to. The two paths
 * share Walk, UpdateAnimSpeed and MoveAnchor. A jump passes through three methods: Jump starts it,
 * Update runs down weitToJump, and OnCollisionEnter permits the next one.
 */
#include "game/frontend/menustage/PersMenuController.h"

#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/core/RemoteCopy.h"
#include "game/kit/SceneKit.h"
#include "game/online/LobbyManager5.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

// ---- the rules ----

Vector3 PersMenuController::AnchorAfterDrag(const Vector3& anchorLocal, float amount) {
  // A positive amount lowers the anchor and moves it back: from y 1.0, z -1.4 an amount of 0.1
  // gives y 0.85, z -1.437. Each axis is clamped on its own, so one may stop while the other still
  // moves.
  return {anchorLocal.x,
          Mathf::Clamp(anchorLocal.y + amount * -1.5f, kAnchorLowest, kAnchorHighest),
          Mathf::Clamp(anchorLocal.z + amount * -0.37f, kAnchorFarthest, kAnchorNearest)};
}

Vector3 PersMenuController::FacingToward(const Vector3& forward, const Vector3& movement,
                                         float maxRadians) {
  // Height is dropped so the model turns without tilting. A movement shorter than 0.00001 becomes
  // the zero vector, because normalizing it would divide by almost nothing.
  Vector3 target{movement.x, 0, movement.z};
  target = target.Magnitude() > 0.00001f ? target.Normalized() : Vector3::Zero();
  return Vector3::RotateTowards(forward, target, maxRadians, 0.1f);
}

const OperationTable* PersMenuController::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Jump", &PersMenuController::Jump),
  };
  return &table;
}

// ---- set-up ----

void PersMenuController::Awake() {
  rigidbody1 = GetComponent<Rigidbody>();
  if (!IsOwnCopy(gameObject())) {
    // Another player's copy follows the stream only.
    if (Rigidbody* body = rigidbody1.Get()) body->SetIsKinematic(true);
    // Returning here also leaves the camera and stick references unset on other players' copies.
    SetEnabled(false);
    return;
  }
  // The shop's character reference arrives with the shop.
  lobbyManager5 = app().scenes().FindObjectOfType<LobbyManager5>();
  camera1 = app().scenes().Find(ObjectNames::kMainCamera);
  // The stick is found by child order: child 0 of "Circle" is the base, child 1 the knob.
  if (GameObject* ring = app().scenes().Find("Circle")) {
    circle = ring->GetComponent<Image>();
    if (GameObject* base = ring->GetChild(0)) startCircle = base->GetComponent<Image>();
    if (GameObject* knob = ring->GetChild(1)) endCircle = knob->GetComponent<Image>();
  }
  Vector3 p = transform().position();
  // Without this start value the first UpdateAnimSpeed would measure the distance from the origin
  // and show a burst of walking.
  oldpos = {p.x, p.z};
}

// ---- per frame ----

void PersMenuController::Update() {
  // Any other state freezes input, the jump countdown and the camera together.
  if (states != 1) return;
  if (PC)
    PC_Controller();
  else
    MobileController();
  // The countdown has no floor, and Jump needs it below zero. It starts at 0, so a jump is
  // possible only after this line has run once.
  weitToJump -= app().time().deltaTime();
  if (GameObject* pivot = centerPers.Get()) pivot->transform().SetPosition(transform().position());
  if (GameObject* cam = camera1.Get(); cam && posCamObject) {
    cam->transform().SetPosition(posCamObject->transform().position());
    if (rotCamObject) cam->transform().LookAt(rotCamObject->transform().position());
  }
  // Jump clears canJump, so the animator flag stays on until a landing has set it again.
  if (weitToJump < 0 && canJump && anim) anim->SetBool("Jump", false);
  if (transform().position().y < 0) {
    // Fell off the stage.
    transform().SetPosition({0, 1, 0});
    // Otherwise the fall speed gathered so far would carry on from the new position.
    if (Rigidbody* body = rigidbody1.Get()) body->SetVelocity(Vector3::Zero());
  }
}

void PersMenuController::UpdateAnimSpeed() {
  Vector3 p = transform().position();
  Vector2 current{p.x, p.z};
  // Height is left out, so a jump does not count as walking. A step of 0.02 since the last call
  // gives a target of 1.8, which the shown speed approaches by at most 5 a second.
  float target = Vector2::Distance(oldpos, current) * 90;
  currentAnimSpeedX = Mathf::MoveTowards(currentAnimSpeedX, target, 5 * app().time().deltaTime());
  // Shifts the speed into the animator's range: 0 becomes -1 (standing), 1 becomes 0, and 2 or
  // more becomes 1.
  if (anim) anim->SetFloat("speedx", Mathf::Clamp(currentAnimSpeedX - 1, -1.0f, 1.0f));
  oldpos = current;
}

void PersMenuController::Walk(const Vector3& direction) {
  const float dt = app().time().deltaTime();
  // The length of direction sets the pace: at speedPosX 3, a stick pushed halfway walks 1.5 units
  // a second. Only the model is turned, not this object, by at most 10 radians a second.
  transform().SetPosition(transform().position() + direction * speedPosX * dt);
  if (GameObject* model = persAnim.Get())
    model->transform().SetForward(FacingToward(model->transform().forward(), direction, 10 * dt));
}

void PersMenuController::MoveAnchor(float amount) {
  if (GameObject* anchor = posCamObject.Get())
    anchor->transform().SetLocalPosition(
        AnchorAfterDrag(anchor->transform().localPosition(), amount));
}

void PersMenuController::PC_Controller() {
  const Input& input = app().input();
  const float dt = app().time().deltaTime();
  // Movement is relative to the pivot, so forward follows the camera's heading. Without a pivot
  // the character's own transform is walked by and turned instead.
  Transform& pivot = centerPers ? centerPers->transform() : transform();
  Walk(pivot.forward() * input.GetAxis("Vertical") + pivot.right() * input.GetAxis("Horizontal"));
  UpdateAnimSpeed();
  if (input.GetKeyDown(KeyCode::Space)) Jump();

  // A drag turns the camera only when it began over the stage, not over a button.
  const bool pressed = input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1);
  if (pressed && !UiSystem::IsOverUi(app(), Input::kMousePointerId)) mouseTurning_ = true;
  if (!input.GetMouseButton(0) && !input.GetMouseButton(1)) mouseTurning_ = false;
  const Vector2 mouse = input.mousePosition();
  // The first sample only records the position, so the first frame yields no movement.
  if (!mouseSampled_) {
    oldMousePosX = mouse.x;
    oldMousePosY = mouse.y;
    mouseSampled_ = true;
  }
  const float dx = mouse.x - oldMousePosX;
  const float dy = mouse.y - oldMousePosY;
  // Recorded even when no drag is on, so a new drag starts with one frame's movement and not with
  // everything since the last one.
  oldMousePosX = mouse.x;
  oldMousePosY = mouse.y;
  if (!mouseTurning_) return;
  pivot.SetLocalRotation(Quaternion::AngleAxis(dx * speedRotX * dt, Vector3::Up()) *
                         pivot.localRotation());
  MoveAnchor(dy * speedRotX * dt * dt);
}

void PersMenuController::MobileController() {
  const Input& input = app().input();
  const float dt = app().time().deltaTime();
  Transform& pivot = centerPers ? centerPers->transform() : transform();
  const float half = static_cast<float>(app().screen().width()) / 2;
  bool stick = false;
  for (const Touch& touch : input.touches()) {
    if (touch.position.x < half) {
      stick = true;
      // A zero touchStartL means the stick is not held. The first touch on the left half fixes the
      // centre, which stays until that half is free of touches.
      if (touchStartL == Vector2::Zero()) {
        touchStartL = touch.position;
        PlaceCircle(touch.position);
        ShowCircle(true);
      }
      // The offset points from finger to centre, hence the minus signs below. With the finger 50
      // pixels along +y, offset.y is -0.45: the knob goes to y 67.5 and the character walks
      // forward at 0.45 of its pace. Full push is reached at about 111 pixels.
      Vector2 offset = (touchStartL - touch.position) * kStickScale;
      if (offset.Magnitude() > 1) offset = offset.Normalized();
      UpdateAnimSpeed();
      if (Image* knob = endCircle.Get())
        if (RectTransform* rect = knob->rectTransform())
          rect->SetLocalPosition({offset.x * -150, offset.y * -150, 0});
      Walk(pivot.forward() * -offset.y + pivot.right() * -offset.x);
    } else if (!UiSystem::IsOverUi(app(), touch.fingerId)) {
      // Touches over the UI never get here, so pressing a button does not swing the camera.
      pivot.SetLocalRotation(
          Quaternion::AngleAxis(touch.deltaPosition.x * speedRotX * dt, Vector3::Up()) *
          pivot.localRotation());
      MoveAnchor(dt * touch.deltaPosition.y * speedRotY);
    }
  }
  if (stick) return;
  // Letting go clears the centre for the next touch and drops the walk animation to standing at
  // once, without easing.
  touchStartL = Vector2::Zero();
  ShowCircle(false);
  if (anim) anim->SetFloat("speedx", -1);
  currentAnimSpeedX = 0;
}

void PersMenuController::PlaceCircle(Vector2 screenPoint) {
  if (Image* ring = circle.Get()) SceneKit::PlaceAtScreenPoint(*ring, screenPoint);
}

void PersMenuController::ShowCircle(bool on) {
  for (Image* image : {circle.Get(), startCircle.Get(), endCircle.Get()})
    if (image) image->SetEnabled(on);
}

// ---- jump and landing ----

void PersMenuController::Jump() {
  if (!(weitToJump < 0 && canJump)) return;
  canJump = false;
  // While this window runs, OnCollisionEnter ignores contacts, so a touch right at take-off does
  // not permit a second jump.
  weitToJump = kJumpWindow;
  if (Rigidbody* body = rigidbody1.Get()) body->AddForce({0, kJumpForce, 0}, ForceMode::Force);
  if (anim) anim->SetBool("Jump", true);
  if (audioSource && audioJump) audioSource->PlayOneShot(audioJump);
}

void PersMenuController::OnCollisionEnter(const Collision&) {
  if (weitToJump < 0) canJump = true;
}

}  // namespace romp::game
