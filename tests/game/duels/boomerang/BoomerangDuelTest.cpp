// The boomerang duel in the duels scene: throwing, striking tentacles and the host's spawner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BumerangController.h"
#include "game/duels/boomerang/BumerangShoot.h"
#include "game/duels/boomerang/BummerangDeleteTintakle.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "game/duels/boomerang/TintaklesSpawn.h"
#include "present/anim/Animator.h"
#include "present/render/Camera.h"

namespace romp::game {
namespace {

constexpr int kBoomerangBlock = 5;
// Where the target sits above a risen tentacle's root.
constexpr float kTargetHeight = 2.55f;

struct BoomerangDuel : ::testing::Test, test_duels::DuelBlockScene {
  BumerangShoot* shoot = nullptr;
  TintaklesSpawn* spawner = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kBoomerangBlock));
    spawner = app->scenes().FindObjectOfType<TintaklesSpawn>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(Start());
    GameObject* thrown = Own(boomerang::kBoomerangTemplate);
    ASSERT_NE(thrown, nullptr) << "the duel gives the player a boomerang";
    shoot = thrown->GetComponent<BumerangShoot>();
    ASSERT_NE(shoot, nullptr);
    ASSERT_TRUE(shoot->InHand());
  }

  // The host's spawner holds still: the test lays its own tentacles.
  void QuietSpawner() { spawner->SetEnabled(false); }

  // A left click held for one frame.
  void Click(Vector2 at) {
    app->input().FeedMousePosition(at);
    app->input().FeedMouseButton(0, true);
    app->Frame(test_duels::kStep);
    app->input().FeedMouseButton(0, false);
    app->Frame(test_duels::kStep);
  }
  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 p = Camera::main(*app)->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  Vector3 Hand() const { return shoot->bumerangStartPos->transform().position(); }

  // A tentacle the way the host raises it, held where it is, its target at `target` once risen.
  TintakleControl* StandingTentacle(const Vector3& target) {
    GameObject* t =
        session->Instantiate(boomerang::kTentacleTemplate, target - Vector3{0, kTargetHeight, 0},
                             Quaternion::Identity(), net::Value(), true);
    EXPECT_NE(t, nullptr);
    auto* control = t ? t->GetComponent<TintakleControl>() : nullptr;
    if (control) control->speed = 0;
    return control;
  }
  GameObject* TargetOf(TintakleControl* t) const { return &t->target->gameObject(); }
  bool Down(TintakleControl* t) const { return t->animator->GetBool("down"); }

  // Throws and waits until the boomerang is back in the hand.
  void ThrowAndCatch(Vector2 at) {
    Click(at);
    for (int i = 0; i < 400 && !(shoot->state == BumerangShoot::kResting && shoot->InHand()); ++i)
      Frames(1);
  }
};

TEST_F(BoomerangDuel, TheOwnerCameraStandsBehindTheThrower) {
  GameObject* thrower = Own(boomerang::kCharacterTemplate);
  ASSERT_NE(thrower, nullptr);
  const Vector3 cam = Camera::main(*app)->transform().position();
  const Vector3 expected = thrower->transform().position() + BumerangController::kCameraOffset;
  EXPECT_NEAR(Vector3::Distance(cam, expected), 0, 1e-3f);
}

// Taps that must leave the boomerang in the hand, or leave a flight as it is.
TEST_F(BoomerangDuel, TapsThatMustNotThrowAreIgnored) {
  QuietSpawner();
  Frames(30);  // the tentacles' rise and the camera are settled
  GameObject* camera = &Camera::main(*app)->gameObject();
  const Quaternion view = camera->transform().rotation();

  // Straight up into the sky there is nothing to hit.
  camera->transform().SetRotation(Quaternion::Euler(-80, 0, 0));
  Click({640, 360});
  EXPECT_EQ(shoot->state, BumerangShoot::kResting) << "a tap on nothing does nothing";
  EXPECT_TRUE(shoot->InHand());
  EXPECT_TRUE(shoot->targets.empty());

  camera->transform().SetRotation(view);
  Click({640, 300});
  ASSERT_EQ(shoot->state, BumerangShoot::kFlying);
  const Vector3 firstTarget = shoot->endPos;
  Frames(5);
  Click({200, 200});
  EXPECT_EQ(shoot->state, BumerangShoot::kFlying) << "a tap while it is out is ignored";
  EXPECT_EQ(shoot->endPos, firstTarget);
  for (int i = 0; i < 400 && shoot->state == BumerangShoot::kFlying; ++i) Frames(1);
  Click({200, 200});
  EXPECT_EQ(shoot->endPos, firstTarget) << "nor while it is on its way back";
}

