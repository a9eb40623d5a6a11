/*
 * Steers the ship by scoring a grid of spots across the corridor and holding arrow keys toward the
 * best one. Frame finds the enabled ship, Look reduces the nearest formation to flat meteor and
 * coin positions, and ChooseSpot weighs them. The choice is made afresh each frame, so the target
 * spot can shift as meteors and coins vanish. Only the lane and the key tolerance, drawn once in
 * the constructor, set one bot apart from another.
 */
#include "game/bots/duels/StarshipBot.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/Tags.h"
#include "game/duels/starship/MeteorsControll.h"
#include "game/duels/starship/StarshipController.h"

namespace romp::game {

namespace {

constexpr float kLookBehind = 1, kLookAhead = 45;
// A meteor's radius and the ship's half width, with a little room to spare.
constexpr float kMeteorRoom = 0.7f + 0.6f + 0.25f;
constexpr float kGridX = 0.5f, kGridY = 0.4f;

float Room(const std::vector<Vector2>& meteors, Vector2 p) {
  // The cap is also the answer when there are no meteors, which leaves such a spot with the full
  // score for room.
  float room = 10;
  for (const Vector2& m : meteors) room = std::min(room, std::hypot(m.x - p.x, m.y - p.y));
  return room;
}

// The ship's controller runs only on its owner's client: the enabled one is the bot's own.
StarshipController* OwnShip(App& app) {
  for (StarshipController* ship : app.scenes().FindObjectsOfType<StarshipController>())
    if (ship->isActiveAndEnabled()) return ship;
  return nullptr;
}

}  // namespace

// Both values come from the seed in this order, so swapping the draws would change how a given
// seed flies.
StarshipBot::StarshipBot(uint64_t seed) : random_(seed) {
  reach_ = random_.Range(0.1f, 0.16f);
  lane_ = random_.Range(-3.0f, 3.0f);
}

StarshipBot::Sight StarshipBot::Look(App& app, const Vector3& ship) {
  Sight sight;
  const MeteorsControll* nearest = nullptr;
  float nearestZ = 0;
  for (const MeteorsControll* formation : app.scenes().FindObjectsOfType<MeteorsControll>()) {
    const float z = formation->transform().position().z;
    // For a ship at z = 10 this keeps formations from 9 to 55. The smallest z then wins, so one
    // still being passed counts before the next.
    if (z < ship.z - kLookBehind || z > ship.z + kLookAhead) continue;
    if (!nearest || z < nearestZ) nearest = formation, nearestZ = z;
  }
  if (!nearest) return sight;
  sight.any = true;
  const Vector3 at = nearest->transform().position();
  for (size_t i = 0; i < nearest->meteors.size() && i < nearest->meteorsStartPos.size(); ++i) {
    const GameObject* m = nearest->meteors[i].Get();
    // A meteor already hit is gone; one still flying in is judged where it closes.
    if (!m || (nearest->startMove && !m->activeSelf())) continue;
    const Vector3 p = at + nearest->meteorsStartPos[i];
    sight.meteors.push_back({p.x, p.y});
  }
  for (const auto& child : nearest->gameObject().children())
    if (child->CompareTag(Tags::kCoin) && child->activeSelf() && !child->IsDestroying()) {
      const Vector3 p = child->transform().position();
      sight.coins.push_back({p.x, p.y});
    }
  return sight;
}

Vector2 StarshipBot::ChooseSpot(const Sight& sight, Vector2 at, float lane) {
  if (!sight.any) return at;
  Vector2 best = at;
  // Low enough that some grid point wins even when all of them are too close to a meteor.
  float bestScore = -1e9f;
  // The small allowance on the limits keeps rounding in the repeated additions from dropping the
  // last column or row.
  for (float x = -StarshipController::kMaxX + 0.5f; x <= StarshipController::kMaxX - 0.5f + 1e-3f;
       x += kGridX)
    for (float y = -StarshipController::kMaxY + 0.3f; y <= StarshipController::kMaxY - 0.3f + 1e-3f;
         y += kGridY) {
      const Vector2 p{x, y};
      const float room = Room(sight.meteors, p);
      // Room stops paying at 1 beyond the 1.55 needed, so coins and distance decide among roomy
      // spots. With room 3, one coin, 2 from the ship and 1 from the lane, the score is 4 + 2 -
      // 0.5 - 0.1 = 5.4; with room 1.5 it starts at -0.2 - 20.
      float score = std::min(room - kMeteorRoom, 1.0f) * 4;
      if (room < kMeteorRoom) score -= 20;
      for (const Vector2& c : sight.coins)
        if (std::hypot(c.x - x, c.y - y) < 0.6f) score += 2;
      score -= 0.25f * std::hypot(x - at.x, y - at.y) + 0.1f * std::fabs(x - lane);
      if (score > bestScore) bestScore = score, best = p;
    }
  return best;
}

void StarshipBot::Frame(App& app, GameObject& /*block*/) {
  StarshipController* ship = OwnShip(app);
  if (!ship || !ship->start || !ship->camCanMove) {
    keys_.ReleaseAll(app.input());
    return;
  }
  const Vector3 p = ship->transform().position();
  const Vector2 spot = ChooseSpot(Look(app, p), {p.x, p.y}, lane_);
  std::vector<KeyCode> hold;
  // The tolerance leaves a band with no key for the axis, so the ship does not flip between
  // opposite keys around its spot. The axes are independent, so two keys can be held for a
  // diagonal.
  if (spot.x > p.x + reach_) hold.push_back(KeyCode::RightArrow);
  if (spot.x < p.x - reach_) hold.push_back(KeyCode::LeftArrow);
  if (spot.y > p.y + reach_) hold.push_back(KeyCode::UpArrow);
  if (spot.y < p.y - reach_) hold.push_back(KeyCode::DownArrow);
  keys_.Hold(app.input(), std::move(hold));
}

void StarshipBot::Release(App& app) { keys_.ReleaseAll(app.input()); }

}  // namespace romp::game
