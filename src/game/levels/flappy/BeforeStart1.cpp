/*
 * Runs the countdown before a flight: Update lowers the clock and the label each frame, and once
 * the time is below zero it calls Release and switches its own object off.
 */
#include "game/levels/flappy/BeforeStart1.h"

#include <cmath>

#include "engine/App.h"
#include "game/levels/flappy/PersControls1lvl.h"
#include "physics/Rigidbody.h"
#include "present/ui/Text.h"

namespace romp::game {

void BeforeStart1::Update() {
  // Every frame, so at debug level: a run's log is not flooded with it.
  app().log().Debug(kLogLine);
  if (timeToStart < 0) {
    Release();
    gameObject().SetActive(false);
    return;
  }
  timeToStart -= app().time().deltaTime();
  // The cast drops the fraction, so 9.98 shows 10 and 0.4 shows 1.
  if (Text* text = textTime.Get())
    text->SetText("start: " + std::to_string(static_cast<int>(timeToStart) + 1));
}

void BeforeStart1::Release() {
  GameObject* character = pers.Get();
  if (!character) return;
  GameObject& o = *character;
  auto* controls = o.GetComponent<PersControls1lvl>();
  // A finished character keeps its state and body untouched.
  if (controls && controls->statePers == PersControls1lvl::kFinished) return;
  if (controls) controls->statePers = PersControls1lvl::kRunning;
  if (auto* body = o.GetComponent<Rigidbody>()) body->SetIsKinematic(false);
}

}  // namespace romp::game
