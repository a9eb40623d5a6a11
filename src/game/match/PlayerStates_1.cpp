/*
 * Drives a character through a level on its owner's client and mirrors the owner's reports on the
 * other clients. Start gathers the references and settles which of the two roles applies. A state
 * change is just a write to the public statePers; the next Update compares it with oldState, sends
 * it, runs EnterState once and then performs the state's own step frame by frame. Copies leave
 * Update early and take their state from OnEvent.
 */
#include "game/match/PlayerStates_1.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/RoomValues.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/LevelScoreHook.h"
#include "game/match/PlayerStateParts.h"
#include "game/match/SyncScreept1.h"
#include "game/match/TimerClock1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr float kBoomSeconds = 0.8f;
constexpr Color kIntroColor{1, 0.54f, 0.46f, 1};
constexpr Color kLabelColor{1, 0.63f, 0.23f, 1};
}  // namespace

template <class F>
void PlayerStates_1::EachHook(F&& f) {
  ForEachLevelHook(gameObject(), f);
}

void PlayerStates_1::Start() {
  chapter = GameText(app(), "level.chapter");
  getReadyHero = GameText(app(), "level.getReadyHero");
  startCountdown = GameText(app(), "level.startCountdown");
  FindPlayerStateParts(*this);
  GameObject* wait = app().scenes().Find(ObjectNames::kWaitSec);
  // Without this label the level still runs: enab makes SetTextToStart return at once and keeps
  // the character from registering with the clock.
  if (!wait) {
    enab = false;
  } else {
    textTimeToStart = wait->GetComponent<Text>();
  }
  // Has to follow FindPlayerStateParts, which may fill in view. With no view the character counts
  // as a copy and does not run the states.
  IsMine1 = view && view->isMine();
  if (IsMine1) {
    if (!tapObj) tapObj = app().scenes().Find(ObjectNames::kTapText);
    ShowTap(false);
    if (!_playersScore) _playersScore = app().scenes().FindObjectOfType<LevelScoreHook>();
    if (enab)
      if (auto* clock = app().scenes().FindObjectOfType<TimerClock1>())
        clock->_playerStates_1 = this;
  }
  currentNumberOfLevel = RoomIntOr(app(), RoomKeys::kCurrentNumberLevel, currentNumberOfLevel);
}

void PlayerStates_1::Update() {
  if (!IsMine1) {
    if (useNickLookToCam && nickObject && poscam)
      nickObject->transform().LookAt(poscam->transform().position());
    return;
  }
  // statePers starts at -1 and oldState at 0, so the first Update already reports the intro.
  // oldState is set before sending, so a failed send is not repeated. A state set by the switch
  // below is sent and entered in the next frame.
  if (statePers != oldState) {
    oldState = statePers;
    if (SendPlayerState(app(), view.Get(), statePers)) ++stateEventsSent;
    EnterState(statePers);
    if (!enabled()) return;  // finished: the component switched itself off
  }
  EachHook([](LevelCharacterHooks& h) { h.MoveCamera(); });
  switch (statePers) {
    case kIntro:
      Intro();
      break;
    case kCountdown:
      Countdown();
      break;
    case kPlaying:
      EachHook([](LevelCharacterHooks& h) { h.MyControl(); });
      break;
    case kKilled:
    case kFallen:
      timeOfBoom += app().time().deltaTime();
      if (timeOfBoom > kBoomSeconds) statePers = kWaitingForTap;
      break;
    case kWaitingForTap:
      WaitForTap();
      break;
    default:
      break;
  }
}

void PlayerStates_1::EnterState(int state) {
  switch (state) {
    case kCountdown:
      SetKinematic(true);
      break;
    case kPlaying:
      // Releases the body that kKilled or kCountdown froze; IReborn leaves it kinematic, so after
      // a kill physics takes over again only with the tap.
      SetKinematic(false);
      ShowChild(0, false);
      ShowChild(1, false);
      SetTextToStart("", kLabelColor.r, kLabelColor.g, kLabelColor.b, 1, 55);
      break;
    case kKilled:
      EachHook([](LevelCharacterHooks& h) { h.Boom(); });
      if (LevelScoreHook* score = _playersScore.Get()) score->score = 0;
      SetKinematic(true);
      ShowChild(0, true);
      ShowChild(1, false);
      ScaleBody(0);
      break;
    case kWaitingForTap:
      ShowTap(true);
      IReborn();
      break;
    case kFallen:
      // Unlike a kill, a fall neither freezes the body, shows the blast child nor shrinks the
      // model; it only shares the timed wait in Update.
      EachHook([](LevelCharacterHooks& h) { h.Falling(); });
      if (LevelScoreHook* score = _playersScore.Get()) score->score = 0;
      break;
    case kFinished:
      SetKinematic(true);
      SetTextToStart("", kLabelColor.r, kLabelColor.g, kLabelColor.b, 1, 55);
      ShowTap(false);
      // Update has already sent this state, so switching off here does not keep it from the other
      // clients.
      SetEnabled(false);
      break;
    default:
      break;
  }
}

