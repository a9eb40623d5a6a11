#include <gtest/gtest.h>

#include <cmath>

#include "ObstacleTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/obstacles/circularka2.h"
#include "game/obstacles/plastina_verh_vniz1.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {
namespace {

using test::ObstacleWorld;

float ChildY(Component& c) { return c.gameObject().GetChild(0)->transform().localPosition().y; }
float ChildZ(Component& c) { return c.gameObject().GetChild(0)->transform().localPosition().z; }

struct PoseAt {
  float clock;
  float expected;
};

// The plate's cycle (speed 1, travel 2, back twice as fast: 2 s down, 1 s up) as the clock
// sets it, read a frame after the clock is put there.
TEST(ClockPlate, FollowsTheSharedClockOverOneCycle) {
  const PoseAt table[] = {{0, 0},         {0.5f, -0.5f}, {1, -1},        {1.5f, -1.5f},     {2, -2},
                          {2.25f, -1.5f}, {2.5f, -1},    {2.75f, -0.5f}, {2.999f, -0.002f}, {3, 0},
                          {3.5f, -0.5f},  {301, -1}};
  ObstacleWorld w;
  w.AddClock()->running = false;
  auto* plate = w.Obstacle<plastina_verh_vniz1>();
  plate->gameObject().GetChild(0)->transform().SetLocalPosition({0.3f, 5, -0.7f});
  for (const PoseAt& row : table) {
    w.clock->time = row.clock;
    w.Frame();
    EXPECT_NEAR(ChildY(*plate), row.expected, 1e-3f) << "clock " << row.clock;
    Vector3 p = plate->gameObject().GetChild(0)->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 0.3f) << "only the height moves";
    EXPECT_FLOAT_EQ(p.z, -0.7f) << "only the height moves";
  }
}

TEST(ClockPlate, KnocksOnceAtTheStartOfEverySlowStrokeAfterTheFirst) {
  ObstacleWorld w;
  w.AddClock();
  auto* plate = w.Obstacle<plastina_verh_vniz1>();
  plate->audioSource = plate->gameObject().AddComponent<AudioSource>();
  plate->stuk = w.app.Get<AudioService>().Clip("knock");
  w.Seconds(9.5);  // cycles start at 0, 3, 6 and 9
  size_t knocks = 0;
  for (const AudioPlay& play : w.app.Get<AudioService>().plays())
    if (play.clip == "knock" && play.oneShot) ++knocks;
  EXPECT_EQ(knocks, 3u);
}

// Two clients whose clocks agree show the same height, one at 30 frames a second and one at
// 144, at every moment they share.
TEST(ClockPlate, TwoClientsWithAgreeingClocksShowTheSameHeightAtAnyFrameRate) {
  ObstacleWorld slow, fast;
  slow.AddClock(12.3f);
  fast.AddClock(12.3f);
  auto* a = slow.Obstacle<plastina_verh_vniz1>();
  auto* b = fast.Obstacle<plastina_verh_vniz1>();
  for (int second = 0; second < 4; ++second) {
    slow.Seconds(0.5, 1.0 / 30);
    fast.Seconds(0.5, 1.0 / 144);
    ASSERT_NEAR(slow.clock->time, fast.clock->time, 1e-3f);
    EXPECT_NEAR(ChildY(*a), ChildY(*b), 2e-3f) << "at clock " << slow.clock->time;
  }
}

// Before its shift the obstacle rests at its starting pose, however long the clock has run.
TEST(ClockObstacles, RestAtTheirStartingPoseUntilTheClockPassesTheirShift) {
  ObstacleWorld w;
  w.AddClock(0.2f);
  auto* plate = w.Obstacle<plastina_verh_vniz1>();
  auto* saw = w.Obstacle<circularka2>({5, 0, 0});
  plate->doNachala = saw->doNachala = 2.5f;
  for (int i = 0; i < 100; ++i) {  // up to clock 1.87
    w.Frame();
    ASSERT_FLOAT_EQ(ChildY(*plate), 0) << "frame " << i;
    ASSERT_FLOAT_EQ(ChildZ(*saw), 0) << "frame " << i;
  }
  w.Seconds(1.5);  // clock 3.37: 0.87 s into their cycles
  EXPECT_NEAR(ChildY(*plate), -0.87f, 0.03f);
  EXPECT_NEAR(ChildZ(*saw), -2 * 0.87f / 1.6f, 0.03f);
}

TEST(ClockObstacles, FollowTheClockTheirSync1Picks) {
  ObstacleWorld w;
  w.AddClock(1.0f)->running = false;
  test::RunningClock* party = w.clock;
  test::RunningClock* duel = w.AddClock(0.5f, true);
  duel->running = false;
  auto* partyPlate = w.Obstacle<plastina_verh_vniz1>();
  auto* duelPlate = w.Obstacle<plastina_verh_vniz1>();
  duelPlate->sync1 = false;
  w.Frame();
  EXPECT_NEAR(ChildY(*partyPlate), -1.0f, 1e-4f);
  EXPECT_NEAR(ChildY(*duelPlate), -0.5f, 1e-4f);
  EXPECT_EQ(party->SharedTime(), 1.0f);
}

TEST(ClockObstacles, WithoutAClockStayAtRest) {
  ObstacleWorld w;
  auto* plate = w.Obstacle<plastina_verh_vniz1>();
  w.Seconds(2);
  EXPECT_FLOAT_EQ(ChildY(*plate), 0);
  EXPECT_FLOAT_EQ(plate->posTime, 0);
}

// The saw (speed 1.25, travel 2): out to -2 in 1.6 s spinning forward, back spinning backward.
TEST(ClockSaw, RunsOutAndBackSpinningEachWayOverOneCycle) {
  struct Row {
    float clock;
    float z;
    float spin;  // degrees about local z over the frame, sign only
  };
  const Row table[] = {{0.1f, -0.125f, 1},  {0.8f, -1, 1},  {1.5f, -1.875f, 1},
                       {1.7f, -1.875f, -1}, {2.4f, -1, -1}, {3.1f, -0.125f, -1},
                       {3.3f, -0.125f, 1}};
  ObstacleWorld w;
  w.AddClock()->running = false;
  auto* saw = w.Obstacle<circularka2>();
  Transform& blade = saw->gameObject().GetChild(0)->transform();
  for (const Row& row : table) {
    w.clock->time = row.clock;
    const Quaternion before = blade.localRotation();
    w.Frame(0.01);
    EXPECT_NEAR(ChildZ(*saw), row.z, 1e-3f) << "clock " << row.clock;
    const Quaternion turn = Quaternion::Inverse(before) * blade.localRotation();
    // 200 degrees a second for 0.01 s: 2 degrees, so a half angle of 1 degree.
    EXPECT_NEAR(turn.z, std::sin(row.spin * Mathf::kPi / 180), 1e-3f)
        << "clock " << row.clock << ": 2 degrees in 0.01 s, forward out and backward back";
  }
}

TEST(ClockSaw, QuietensTheAudioInItsChildren) {
  ObstacleWorld w;
  GameObject* o = w.app.CreateObject("Saw");
  GameObject* blade = w.app.CreateObject("Blade", o);
  auto* hum = blade->AddComponent<AudioSource>();
  o->AddComponent<circularka2>();
  EXPECT_FLOAT_EQ(hum->volume(), 0.3f);
}

}  // namespace
}  // namespace romp::game
