/*
 * Times the press duel's strikes on the host and replays them on the other clients. Enabling
 * resets the countdown and the speed; Update then handles the panel on each client, while on the
 * host it also raises speedAnim and starts a pattern whenever timeWeiting runs out. RunPattern
 * triggers the local presses and sends the same press digits with the speed as an event, which
 * OnEvent checks before it sets the triggers on the receiving side.
 */
#include "game/duels/press/FactoryPressControl.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/SyncScreept2.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"

namespace romp::game {

void FactoryPressControl::Awake() {
  if (!syncScreept2) syncScreept2 = DuelLookups::Sync(app());
}

void FactoryPressControl::OnEnable() {
  NetworkListener::OnEnable();
  timeWeiting = 0;
  timeToStart = 3;
  rLast1 = 0;
  speedAnim = PressPatterns::kMinSpeed;
  SetSpeeds();
  if (GameObject* camera = cam.Get())
    camera->transform().SetPositionAndRotation(kCameraPosition, Quaternion::Identity());
  // Shown from the first frame: the series hides the duels' panels as it opens a duel.
  menuPending_ = true;
}

void FactoryPressControl::OnDisable() {
  NetworkListener::OnDisable();
  StopAllRoutines();
  if (GameObject* menu = menuPress.Get()) menu->SetActive(false);
}

void FactoryPressControl::Update() {
  const float dt = app().time().deltaTime();
  if (menuPending_) {
    menuPending_ = false;
    menuShown_ = true;
    if (GameObject* menu = menuPress.Get()) menu->SetActive(true);
  }
  timeToStart -= dt;
  if (timeToStart > 0) return;
  // The how-to has had its time once the presses start.
  if (menuShown_) {
    menuShown_ = false;
    if (GameObject* menu = menuPress.Get()) menu->SetActive(false);
  }
  // Other clients stop here; their speed and strikes come through OnEvent.
  if (!IsHost() || !Playing()) return;
  speedAnim = PressPatterns::SpeedAfter(speedAnim, dt);
  timeWeiting -= dt;
  // OnEnable leaves timeWeiting at 0, so the first pattern comes as soon as the countdown is over
  // and the duel plays.
  if (timeWeiting < 0) {
    SetSpeeds();
    Patterns();
  }
}

void FactoryPressControl::Patterns() {
  const int pattern = app().random().Range(0, PressPatterns::kPatternCount);
  PressPatterns::Pattern plan = PressPatterns::Plan(pattern, DuelRules::DrawFrom(app().random()),
                                                    static_cast<int>(pillars.size()), rLast1);
  // Dividing by the speed shortens the pause as the duel goes on: a drawn wait of 3 seconds lasts
  // 1.5 at speed 2. It must be read before plan is moved into the routine.
  timeWeiting = app().random().Range(plan.waitLow, plan.waitHigh) / speedAnim;
  StartRoutine(RunPattern(std::move(plan)));
}

// The strikes of a sequence come a second apart, inside the pause before the next pattern.
Routine FactoryPressControl::RunPattern(PressPatterns::Pattern plan) {
  float at = 0;
  for (const PressPatterns::Strike& strike : plan.strikes) {
    // Strike times count from the pattern's start, so only the difference is waited: times 0, 1
    // and 1 wait 0, 1 and 0 seconds.
    if (strike.at > at) co_await WaitSeconds{strike.at - at};
    at = strike.at;
    // The duel may have ended during the wait, and then the rest of the pattern is dropped.
    if (!Playing()) co_return;
    Strike(strike.presses);
    SendMessege(strike.presses, speedAnim);
  }
}

void FactoryPressControl::Strike(const std::string& presses) {
  for (char c : presses) {
    // The character '7' gives index 7; one below '0' wraps to a huge size_t and fails the range
    // check below.
    const size_t press = static_cast<size_t>(c - '0');
    if (press < pillars.size())
      if (Animator* a = pillars[press].Get()) a->SetTrigger("go");
  }
}

void FactoryPressControl::SetSpeeds() {
  for (const auto& p : pillars)
    if (Animator* a = p.Get()) a->SetSpeed(speedAnim);
}

void FactoryPressControl::SendMessege(std::string pillar, float t1me) {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  session->client().RaiseEvent(
      EventCodes::kPressPillars,
      net::Value(net::ValueArray{net::Value(std::move(pillar)), net::Value(t1me)}), false);
}

// Only the host drops presses; what anyone else sends, and presses there are not, change
// nothing.
void FactoryPressControl::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kPressPillars) return;
  auto* session = net::NetworkSession::Of(app());
  const bool fromHost = session && sender == session->client().HostNumber();
  // A payload from anyone but the host is not parsed at all; it ends in the same empty result as
  // one that ReadStrike refuses.
  const auto strike = fromHost
                          ? PressPatterns::ReadStrike(payload, static_cast<int>(pillars.size()))
                          : std::nullopt;
  if (!strike) {
    ++droppedStrikes;
    app().log().Warning("FactoryPressControl: dropped event 135 from player " +
                        std::to_string(sender) + (fromHost ? "" : " (not the host)") + ": " +
                        payload.ToString());
    return;
  }
  speedAnim = strike->speed;
  SetSpeeds();
  std::string presses;
  // Back to the string form Strike takes: presses 2 and 5 become "25".
  for (int p : strike->presses) presses += static_cast<char>('0' + p);
  Strike(presses);
}

bool FactoryPressControl::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

bool FactoryPressControl::Playing() const {
  const SyncScreept2* sync = syncScreept2.Get();
  // A missing SyncScreept2 counts as playing, so the presses can run without one.
  return isActiveAndEnabled() && (!sync || sync->stateTimes == SyncScreept2::kPlay);
}

}  // namespace romp::game