// The boomerang's path from the hand to a point on the cliff passes both targets: both are
// struck on the way, 5 points each, though it stays near each for several frames.
TEST_F(BoomerangDuel, OneThrowStrikesEveryTentacleOnItsPathOnce) {
  QuietSpawner();
  const Vector3 hand = Hand();
  const Vector3 aim{hand.x + 0.6f, 1.2f, 24 - 0.5f};  // the cliff's face
  ObjectRef<TintakleControl> nearer = StandingTentacle(Vector3::Lerp(hand, aim, 0.3f));
  ObjectRef<TintakleControl> farther = StandingTentacle(Vector3::Lerp(hand, aim, 0.45f));
  ASSERT_TRUE(nearer && farther);
  Frames(40);  // risen
  const int before = scores->score;

  Click(ScreenOf(aim));
  ASSERT_EQ(shoot->state, BumerangShoot::kFlying);
  EXPECT_GT(shoot->endPos.z, TargetOf(farther.Get())->transform().position().z)
      << "the throw goes past both";
  for (int i = 0; i < 300 && !(nearer->stop && farther->stop); ++i) Frames(1);
  Frames(10);  // well past the farther one
  EXPECT_EQ(scores->score, before + 2 * BumerangShoot::kPointsPerTentacle);
  for (TintakleControl* t : {nearer.Get(), farther.Get()}) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsMine1 && t->stop && Down(t));
    EXPECT_EQ(TargetOf(t)->tag(), Tags::kUntagged);
  }
  ThrowAndCatch({0, 0});  // the way back, and a click on the jetty that throws nothing new
  EXPECT_EQ(scores->score, before + 2 * BumerangShoot::kPointsPerTentacle);
  EXPECT_FALSE(nearer || farther) << "the host removes them once they have fallen";
}

TEST_F(BoomerangDuel, TheThrowRaisesTheArmUntilTheBoomerangIsNearTheHandAgain) {
  QuietSpawner();
  auto* thrower = Own(boomerang::kCharacterTemplate)->GetComponent<BumerangController>();
  Click({640, 300});
  EXPECT_TRUE(thrower->animator->GetBool("throw"));
  bool loweredFar = false;
  while (shoot->state == BumerangShoot::kFlying) Frames(1);
  for (int i = 0; i < 400 && !shoot->InHand(); ++i) {
    const float away = Vector3::Distance(shoot->transform().position(), Hand());
    if (!thrower->animator->GetBool("throw") && away >= BumerangShoot::kLowerArmRadius)
      loweredFar = true;
    Frames(1);
  }
  EXPECT_FALSE(loweredFar) << "the arm stays up while the boomerang is 2 or more away";
  EXPECT_FALSE(thrower->animator->GetBool("throw"));
}

// The strikes other clients send: only [true, a tentacle's view id] fells a tentacle; the rest
// are dropped and counted.
TEST_F(BoomerangDuel, OnlyAStrikeThatNamesATentacleFellsIt) {
  QuietSpawner();
  spawner->SetEnabled(true);  // it hears the strikes; nothing spawns before 3 s
  TintakleControl* tentacle = StandingTentacle({0, 1.5f, 8});
  Frames(2);
  const auto id = static_cast<int32_t>(tentacle->view->viewId());
  const auto boomerangId = static_cast<int32_t>(shoot->svyazView->viewId());
  struct Case {
    const char* what;
    net::Value payload;
    bool fells;
  };
  const std::vector<Case> cases{
      {"the boomerang's id", net::Value(net::ValueArray{net::Value(true), net::Value(boomerangId)}),
       false},
      {"no such view", net::Value(net::ValueArray{net::Value(true), net::Value(int32_t{9999})}),
       false},
      {"not struck", net::Value(net::ValueArray{net::Value(false), net::Value(id)}), false},
      {"id as text", net::Value(net::ValueArray{net::Value(true), net::Value("1")}), false},
      {"one item", net::Value(net::ValueArray{net::Value(true)}), false},
      {"not an array", net::Value(id), false},
      {"the tentacle", net::Value(net::ValueArray{net::Value(true), net::Value(id)}), true},
  };
  int dropped = 0;
  for (const Case& c : cases) {
    for (TintakleControl* t : app->scenes().FindObjectsOfType<TintakleControl>())
      t->OnEvent(EventCodes::kTentacleAnimation, c.payload, 2);
    spawner->OnEvent(EventCodes::kTentacleAnimation, c.payload, 2);
    if (!c.fells) ++dropped;
    EXPECT_EQ(tentacle->stop, c.fells) << c.what;
    EXPECT_EQ(spawner->ignoredStrikes, dropped) << c.what;
  }
  EXPECT_FALSE(tentacle->IsMine1) << "struck by another client";
  EXPECT_EQ(TargetOf(tentacle)->tag(), Tags::kScore);
}

