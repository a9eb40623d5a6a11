#include "game/bots/duels/FallFloorBot.h"

#include <cmath>

#include "engine/App.h"
#include "game/duels/fallfloor/Mechanics_SpawnFloor.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {

using Floor = Mechanics_SpawnFloor;
constexpr int kRows = Floor::kTiles / 2;
constexpr float kRowStep = Floor::kTileDepth + Floor::kTileGap;
// Below the tiles by this much the character is falling.
constexpr float kFalling = 0.7f;

// The front edge of row `row` (-1: the start platform, which ends a gap before row 0).
float FrontEdge(int row) {
  return Floor::kFirstRowZ + static_cast<float>(row) * kRowStep + Floor::kTileDepth * 0.5f;
}

// Where the bot lands on row `row` (side 0 or 1); row kRows is the far end's platform, and
// past it the finish.
Vector3 Landing(int row, int side) {
  if (row < kRows) return Floor::TileCentre(2 * row + side);
  const float endStart = FrontEdge(kRows - 1) + Floor::kTileGap;
  return {0, Floor::kTop, endStart + (row == kRows ? 1.5f : 3.6f)};
}

// A tile that is no longer there, or falling: it broke.
bool Gone(const Mechanics_SpawnFloor& floor, size_t tile) {
  if (tile >= floor.blocks.size()) return false;
  GameObject* o = floor.blocks[tile].Get();
  if (!o) return true;
  auto* body = o->GetComponent<Rigidbody>();
  return body && !body->isKinematic();
}

}  // namespace

FallFloorBot::FallFloorBot(uint64_t seed) : random_(seed) {}

int FallFloorBot::Choose(const Mechanics_SpawnFloor& floor, int row) {
  for (int side = 0; side < 2; ++side) {
    const size_t tile = static_cast<size_t>(2 * row + side);
    const size_t other = static_cast<size_t>(2 * row + 1 - side);
    if (known_[tile] == kHolds || known_[other] == kBreaks) return side;
    if (Gone(floor, other) && !Gone(floor, tile)) return side;
  }
  return random_.Range(0, 2);
}

void FallFloorBot::Fell() {
  // The tile it was going for, or the one it stood on, broke.
  if (inAir_ && row_ + 1 < kRows && side_ >= 0)
    known_[static_cast<size_t>(2 * (row_ + 1) + side_)] = kBreaks;
  else if (!inAir_ && row_ >= 0 && row_ < kRows)
    known_[static_cast<size_t>(2 * row_ + standSide_)] = kBreaks;
  ++falls_;
  inAir_ = false;
  row_ = -1;
  side_ = -1;
}

void FallFloorBot::Frame(App& app, GameObject& block) {
  ControllerPersFreeWalk* walker = pilot_.Own(app);
  auto* floor = block.GetComponentInChildren<Mechanics_SpawnFloor>();
  if (!walker || !floor) return Release(app);
  if (walker->transform().position().y < Floor::kTop - kFalling) {
    if (row_ >= 0 || inAir_) Fell();
    return Release(app);
  }
  if (walker->states != 1) return Release(app);
  Cross(app, *walker, *floor);
}

void FallFloorBot::Cross(App& app, ControllerPersFreeWalk& walker,
                         const Mechanics_SpawnFloor& floor) {
  const Vector3 at = walker.transform().position();
  if (row_ >= kRows) {
    pilot_.Toward(app, walker, Landing(kRows + 1, 0), 0.2f);  // through the finish
    return;
  }
  if (side_ < 0) side_ = row_ + 1 < kRows ? Choose(floor, row_ + 1) : 0;
  const Vector3 target = Landing(row_ + 1, side_);
  if (inAir_) {
    pilot_.Toward(app, walker, target, 0.25f);
    const float reach = row_ + 1 < kRows ? Floor::kTileDepth * 0.5f : 1.5f;
    if (walker.canJump && std::abs(at.z - target.z) < reach) {
      inAir_ = false;
      ++row_;
      standSide_ = side_;
      settle_ = kSettleSeconds;
      if (row_ < kRows) known_[static_cast<size_t>(2 * row_ + side_)] = kHolds;
      side_ = -1;
    }
    return;
  }
  if (settle_ > 0) {
    settle_ -= app.time().deltaTime();
    pilot_.Release(app);
    return;
  }
  // The take-off: near the front edge, in line with the target or (on a tile) a little towards it.
  const float fromX = row_ < 0 ? target.x : Landing(row_, standSide_).x;
  const float x = fromX + (target.x - fromX) * 0.15f;
  if (pilot_.Toward(app, walker, {x, at.y, FrontEdge(row_) - kTakeOff}, 0.2f) && walker.canJump) {
    pilot_.Jump(app);
    inAir_ = true;
  }
}

void FallFloorBot::Release(App& app) { pilot_.Release(app); }

}  // namespace romp::game
