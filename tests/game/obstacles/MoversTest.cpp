#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "ObstacleTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/obstacles/Molot_1.h"
#include "game/obstacles/Plate_2Sides.h"
#include "game/obstacles/Plate_ForwardBack_1.h"
#include "game/obstacles/Plate_UpDown_1.h"

namespace romp::game {
namespace {

using test::ObstacleWorld;

Vector3 Local(Component& c, size_t child) {
  return c.gameObject().GetChild(child)->transform().localPosition();
}

// The three ping-pong plates: what each adds and how its coordinate reads.
struct PlateKind {
  const char* name;
  std::function<PingPongMover*(ObstacleWorld&)> make;
  std::function<float(PingPongMover&)> coordinate;
};
const PlateKind kPlates[] = {
    {"Plate_UpDown_1",
     [](ObstacleWorld& w) {
       return w.Obstacle<Plate_UpDown_1>({0, 0, 10});
     },
     [](PingPongMover& m) { return Local(m, 0).y; }},
    {"Plate_ForwardBack_1",
     [](ObstacleWorld& w) {
       return w.Obstacle<Plate_ForwardBack_1>({0, 0, 10});
     },
     [](PingPongMover& m) { return Local(m, 0).z; }},
    {"Plate_2Sides",
     [](ObstacleWorld& w) {
       return w.Obstacle<Plate_2Sides>({0, 0, 10}, 2);
     },
     [](PingPongMover& m) { return Local(m, 0).y; }},
};

// Speed 1 and travel 5, near the camera: up to 5, back to 0, up again. It turns once found
// past an end, a frame late.
TEST(PingPongPlates, ShuttleBetweenZeroAndTheirTravelOverOnePeriod) {
  struct Row {
    double at;
    float expected;
  };
  const Row table[] = {{1, 1},     {2.5, 2.5},    {4.9, 4.9}, {6, 4.03f},
                       {9, 1.03f}, {10.2, 0.14f}, {11, 0.93f}};
  for (const PlateKind& kind : kPlates) {
    SCOPED_TRACE(kind.name);
    ObstacleWorld w;
    PingPongMover* plate = kind.make(w);
    double now = 0;
    for (const Row& row : table) {
      w.Seconds(row.at - now);
      now = row.at;
      EXPECT_NEAR(kind.coordinate(*plate), row.expected, 0.05f) << "at " << row.at << " s";
    }
  }
}

TEST(PingPongPlates, TheTwoSidedPlateMirrorsItsSecondPlate) {
  ObstacleWorld w;
  auto* plate = w.Obstacle<Plate_2Sides>({0, 0, 10}, 2);
  for (int i = 0; i < 5; ++i) {
    w.Seconds(1.3);
    EXPECT_FLOAT_EQ(Local(*plate, 1).y, -Local(*plate, 0).y);
    EXPECT_FLOAT_EQ(Local(*plate, 0).x, 0);
    EXPECT_FLOAT_EQ(Local(*plate, 1).z, 0);
  }
}

// Just beyond 40 units from the camera a mover keeps its last pose; when the camera comes
// near it goes on from there, the way it was going.
TEST(DistanceGate, AnObstacleJustBeyondFortyKeepsItsLastPoseAndContinuesFromIt) {
  for (const PlateKind& kind : kPlates) {
    SCOPED_TRACE(kind.name);
    ObstacleWorld w({0, 0, 10});
    PingPongMover* plate = kind.make(w);
    w.Seconds(1.5);
    w.camera->transform().SetPosition({0, 0, 10 - 40.05f});
    w.Seconds(0.65);  // the next check comes within 0.6 s
    const float last = kind.coordinate(*plate);
    EXPECT_FALSE(plate->distNear);
    EXPECT_GT(last, 1.4f);
    EXPECT_LT(last, 2.2f);
    w.Seconds(3);
    EXPECT_FLOAT_EQ(kind.coordinate(*plate), last) << "frozen while far";
    w.camera->transform().SetPosition({0, 0, 10 - 39.9f});
    w.Seconds(1);
    const float moved = kind.coordinate(*plate) - last;
    EXPECT_GT(moved, 0.39f) << "it goes on upwards from where it stopped";
    EXPECT_LE(moved, 1.0f + 1e-3f);
  }
}

TEST(DistanceGate, ChecksAreSpreadOverDifferentFramesPerObstacle) {
  ObstacleWorld w({0, 0, 0});
  std::vector<Plate_UpDown_1*> plates;
  for (int i = 0; i < 24; ++i) plates.push_back(w.Obstacle<Plate_UpDown_1>({0, 0, 5}));
  std::set<float> periods;
  for (auto* p : plates) {
    EXPECT_GE(p->randTimer, DistanceGated::kShortestRecheck);
    EXPECT_LE(p->randTimer, DistanceGated::kLongestRecheck);
    periods.insert(p->randTimer);
  }
  EXPECT_GT(periods.size(), 12u) << "drawn per obstacle";
  w.Seconds(2);
  // The camera leaves: each plate notices at its own next check, not all in one frame.
  w.camera->transform().SetPosition({0, 0, 100});
  std::set<int> framesNoticed;
  std::vector<bool> noticed(plates.size(), false);
  for (int frame = 0; frame < 40; ++frame) {
    w.Frame();
    for (size_t i = 0; i < plates.size(); ++i)
      if (!noticed[i] && !plates[i]->distNear) {
        noticed[i] = true;
        framesNoticed.insert(frame);
      }
  }
  for (size_t i = 0; i < plates.size(); ++i) EXPECT_TRUE(noticed[i]) << "within 0.6 s";
  EXPECT_GT(framesNoticed.size(), 5u);
}

float SwingDegrees(const Molot_1& hammer) {
  const float x = hammer.gameObject().GetChild(0)->transform().localRotation().x;
  return 2 * std::asin(x) / Mathf::kDeg2Rad;
}

// From hanging (90 degrees) at 60 degrees a second after its delay: out to about 138.5, back
// through the bottom to about 41, and up again.
TEST(Hammer, SwingsBetweenItsTurningPointsAfterItsStartDelay) {
  struct Row {
    double at;  // seconds since the scene started
    float degrees;
  };
  // Each turn comes a frame after the turning point is passed.
  const Row table[] = {{0.55, 93}, {1.0, 120}, {1.3, 138}, {1.8, 109},
                       {2.5, 67},  {2.95, 41}, {3.3, 60},  {3.75, 87}};
  ObstacleWorld w;
  auto* hammer = w.Obstacle<Molot_1>({0, 0, 5});
  hammer->ojidanie = 0.5f;
  hammer->gameObject().GetChild(0)->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  double now = 0;
  for (const Row& row : table) {
    w.Seconds(row.at - now);
    now = row.at;
    EXPECT_NEAR(SwingDegrees(*hammer), row.degrees, 1.5f) << "at " << row.at << " s";
  }
}

TEST(Hammer, WithoutADelayDrawsOneBelowTwoSecondsEach) {
  ObstacleWorld w;
  std::set<float> delays;
  for (int i = 0; i < 30; ++i) {
    auto* hammer = w.Obstacle<Molot_1>();
    EXPECT_GE(hammer->ojidanie, 0);
    EXPECT_LT(hammer->ojidanie, Molot_1::kLongestDelay);
    delays.insert(hammer->ojidanie);
  }
  EXPECT_GT(delays.size(), 20u);
  auto* given = w.Obstacle<Molot_1>();
  EXPECT_GE(given->ojidanie, 0);
}

}  // namespace
}  // namespace romp::game
