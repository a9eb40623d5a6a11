#include "game/levels/spider/SpiderWeb.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/render/LineRenderer.h"

namespace romp::game::SpiderWeb {

namespace {
// Below this length the web pulls hardest; each further unit weakens it by one, down to the
// weakest at kLongest.
constexpr float kShortest = 3;
constexpr float kLongest = 8;
constexpr float kStrongest = 15;
}  // namespace

float ClimbStrength(float length, float previous) {
  for (float limit = kShortest; limit <= kLongest; limit += 1)
    if (length < limit) return kStrongest - (limit - kShortest);
  return previous;
}

float ForwardRate(float z, float anchorZ) {
  return z < anchorZ ? kForwardGainBehind : -kForwardLossPast;
}

Vector3 HangVelocity(float climb, float forward) {
  return {0, climb / kVelocityDivisor, forward / kVelocityDivisor};
}

Vector3 AimPoint(const Vector3& position, float ahead) { return position + Vector3{0, 0, ahead}; }

std::optional<Vector3> CeilingAbove(App& app, const Vector3& from, const Rigidbody* own) {
  // Only solid pieces hold a web: gates, traps and the kill floor are triggers the swing
  // passes through, and a web on a gate would hang the character in mid-air.
  for (const RaycastHit& hit : PhysicsWorld::Of(app).RaycastAll(from, Vector3::Up(), kReach)) {
    const Collider* c = hit.collider;
    if (!c || c->isTrigger() || (own && c->attachedRigidbody() == own)) continue;
    return hit.point;
  }
  return std::nullopt;
}

void DrawWeb(LineRenderer* line, const Vector3& anchor, const Vector3& hand) {
  if (!line) return;
  line->SetPosition(0, anchor);
  line->SetPosition(1, hand);
}

void HideWeb(LineRenderer* line) { DrawWeb(line, kHiddenEnd, kHiddenEnd); }

bool WebHidden(const LineRenderer& line) {
  return line.GetPosition(0) == kHiddenEnd && line.GetPosition(1) == kHiddenEnd;
}

Press ReadPress(const Input& input) {
  Press p;
  p.down = input.PointerDown() || input.GetKeyDown(KeyCode::Space);
  p.held = input.PointerHeld() || input.GetKey(KeyCode::Space);
  p.up = (input.PointerUp() || input.GetKeyUp(KeyCode::Space)) && !p.held;
  return p;
}

}  // namespace romp::game::SpiderWeb
