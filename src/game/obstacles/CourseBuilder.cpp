#include "game/obstacles/CourseBuilder.h"

#include <algorithm>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/kit/SceneKit.h"
#include "game/obstacles/ObstaclePieces.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

// Run-up after each piece: about 0.75 s of running, room to land and time the next jump.
constexpr float kRunUp = 7;
// The camera rides this far above the ground (the runner's centre is 0.5 above it).
constexpr float kCameraAboveGround = 2.5f;
constexpr float kTunnelCeiling = 0.6f;
constexpr float kMaxSlab = 40;

}  // namespace

CourseBuilder::CourseBuilder(App& app, GameObject* root, Style style, float startZ, float floorTop)
    : app_(app),
      root_(root),
      style_(style),
      ground_(app.CreateObject("Ground", root)),
      obstacles_(app.CreateObject("Obstacles", root)),
      traps_(app.CreateObject("Traps", root)),
      rewards_(app.CreateObject("Rewards", root)),
      zones_(app.CreateObject("Zones", root)),
      saves_(app.CreateObject("Saves", root)),
      signs_(app.CreateObject("Signs", root)),
      z_(startZ),
      top_(floorTop),
      groundStart_(startZ) {}

std::string CourseBuilder::Name(const char* kind) {
  // Named by kind and z, so a name says what it is and where it lies; the runner finds a
  // flag's number by its name among its siblings, so flags (150 apart) never share one.
  return std::string(kind) + std::to_string(static_cast<int>(z_));
}

void CourseBuilder::Reward() {
  if (style_.coins) {
    CourseKit::Coin(app_, rewards_, Name("Coin"), {0, top_, z_});
  } else {
    CourseKit::ScoreGate(app_, rewards_, Name("Gate"), z_, top_, style_.width);
  }
}

void CourseBuilder::Run(float length, float rewardEvery) {
  if (rewardEvery > 0) {
    const float end = z_ + length;
    for (float at = z_ + rewardEvery * 0.5f; at < end; at += rewardEvery) {
      const float keep = z_;
      z_ = at;
      Reward();
      z_ = keep;
    }
  }
  Advance(length);
}

void CourseBuilder::Hurdle(float height) {
  constexpr float kDepth = 0.6f;
  CourseKit::Blocker(app_, obstacles_, Name("Hurdle"), z_ + kDepth * 0.5f, top_,
                     {style_.width, height, kDepth});
  Advance(kDepth);
  Run(kRunUp, kRunUp);
}

void CourseBuilder::Wall(float height) {
  constexpr float kDepth = 0.8f;
  CourseKit::Blocker(app_, obstacles_, Name("Wall"), z_ + kDepth * 0.5f, top_,
                     {style_.width, height, kDepth});
  Advance(kDepth);
  Run(kRunUp + 1, 0);
}

void CourseBuilder::Spikes() {
  CourseKit::SpikeRow(app_, traps_, Name("Spikes"), z_ + 0.4f, top_, style_.width);
  Advance(0.8f);
  Run(kRunUp, 0);
}

void CourseBuilder::Pit(float gap) {
  CloseGround();
  CourseKit::PitFloor(app_, traps_, Name("Pit"), z_, z_ + gap, top_, style_.width);
  Advance(gap);
  groundStart_ = z_;
  Run(kRunUp - 1, 0);
}

void CourseBuilder::Water(float length, int hurdles) {
  CourseKit::Zone(app_, zones_, Name("Water"), Tags::kWater, z_, z_ + length, top_, style_.width);
  const float start = z_;
  for (int i = 0; i < hurdles; ++i) {
    z_ = start + length * static_cast<float>(i + 1) / static_cast<float>(hurdles + 1);
    CourseKit::Blocker(app_, obstacles_, Name("WaterHurdle"), z_, top_, {style_.width, 0.6f, 0.6f});
  }
  z_ = start + length;
  Run(4, 0);
}

void CourseBuilder::Slime(float length) {
  CourseKit::Zone(app_, zones_, Name("Slime"), Tags::kSlime, z_, z_ + length, top_, style_.width);
  Run(length, length * 0.5f);
  // The slide cannot stop: the spikes at its end must be jumped in full flight.
  Run(3, 0);
  Spikes();
}

void CourseBuilder::SetTop(float top) {
  CloseGround();
  top_ = top;
  CourseKit::CameraHeight(app_, zones_, Name("Height"), z_, top_ + kCameraAboveGround,
                          style_.width);
}

void CourseBuilder::StepUp(float dy) {
  // The new slab's near face is the step: untagged, so the runner stops at it and jumps.
  SetTop(top_ + dy);
  Run(4, 0);
}

void CourseBuilder::Drop(float dy) {
  SetTop(top_ - dy);
  Run(5, 0);
}

