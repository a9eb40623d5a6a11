/*
 * Flies the local player's ship: steering by pointer or keys, a steady forward speed, the camera
 * behind it, and what happens on touching a trap, a coin or the finish. Update reads input first,
 * leaving this frame's step in positionX and positionY, then moves the ship, then the camera. The
 * countdown oo must run out before the flight begins. On a ship owned by someone else Start
 * switches the component off.
 */
#include "game/duels/starship/StarshipController.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/starship/StarshipAnimationController.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

namespace {

constexpr float kMaxPitch = 1.2f;
// Seconds after a hit in which further traps are ignored, so a tight cluster costs one hit.
constexpr float kTrapPause = 0.2f;
constexpr float kAfterFinish = 1000;
constexpr float kSparkSeconds = 0.5f;

}  // namespace

void StarshipController::Start() {
  if (!view) view = GetComponent<net::NetworkView>();
  if (!view || !view->isMine()) {
    // Another player's ship: it moves by what its owner sends, and never hits anything here.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    SetEnabled(false);
    return;
  }
  App& a = app();
  if (!duelsInterface) duelsInterface = DuelLookups::Scores(a);
  if (!syncScreept2) syncScreept2 = DuelLookups::Sync(a);
  if (!soundController) soundController = DuelLookups::Bank(a);
  if (!cam) cam = a.scenes().FindWithTag(Tags::kMainCamera);
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (AudioSource* engine = audioSource.Get()) {
    engine->SetLoop(true);
    engine->Play();
  }
  if (GameObject* camera = cam.Get()) camera->transform().SetRotation(Quaternion::Identity());
}

void StarshipController::PC_Controller() {
  Input& input = app().input();
  const float dt = app().time().deltaTime();
  const Vector2 pointer = input.PointerPosition();
  // Starting from the press point makes the first drag step zero instead of a jump from an old
  // position.
  if (input.PointerDown()) {
    oldMousePosX = pointer.x;
    oldMousePosY = pointer.y;
  }
  AudioSource* engine = audioSource.Get();
  if (input.PointerHeld()) {
    // The old position is renewed on each held frame, so a pointer held still gives a zero step
    // and the ship stops drifting.
    positionX = (pointer.x - oldMousePosX) * speedFingerPC * dt;
    positionY = (pointer.y - oldMousePosY) * speedFingerPC * dt;
    oldMousePosX = pointer.x;
    oldMousePosY = pointer.y;
    // A step of 0.3 across and 0.1 up gives 1 + 0.09 + 0.01 = 1.1; squares summing to 0.2 or more
    // stay at 1.2.
    if (engine)
      engine->SetPitch(std::min(positionX * positionX + positionY * positionY + 1, kMaxPitch));
    return;
  }
  if (engine) engine->SetPitch(1);
  if (input.PointerUp()) {
    positionX = positionY = 0;
    oldMousePosX = oldMousePosY = 0;
  }
  // This overwrites positionX and positionY, so running it while the pointer is held would cancel
  // the drag.
  KeyController(dt);
}

// With no drag under way the desktop keys steer at a steady speed.
void StarshipController::KeyController(float dt) {
  Input& input = app().input();
  auto axis = [&](KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
    const bool minus = input.GetKey(minus1) || input.GetKey(minus2);
    const bool plus = input.GetKey(plus1) || input.GetKey(plus2);
    // Opposite keys held together cancel out: 1 - 1 = 0.
    return static_cast<float>(plus) - static_cast<float>(minus);
  };
  positionX =
      axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow) * kKeySpeed * dt;
  positionY = axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow) * kKeySpeed * dt;
}

void StarshipController::Begin() {
  start = true;
  started_ = true;
  starshipAnimationController.clear();
  // The other players' copies found here start too, advancing their own z from now on.
  for (StarshipAnimationController* ship :
       app().scenes().FindObjectsOfType<StarshipAnimationController>()) {
    ship->start = true;
    starshipAnimationController.emplace_back(ship);
  }
}

void StarshipController::Update() {
  const float dt = app().time().deltaTime();
  PC_Controller();
  oo -= dt;
  waitNextTrap -= dt;
  // oo goes on falling below 0, so started_ is what keeps Begin to one run.
  if (!started_ && oo < 0) Begin();
  Transform& t = transform();
  if (start) {
    Vector3 p = t.position();
    // positionX and positionY already include dt, while speed does not.
    p.x = std::clamp(p.x + positionX, -kMaxX, kMaxX);
    p.y = std::clamp(p.y + positionY, -kMaxY, kMaxY);
    p.z += speed * dt;
    t.SetPosition(p);
  }
  // Placed after the move, so the camera follows this frame's z; its x and y stay at 0.
  if (camCanMove)
    if (GameObject* camera = cam.Get())
      camera->transform().SetPosition({0, 0, t.position().z - kCamBehind});
}

void StarshipController::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::kTrap)) {
    if (waitNextTrap < 0) HitTrap(o);
  } else if (o.CompareTag(Tags::kFinish)) {
    ReachPortal();
  } else if (o.CompareTag(Tags::kCoin)) {
    if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(kCoinValue);
    app().Destroy(&o);
    if (SoundController2* bank = soundController.Get()) bank->SoundCoin();
  }
}

void StarshipController::HitTrap(GameObject& meteor) {
  waitNextTrap = kTrapPause;
  meteor.SetActive(false);
  if (SoundController2* bank = soundController.Get()) {
    bank->SoundVolume(1);
    bank->SoundCrash2();
  }
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(kTrapCost);
  // The burst is made a child of the ship, so it travels along for its half second.
  if (!spark.empty() && app().templates().Has(spark))
    if (GameObject* burst = app().templates().Instantiate(spark, meteor.transform().position(),
                                                          Quaternion::Identity(), &gameObject()))
      app().Destroy(burst, kSparkSeconds);
}

void StarshipController::ReachPortal() {
  if (!camCanMove) return;  // the portal's other colliders: finished once
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SendFinishMessage();
  if (SoundController2* bank = soundController.Get()) bank->SoundFinish();
  // The camera stays behind from here, while start is still set and the ship flies on.
  camCanMove = false;
  oo = kAfterFinish;
}

}  // namespace romp::game
