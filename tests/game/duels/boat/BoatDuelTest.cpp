// The boat duel in the duels scene: strokes, turning, distance points and the obstacles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/boat/BoatController.h"
#include "game/duels/boat/BoatNames.h"
#include "game/duels/boat/OarStroke.h"
#include "game/duels/boat/SpawnBoatTraps.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

constexpr int kBoatBlock = 7;

// Brings the scene helpers in by inheritance, so tests call Frames, Seconds and Own directly. The
// four pointers are borrowed from the duel's boat: SetUp fills them after Start, and they hold
// only while the duel keeps that boat.
struct BoatDuel : ::testing::Test, test_duels::DuelBlockScene {
  GameObject* boatObject = nullptr;
  BoatController* boat = nullptr;
  Rigidbody* body = nullptr;
  OarStroke* oars = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kBoatBlock));
    ASSERT_TRUE(Start());
    boatObject = Own(boat::kBoatTemplate);
    ASSERT_NE(boatObject, nullptr) << "the duel gives the player a boat";
    boat = boatObject->GetComponent<BoatController>();
    body = boatObject->GetComponent<Rigidbody>();
    oars = boatObject->GetComponent<OarStroke>();
    ASSERT_TRUE(boat && body && oars);
    Frames(1);
  }

  // Heading in degrees from +z towards +x, between -180 and 180. Subtracting two headings gives
  // the turn only if the boat has not crossed the 180 seam between them.
  float Yaw() const {
    const Vector3 f = boatObject->transform().forward();
    return std::atan2(f.x, f.z) * 180 / 3.14159265f;
  }
  // Puts the boat `along` units down the channel from its start, at rest.
  void PlaceAt(float along) {
    // Measured from the boat's own startPos, not from its present place, so calls do not add up.
    // The velocity is cleared so that the frame run next scores the distance asked for and not one
    // the boat drifted to.
    boatObject->transform().SetPosition(boat->startPos + Vector3{0, 0, along});
    body->SetVelocity({});
    Frames(1);
  }
};

TEST_F(BoatDuel, TheBoatStartsOnTheLineWithTheCameraBehindIt) {
  EXPECT_NEAR(boatObject->transform().position().z, boat::kStartZ, 0.01f);
  const Vector3 cam = boat->cam->transform().position();
  EXPECT_NEAR(
      Vector3::Distance(cam, boatObject->transform().position() + BoatController::kCameraOffset), 0,
      0.05f);
  EXPECT_NEAR(boat->cam->transform().eulerAngles().x, 33.632f, 0.01f);
}

// Distance from the start, in order; the score after each.
TEST_F(BoatDuel, EveryFiveUnitsFurtherFromTheStartGiveFourPointsOnce) {
  struct Step {
    float along;
    int score;
  };
  // Each score is 4 times the number of whole fives in the furthest distance so far: 10.3 holds
  // two, giving 8, and 15.2 holds three, giving 12. Coming back to 2 takes nothing away, and -10.4
  // counts as 10.4, which has already been paid.
  const std::vector<Step> steps{
      {4.9f, 0},  {5.2f, 4},   {9.9f, 4}, {10.3f, 8}, {2, 8},  // back towards the start
      {10.4f, 8}, {-10.4f, 8},                                 // the same distance behind it
      {14, 8},    {15.2f, 12},
  };
  // The rows share one boat and one score, so their order is part of the test.
  for (const Step& s : steps) {
    PlaceAt(s.along);
    EXPECT_EQ(scores->score, s.score) << "at " << s.along;
  }
}

// The velocity right after a stroke: halved, then each component kept within 2.
TEST_F(BoatDuel, AStrokeHalvesTheSpeedThenClampsItOnlyAtTheStroke) {
  struct Case {
    Vector3 before, after;
  };
  // Halving comes before the limit: 6 becomes 3 and is cut to 2, while 3 becomes 1.5 and stays.
  // The limit works on each axis with its sign kept, so {-8, 0, 1} gives -4 cut to -2 in x and 0.5
  // in z.
  const std::vector<Case> cases{
      {{0, 0, 6}, {0, 0, 2}},
      {{0, 0, 3}, {0, 0, 1.5f}},
      {{-8, 0, 1}, {-2, 0, 0.5f}},
      {{3, 0, -5}, {1.5f, 0, -2}},
  };
  for (const Case& c : cases) {
    body->SetVelocity(c.before);
    boat->Stroke(BoatController::kLeft, "L");
    // Read before any frame runs, so the stroke's push has not yet reached the velocity.
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, c.after.x, 1e-4f);
    EXPECT_NEAR(v.z, c.after.z, 1e-4f);
  }
  body->SetVelocity({0, 0, 6});
  boat->Stroke(BoatController::kLeft, "L");
  Frames(1);
  // The stroke itself left 2 along z, so passing 3.5 one frame later means the push added more
  // than 1.5 on top of the limit.
  EXPECT_GT(body->velocity().z, 3.5f) << "the push of the stroke is not clamped";
  Frames(5);
  EXPECT_GT(body->velocity().z, 3) << "nor is the speed afterwards";
}

