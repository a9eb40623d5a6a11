/*
 * Runs a course character with a poll-and-react loop: Update notices that statePers differs from
 * oldState, sends the new value, lets EnterState act once and then does the per-frame step. The
 * states are plain numbers here: 1 plays, 2 and 4 time out into 3, 3 waits for a tap and 5
 * switches the component off. Hooks and the checkpoint panel are told on entry to 3 and again on
 * an accepted tap. Copies of other players' characters follow OnEvent instead.
 */
#include "game/match/PlayerStates_Full1.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/FlagPanelHook.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/PlayerStateParts.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {
constexpr float kBoomSeconds = 0.8f;
constexpr float kTapAreaTop = 0.7f;  // taps above 70 % of the screen height belong to the UI
}  // namespace

template <class F>
void PlayerStates_Full1::EachHook(F&& f) {
  ForEachLevelHook(gameObject(), f);
}

void PlayerStates_Full1::Start() {
  FindPlayerStateParts(*this);
  IsMine1 = view && view->isMine();
  // Copies stop here, so they neither touch the scene's tap label nor start the clock.
  if (!IsMine1) return;
  if (!tapObj) tapObj = app().scenes().Find(ObjectNames::kTapText);
  if (GameObject* tap = tapObj.Get()) tap->SetActive(false);
  if (!changeSpawn) changeSpawn = app().scenes().FindObjectOfType<FlagPanelHook>();
  // On a course the clock runs from the first character's start, not from a tap.
  if (SyncScreept1* sync = syncScreept1.Get()) sync->StartTime1();
}

void PlayerStates_Full1::Update() {
  if (!IsMine1) {
    if (useNickLookToCam && nickObject && poscam)
      nickObject->transform().LookAt(poscam->transform().position());
    return;
  }
  if (statePers != oldState) {
    oldState = statePers;
    if (SendPlayerState(app(), view.Get(), statePers)) ++stateEventsSent;
    EnterState(statePers);
    if (!enabled()) return;
  }
  EachHook([](LevelCharacterHooks& h) { h.MoveCamera(); });
  switch (statePers) {
    // The first frame reports -1 and moves on; the second one enters 3, so waiting begins without
    // an intro.
    case -1:
      statePers = 3;
      break;
    case 0:
      if (timeToStart < 0) {
        timeToStart = 10;
        statePers = 3;
      } else {
        timeToStart -= 2 * app().time().deltaTime();
      }
      break;
    case 1:
      EachHook([](LevelCharacterHooks& h) { h.MyControl(); });
      break;
    case 2:
    case 4:
      timeOfBoom += app().time().deltaTime();
      if (timeOfBoom > kBoomSeconds) statePers = 3;
      break;
    case 3:
      WaitForTap();
      break;
    default:
      break;
  }
}

void PlayerStates_Full1::EnterState(int state) {
  switch (state) {
    case 0:
      SetKinematic(false);
      break;
    case 1:
      SetKinematic(false);
      ShowChild(0, false);
      ShowChild(1, false);
      break;
    case 2:
      EachHook([](LevelCharacterHooks& h) { h.Boom(); });
      SetKinematic(true);
      ShowChild(0, true);
      ShowChild(1, false);
      ScaleBody(0);
      break;
    case 3:
      // Comes before IReborn, so hooks and panel hear of the wait before the position is reset.
      // They hear of the very first wait too, where IReborn returns early.
      EachHook([](LevelCharacterHooks& h) { h.CheckInStay(); });
      if (FlagPanelHook* panel = changeSpawn.Get()) panel->CheckInStay();
      IReborn();
      break;
    case 4:
      EachHook([](LevelCharacterHooks& h) { h.Falling(); });
      break;
    case 5:
      SetKinematic(true);
      if (GameObject* tap = tapObj.Get()) tap->SetActive(false);
      SetEnabled(false);
      break;
    default:
      break;
  }
}

void PlayerStates_Full1::IReborn() {
  // The first entry to 3 is the start of the level, with no death to undo, so only the flag is
  // used up.
  if (noBoomInStart) {
    noBoomInStart = false;
    return;
  }
  EachHook([](LevelCharacterHooks& h) { h.BoomRevers(); });
  ShowChild(0, false);
  ShowChild(1, true);
  EachHook([](LevelCharacterHooks& h) {
    h.ResetPosition();
    h.ResetCamera();
  });
  // State 2 froze the body. It is released on revival rather than on the tap, so physics already
  // acts on it during the wait.
  SetKinematic(false);
}

void PlayerStates_Full1::WaitForTap() {
  if (GameObject* body = gameObject().childCount() > 2 ? gameObject().GetChild(2) : nullptr) {
    float t = std::clamp(10 * app().time().deltaTime(), 0.0f, 1.0f);
    Vector3 s = body->transform().localScale();
    body->transform().SetLocalScale(s + (Vector3{0.5f, 0.5f, 0.5f} - s) * t);
  }
  if (!app().input().PointerDown()) return;
  // Screen y grows upwards from the bottom edge.
  float top = kTapAreaTop * static_cast<float>(app().screen().height());
  // On a screen 1000 high a tap at y 699 starts the run and one at 700 is ignored. The growth
  // above comes before both tap tests, so it goes on either way.
  if (app().input().PointerPosition().y >= top) return;
  ScaleBody(0.5f);
  statePers = 1;
  // States 2 and 4 share this timer and do not reset it, so a run has to begin at 0 for the next
  // blast to last its full 0.8 seconds.
  timeOfBoom = 0;
  EachHook([](LevelCharacterHooks& h) { h.CheckInRun(); });
  if (FlagPanelHook* panel = changeSpawn.Get()) panel->CheckInRun();
  if (SyncScreept1* sync = syncScreept1.Get()) sync->StartTime();
}

void PlayerStates_Full1::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  ShowOwnersState(*this, code, payload, sender);
}

void PlayerStates_Full1::ShowChild(int index, bool on) {
  ShowCharacterChild(gameObject(), index, on);
}

void PlayerStates_Full1::ScaleBody(float s) { ScaleCharacterBody(gameObject(), s); }

void PlayerStates_Full1::SetKinematic(bool on) {
  if (Rigidbody* body = persRigidbody.Get()) body->SetIsKinematic(on);
}

}  // namespace romp::game
