#include "game/bots/duels/TallBot.h"

#include <cmath>

#include "engine/App.h"
#include "game/duels/tall/SpawnWorld_TallPlatforms.h"
#include "game/duels/tall/TallPlatforms.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"

namespace romp::game {

namespace {

constexpr float kFinishZ = TallPlatforms::kFirstZ +
                           TallPlatforms::kStepZ * (TallPlatforms::kCount - 1) +
                           TallPlatforms::kDepth * 0.5f - 1.3f;  // inside the finish gate

// The platform (1 to 11) whose length holds z, or 0 in a gap or off the run.
int PlatformAt(float z) {
  for (int i = 1; i <= TallPlatforms::kCount; ++i) {
    const float middle = SpawnWorld_TallPlatforms::PlatformPoint(i).z;
    if (std::abs(z - middle) <= TallPlatforms::kDepth * 0.5f) return i;
  }
  return 0;
}

}  // namespace

void TallBot::Frame(App& app, GameObject& /*block*/) {
  ControllerPersFreeWalk* walker = pilot_.Own(app);
  if (!walker || walker->states != 1) return Release(app);
  const Vector3 at = walker->transform().position();
  auto* triggers = walker->GetComponent<TriggerControllerInPers>();
  const bool finished = triggers && !triggers->enabled();
  if (finished || at.y < TallPlatforms::kY - 2 || at.z > kFinishZ) return Release(app);
  const int on = PlatformAt(at.z);
  if (on == TallPlatforms::kCount || on == 0) {
    // The last platform (or in the air over a gap): straight on along the middle.
    pilot_.Toward(app, *walker, {TallPlatforms::kX, at.y, at.z + 3}, 0.05f);
    return;
  }
  const float edge = SpawnWorld_TallPlatforms::PlatformPoint(on).z + TallPlatforms::kDepth * 0.5f;
  pilot_.Toward(app, *walker, {TallPlatforms::kX, at.y, edge + 3}, 0.05f);
  if (edge - at.z < kTakeOff && walker->canJump) {
    pilot_.Jump(app);
    ++jumps_;
  }
}

void TallBot::Release(App& app) { pilot_.Release(app); }

}  // namespace romp::game