// Which way each control turns the boat and which oar it pulls.
TEST_F(BoatDuel, EachControlTurnsTheBoatItsOwnWay) {
  struct Case {
    const char* what;
    bool pc;
    void (*press)(Input&);
    // Serves twice: as the exact value expected in rotBoat, and as the sign that makes a turn to
    // either side positive in the last check.
    float turn;
    char side;
  };
  // Touch and mouse run opposite ways: a touch on the left half turns the boat right, while the
  // left button turns it left. A touch exactly at the middle, x 640, belongs to the right half.
  const std::vector<Case> cases{
      {"touch on the left half", false,
       [](Input& in) {
         in.FeedTouchDown(1, {100, 300});
       },
       BoatController::kRight, 'R'},
      {"touch on the right half", false,
       [](Input& in) {
         in.FeedTouchDown(1, {1100, 300});
       },
       BoatController::kLeft, 'L'},
      {"touch at the middle", false,
       [](Input& in) {
         in.FeedTouchDown(1, {640, 300});
       },
       BoatController::kLeft, 'L'},
      {"left mouse button", true, [](Input& in) { in.FeedMouseButton(0, true); },
       BoatController::kLeft, 'L'},
      {"right mouse button", true, [](Input& in) { in.FeedMouseButton(1, true); },
       BoatController::kRight, 'R'},
      {"A", true, [](Input& in) { in.FeedKey(KeyCode::A, true); }, BoatController::kLeft, 'L'},
      {"Right arrow", true, [](Input& in) { in.FeedKey(KeyCode::RightArrow, true); },
       BoatController::kRight, 'R'},
  };
  for (const Case& c : cases) {
    // Chosen anew for each row, because the touch rows are read with PC off and the mouse and key
    // rows with it on.
    boat->PC = c.pc;
    const float yaw = Yaw();
    Input& input = app->input();
    c.press(input);
    Frames(1);
    // Every control is released whichever one the row pressed, so no press runs on into the next
    // row.
    input.FeedTouchUp(1, {0, 0});
    input.FeedMouseButton(0, false);
    input.FeedMouseButton(1, false);
    input.FeedKey(KeyCode::A, false);
    input.FeedKey(KeyCode::RightArrow, false);
    Frames(10);
    EXPECT_EQ(boat->rotBoat, c.turn) << c.what;
    EXPECT_EQ(oars->lastStroke, c.side) << c.what;
    EXPECT_GT((Yaw() - yaw) * c.turn, 5) << c.what << " turns the boat towards its side";
    Seconds(1.5f);  // the turn has died away
  }
}

TEST_F(BoatDuel, OneStrokeTurnsTheBoatBySixtyTwoAndAHalfDegreesOverOneAndAQuarterSeconds) {
  const float yaw = Yaw();
  boat->Stroke(BoatController::kRight, "R");
  Seconds(0.625f);
  // 46.9 is three quarters of 62.5. A turning rate that falls evenly to zero gives this: with half
  // the time left, a quarter of the turn (0.5 squared) is still to come.
  EXPECT_NEAR(Yaw() - yaw, 46.9f, 1.5f) << "three quarters of the turn in the first half";
  // The extra 0.02 s carries the clock past 1.25 s despite frame rounding, so the multiplier has
  // reached 0.
  Seconds(0.625f + 0.02f);
  EXPECT_FLOAT_EQ(boat->mnojitel, 0);
  const float turned = Yaw() - yaw;
  EXPECT_NEAR(turned, 62.5f, 1.5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(Yaw() - yaw, turned) << "and no further";
}

TEST_F(BoatDuel, TheHostLaysObstaclesFromFortyFiveToAHundredAndTheyTurn) {
  auto* traps = app->scenes().FindObjectOfType<SpawnBoatTraps>();
  ASSERT_NE(traps, nullptr);
  std::vector<float> zs;
  std::vector<GameObject*> laid;
  // Room objects are taken to be the obstacles, which leaves out the player's boat. The count must
  // match trapsLaid, so any other room object would fail the test here.
  for (net::NetworkView* v : session->Views())
    if (v->isRoomObject()) {
      zs.push_back(v->transform().position().z);
      laid.push_back(&v->gameObject());
    }
  ASSERT_EQ(static_cast<int>(zs.size()), traps->trapsLaid);
  // Eight is the fewest that can fill the stretch: even with the widest gap of 7 they stand at 45,
  // 52 and so on up to 94, and the next would be at 101, past the end.
  ASSERT_GE(zs.size(), 8u);
  // The gaps below are taken between neighbours, and the order of the views says nothing about
  // their place in the channel.
  std::sort(zs.begin(), zs.end());
  EXPECT_FLOAT_EQ(zs.front(), SpawnBoatTraps::kFirstZ);
  EXPECT_LE(zs.back(), SpawnBoatTraps::kLastZ);
  for (size_t i = 1; i < zs.size(); ++i) {
    EXPECT_GE(zs[i] - zs[i - 1], 3 - 1e-3f);
    EXPECT_LE(zs[i] - zs[i - 1], 7 + 1e-3f);
  }
  const Vector3 facing = laid.front()->transform().forward();
  Seconds(0.5f);
  // 50 degrees in half a second is a rate of 100 degrees per second. The angle has no sign, so
  // either direction of turning passes.
  EXPECT_NEAR(Vector3::Angle(facing, laid.front()->transform().forward()), 50, 1);

  block->SetActive(false);
  Frames(1);
  EXPECT_TRUE(session->Views().empty()) << "the obstacles and the boat go with the duel";
}

}  // namespace
}  // namespace romp::game
