#include "game/bots/duels/LavaBot.h"

#include <algorithm>

#include "engine/App.h"
#include "game/duels/lava/LavaPieces.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

std::vector<Vector3> LavaBot::Route(App& app, bool& hasTop) {
  std::vector<Vector3> points;
  Vector3 top;
  hasTop = false;
  auto* session = net::NetworkSession::Of(app);
  if (!session) return points;
  for (net::NetworkView* v : session->Views()) {
    const std::string& name = v->templateName();
    if (name == LavaPieces::kTopTemplate) {
      top = v->transform().position();
      hasTop = true;
      continue;
    }
    for (const char* ramp : LavaPieces::RampTemplates())
      if (name == ramp) points.push_back(v->transform().position());
  }
  // Every piece rises, so height is the order of the climb.
  std::sort(points.begin(), points.end(),
            [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  if (hasTop) points.push_back(top);
  return points;
}

void LavaBot::Frame(App& app, GameObject& /*block*/) {
  ControllerPersFreeWalk* walker = pilot_.Own(app);
  if (!walker || walker->states != 1) return Release(app);
  auto* triggers = walker->GetComponent<TriggerControllerInPers>();
  if (triggers && !triggers->enabled()) return Release(app);  // finished
  // The host's tower may still be on its way: look again until the top piece is in.
  if (route_.empty() || !hasTop_) {
    route_ = Route(app, hasTop_);
    next_ = std::min(next_, route_.empty() ? 0 : route_.size() - 1);
    if (route_.empty()) return;
  }
  const Vector3 at = walker->transform().position();
  if (next_ > 0 && at.y < route_[next_ - 1].y - 1.5f) next_ = 0;  // fell back to the foot
  if (pilot_.Toward(app, *walker, route_[next_], kReach) && next_ + 1 < route_.size()) ++next_;
}

void LavaBot::Release(App& app) { pilot_.Release(app); }

}  // namespace romp::game
