#include "game/bots/TurnBot.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/bots/BotApp.h"
#include "game/levels/zigzag/ZigZagController.h"
#include "game/levels/zigzag/ZigZagPath.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {

TurnBot::TurnBot(uint64_t seed) : random_(seed) { jitter_ = random_.Range(-kJitter, kJitter); }

std::optional<float> TurnBot::NextRunAhead(const ZigZagController& runner) {
  PhysicsWorld& world = PhysicsWorld::Of(runner.app());
  const Rigidbody* own = runner.persRigidbody.Get();
  const Vector3 heading = ZigZagPath::Heading(runner.pravo);
  const Vector3 side = ZigZagPath::Heading(!runner.pravo) * kSideLook;
  const Vector3 eye = runner.transform().position() + Vector3{0, kRayAbove, 0};
  auto ground = [&](const Vector3& at) { return ZigZagPath::SolidBelow(world, at, kRayDown, own); };
  // Where the run under the character ends.
  std::optional<float> edge;
  for (float s = 0; s <= kLookAhead; s += kRayStep)
    if (!ground(eye + heading * s)) {
      edge = s;
      break;
    }
  if (!edge) return std::nullopt;
  // Beside the end of the run: the stretch where the next run leaves it, which the character
  // may already be over.
  std::optional<float> first, last;
  for (float s = -kLookBehind; s <= *edge + kRayStep; s += kRayStep) {
    if (!ground(eye + heading * s + side)) continue;
    if (!first) first = s;
    last = s;
  }
  if (!first) return std::nullopt;
  return 0.5f * (*first + *last);
}

void TurnBot::Frame(App& app, GameObject& character) {
  auto* runner = character.GetComponent<ZigZagController>();
  if (!runner || !runner->IsOwner() || !runner->enabled()) return;
  const int64_t frame = app.time().frameCount();
  if (clickedOn_ && *clickedOn_ == runner->pravo && frame - clickedAt_ < kClickActsWithin)
    return;  // the click has not acted yet
  clickedOn_.reset();
  if (!runner->OnGround()) return;
  const std::optional<float> ahead = NextRunAhead(*runner);
  if (!ahead) return;
  // The click acts in the next frame's update, after that frame's physics steps moved the
  // runner on by about a frame: click when that leaves it closer to the middle than waiting.
  const float perFrame = runner->speed * app.time().deltaTime();
  if (*ahead - jitter_ > 1.5f * perFrame) return;
  bot::Tap(app.input());
  clickedOn_ = runner->pravo;
  clickedAt_ = frame;
  ++turnsPressed_;
  jitter_ = random_.Range(-kJitter, kJitter);
}

void TurnBot::Release(App& /*app*/) { clickedOn_.reset(); }

}  // namespace romp::game