void PlayerStates_1::IReborn() {
  if (noBoomInStart) {
    noBoomInStart = false;  // the first "revival" is the start itself: no sound, no reset
    return;
  }
  EachHook([](LevelCharacterHooks& h) { h.BoomRevers(); });
  ShowChild(0, false);
  ShowChild(1, true);
  EachHook([](LevelCharacterHooks& h) {
    h.ResetPosition();
    h.ResetCamera();
  });
}

void PlayerStates_1::Intro() {
  // The time left doubles as the opacity: from 2 down to 1 the clamp keeps the text solid, then it
  // fades, for instance to 0.4 with 0.4 s left.
  float a = std::clamp(timeOfChapter, 0.0f, 1.0f);
  const int mode = RoomIntOr(app(), RoomKeys::kMode, Modes::kAnyOpenRoom);
  if (mode == Modes::kMix)
    SetTextToStart(chapter + " " + std::to_string(currentNumberOfLevel + 1) + "/5", kIntroColor.r,
                   kIntroColor.g, kIntroColor.b, a, 65);
  else
    SetTextToStart(getReadyHero, kIntroColor.r, kIntroColor.g, kIntroColor.b, a, 55);
  timeOfChapter -= app().time().deltaTime();
  if (timeOfChapter < 0) {
    SetTextToStart("", kLabelColor.r, kLabelColor.g, kLabelColor.b, 1, 55);
    statePers = kWaitingForTap;
  }
}

// Counts at double speed, so the initial 3 lasts about 1.5 seconds. Adding 0.5 before the cast
// rounds to the nearest number: 2.4 shows 2 and 2.6 shows 3. On expiry the value becomes 10, so a
// later countdown takes about five seconds.
void PlayerStates_1::Countdown() {
  if (timeToStart < 0) {
    timeToStart = 10;
    statePers = kWaitingForTap;
    SetTextToStart("", kLabelColor.r, kLabelColor.g, kLabelColor.b, 1, 55);
    return;
  }
  timeToStart -= 2 * app().time().deltaTime();
  SetTextToStart(startCountdown + std::to_string(static_cast<int>(timeToStart + 0.5f)),
                 kLabelColor.r, kLabelColor.g, kLabelColor.b, 1, 55);
}

void PlayerStates_1::WaitForTap() {
  if (GameObject* body = gameObject().childCount() > 2 ? gameObject().GetChild(2) : nullptr) {
    // The body grows back from the 0 a kill leaves, by a share of the remaining gap: at 0.02 s per
    // frame t is 0.2, which gives 0.1, then 0.18. The clamp keeps a long frame from overshooting
    // 0.5.
    float t = std::clamp(10 * app().time().deltaTime(), 0.0f, 1.0f);
    Vector3 s = body->transform().localScale();
    body->transform().SetLocalScale(s + (Vector3{0.5f, 0.5f, 0.5f} - s) * t);
  }
  if (!app().input().PointerDown()) return;
  ScaleBody(0.5f);
  statePers = kPlaying;
  // The killed and fallen states add to this timer without resetting it; left above 0.8, it would
  // end the next blast on its first frame.
  timeOfBoom = 0;
  ShowTap(false);
  if (SyncScreept1* sync = syncScreept1.Get()) sync->StartTime();
}

void PlayerStates_1::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  ShowOwnersState(*this, code, payload, sender);
}

void PlayerStates_1::SetTextToStart(const std::string& text, float r, float g, float b, float a,
                                    int size) {
  if (!enab) return;
  Text* label = textTimeToStart.Get();
  if (!label) return;
  label->SetColor({r, g, b, a});
  label->SetFontSize(static_cast<float>(size));
  label->SetText(text);
}

void PlayerStates_1::ShowChild(int index, bool on) { ShowCharacterChild(gameObject(), index, on); }

void PlayerStates_1::ScaleBody(float s) { ScaleCharacterBody(gameObject(), s); }

void PlayerStates_1::SetKinematic(bool on) {
  if (Rigidbody* body = persRigidbody.Get()) body->SetIsKinematic(on);
}

void PlayerStates_1::ShowTap(bool on) {
  if (GameObject* tap = tapObj.Get()) tap->SetActive(on);
}

}  // namespace romp::game