void CourseBuilder::Tunnel(float length, float clearance, int hurdles) {
  SceneKit::Block(app_, obstacles_, Name("Ceiling"),
                  {0, top_ + clearance + kTunnelCeiling * 0.5f, z_ + length * 0.5f},
                  {style_.width, kTunnelCeiling, length}, CourseKit::kBlocker);
  const float start = z_;
  for (int i = 0; i < hurdles; ++i) {
    z_ = start + length * static_cast<float>(i + 1) / static_cast<float>(hurdles + 1);
    CourseKit::Blocker(app_, obstacles_, Name("TunnelHurdle"), z_, top_,
                       {style_.width, 0.5f, 0.5f});
  }
  z_ = start + length;
  Run(4, 0);
}

void CourseBuilder::Hammer() {
  // With a wake-up zone, the run-up keeps the zone clear of a flag just before it: a runner
  // spawned at the flag still runs into the zone.
  Run(style_.animOnZones ? 8 : 3, 0);
  if (style_.animOnZones) {
    GameObject* hammer =
        CourseKit::Hammer(app_, traps_, Name("Hammer"), z_, top_, hammerPhase_, false);
    hammerPhase_ += 0.7f;
    // The zone ahead of the hammer wakes it; the hammer hangs under it (its world pose stays).
    GameObject* zone =
        CourseKit::AnimOnZone(app_, zones_, Name("AnimOn"), z_ - 6, z_ - 2, top_, style_.width);
    hammer->transform().SetParent(&zone->transform());
  } else {
    ObstaclePieces::Hammer(app_, traps_, Name("Hammer"), z_, top_);
  }
  Run(kRunUp + 1, 0);
}

void CourseBuilder::SpikeTrap() {
  ObstaclePieces::SpikeTrap(app_, traps_, Name("SpikeTrap"), z_ + 0.8f, top_, style_.width);
  Advance(1.6f);
  Run(kRunUp, 0);
}

void CourseBuilder::CrumblingBridge(float gap) {
  CloseGround();
  CourseKit::PitFloor(app_, traps_, Name("Pit"), z_, z_ + gap, top_, style_.width);
  ObstaclePieces::CrumblingStone(app_, obstacles_, Name("Stone"), z_, z_ + gap, top_, style_.width);
  Advance(gap);
  groundStart_ = z_;
  Run(kRunUp - 1, 0);
}

// The clock-driven pieces of one course are shifted against each other, so they do not all
// close at once.
void CourseBuilder::Crusher() {
  Run(2, 0);
  ObstaclePieces::Crusher(app_, traps_, Name("Crusher"), z_, top_, style_.width, clockShift_);
  clockShift_ += 0.9f;
  Run(kRunUp + 1, 0);
}

void CourseBuilder::Saw() {
  Run(2, 0);
  ObstaclePieces::Saw(app_, traps_, Name("Saw"), z_, top_, style_.width, clockShift_);
  clockShift_ += 0.9f;
  Run(kRunUp + 1, 0);
}

void CourseBuilder::Pillar() {
  ObstaclePieces::Pillar(app_, signs_, Name("Pillar"), z_, top_, style_.width);
}

GameObject* CourseBuilder::Checkpoint() {
  GameObject* flag =
      CourseKit::Flag(app_, saves_, Name("Save"), {0, top_, z_ + 0.3f}, style_.width, style_.flags);
  Run(3, 0);
  return flag;
}

GameObject* CourseBuilder::RespawnPoint() {
  GameObject* flag = CourseKit::Flag(app_, zones_, Name("Respawn"), {0, top_, z_ + 0.3f},
                                     style_.width, CourseKit::FlagAnimation::Bool, Tags::kRespawn);
  Run(3, 0);
  return flag;
}

void CourseBuilder::MidPoint() {
  if (style_.respawnPoints) RespawnPoint();
}

void CourseBuilder::Sign(std::string text) {
  CourseKit::Sign(app_, signs_, std::move(text), {-style_.width * 0.5f - 0.8f, top_, z_});
}

GameObject* CourseBuilder::Marker(std::string name, const char* tag) {
  return CourseKit::Trigger(app_, zones_, std::move(name), tag, {0, top_ + 1.5f, z_ + 0.5f},
                            {style_.width, 3, 1}, {}, false);
}

void CourseBuilder::Finish(float length) {
  Run(length, 0);
  CloseGround();
  // The runner stands against this wall at the end, whatever the clock says.
  SceneKit::Block(app_, obstacles_, "FinishWall", {0, top_ + 2, z_ + 0.5f},
                  {style_.width + 2, 4, 1}, CourseKit::kFinish);
  Advance(1);
}

GameObject* CourseBuilder::NamedSlab(std::string name) {
  GameObject* slab =
      CourseKit::Ground(app_, ground_, std::move(name), groundStart_, z_, top_, style_.width);
  groundStart_ = z_;
  return slab;
}

void CourseBuilder::CloseGround() {
  // Slabs of at most kMaxSlab: the physics' ray tests lose precision on very long boxes.
  while (z_ > groundStart_) {
    const float end = std::min(z_, groundStart_ + kMaxSlab);
    CourseKit::Ground(app_, ground_, "Ground" + std::to_string(static_cast<int>(groundStart_)),
                      groundStart_, end, top_, style_.width);
    groundStart_ = end;
  }
  groundStart_ = z_;
}

}  // namespace romp::game