TEST_F(BoomerangDuel, TheHostRemovesAFelledTentacleOnceItsFallIsOver) {
  QuietSpawner();
  TintakleControl* tentacle = StandingTentacle({0, 1.5f, 8});
  Frames(30);
  tentacle->SendAnimState();
  Seconds(boomerang::kTentacleFallSeconds * 0.5f);
  EXPECT_EQ(RoomObjects(boomerang::kTentacleTemplate), 1) << "still falling";
  Seconds(boomerang::kTentacleFallSeconds);
  EXPECT_EQ(RoomObjects(boomerang::kTentacleTemplate), 0);
}

// ---- the host's spawner ----

std::vector<TintakleControl*> Tentacles(App& app) {
  return app.scenes().FindObjectsOfType<TintakleControl>();
}

// Strikes every standing target the way a boomerang does.
int StrikeAll(App& app) {
  int struck = 0;
  for (GameObject* target : app.scenes().FindGameObjectsWithTag(Tags::kScore)) {
    target->GetComponent<BummerangDeleteTintakle>()->HitToTarget();
    target->SetTag(Tags::kUntagged);
    ++struck;
  }
  return struck;
}

TEST_F(BoomerangDuel, ThreeUnstruckTentaclesHoldTheSpawnsAndTheWall) {
  GameObject* wall = spawner->wall.Get();
  for (int i = 0; i < 3000 && Tentacles(*app).size() < 3; ++i) Frames(1);
  ASSERT_EQ(Tentacles(*app).size(), 3u);
  // The next spawn try finds three standing.
  for (int i = 0; i < 500 && spawner->wallGo; ++i) Frames(1);
  ASSERT_FALSE(spawner->wallGo);
  const float wallZ = wall->transform().position().z;
  const float wallTime = spawner->timeWall;
  Seconds(10);
  EXPECT_EQ(Tentacles(*app).size(), 3u) << "no more spawn";
  EXPECT_FLOAT_EQ(wall->transform().position().z, wallZ) << "the wall stands still";
  EXPECT_FLOAT_EQ(spawner->timeWall, wallTime);

  StrikeAll(*app);
  Seconds(6);
  EXPECT_TRUE(spawner->wallGo) << "spawning goes on once they are struck";
  EXPECT_GT(wall->transform().position().z, wallZ);
}

TEST_F(BoomerangDuel, AfterThirtySecondsOfWallTheSpawnsComeFastestOverTheWidestStretch) {
  // The wall starts at once; striking every tentacle as it rises keeps it going.
  const float startZ = spawner->wall->transform().position().z;
  for (int i = 0; i < 2000 && spawner->timeWall < 30; ++i) {
    Frames(1);
    StrikeAll(*app);
  }
  ASSERT_GE(spawner->timeWall, 30.0f);
  EXPECT_FLOAT_EQ(spawner->multiplierX, TintaklesSpawn::kMaxMultiplier);
  EXPECT_NEAR(spawner->wall->transform().position().z - startZ, spawner->timeWall / 10, 0.01f);

  // The next spawns: every 1 to 1.7 seconds, anywhere in the widest stretch.
  std::vector<float> intervals;
  std::vector<Vector3> places;
  float previous = spawner->nextSpawn;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    StrikeAll(*app);
    if (spawner->nextSpawn > previous) {
      intervals.push_back(spawner->nextSpawn);
      places.push_back(spawner->spawnPosTintakles);
    }
    previous = spawner->nextSpawn;
  }
  ASSERT_GE(intervals.size(), 4u);
  for (float s : intervals) {
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 1.7f);
  }
  for (const Vector3& p : places) {
    EXPECT_GE(p.x, -4.56f - 1);
    EXPECT_LE(p.x, 1 + 2.66f);
    EXPECT_GE(p.y, -2.6f + 1);
    EXPECT_LE(p.y, -0.1f + 1);
  }
}

}  // namespace
}  // namespace romp::game
