#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/levels/BetController.h"
#include "game/levels/run/RunCourse.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SpawnPlayers1.h"
#include "net/sync/NetworkSession.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "present/anim/Animator.h"

namespace romp::game {
namespace {

// The obstacle run as the party runner meets it: it runs along +z from a start row at a fixed
// x inside the spawner's range, its wall rays stop at untagged colliders, "trap" kills.
class RunCourseScene : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.echoLog = false;
    app_ = std::make_unique<App>(config_);
    RegisterGameScenes(*app_);
    ASSERT_TRUE(app_->scenes().LoadScene(Scenes::SceneOfMode(Modes::kRun)));
    PhysicsWorld::Of(*app_).SyncTransforms();
    spawner_ = app_->scenes().FindObjectOfType<SpawnPlayers1>();
    ASSERT_NE(spawner_, nullptr);
    spawns_ = app_->scenes().Find("Spawns");
    ASSERT_NE(spawns_, nullptr);
  }

  App& app() { return *app_; }
  PhysicsWorld& physics() { return PhysicsWorld::Of(*app_); }
  // Solid colliders and "trap" colliders a runner at (x, feet y, z) meets running `length`
  // along +z, at the heights of its wall rays (its centre 0.5 above the feet, and 0.33 and
  // 0.45 below and above that).
  struct Met {
    std::vector<std::string> blockers;
    std::vector<std::string> traps;
  };
  Met RunLane(float x, float feetY, float z, float length) {
    Met met;
    for (float rise : {0.05f, 0.17f, 0.5f, 0.83f, 0.95f}) {
      for (const RaycastHit& hit : physics().RaycastAll({x, feetY + rise, z}, {0, 0, 1}, length)) {
        GameObject& o = hit.collider->gameObject();
        if (o.CompareTag(Tags::kTrap))
          met.traps.push_back(o.name());
        else if (!hit.collider->isTrigger() && !o.CompareTag(Tags::kScore))
          met.blockers.push_back(o.name());
      }
    }
    return met;
  }

  AppConfig config_;
  std::unique_ptr<App> app_;
  SpawnPlayers1* spawner_ = nullptr;
  GameObject* spawns_ = nullptr;
};

TEST_F(RunCourseScene, EveryBetHasAStartRowOnTheGroundAndTheSpawnerUsesThem) {
  ASSERT_GE(spawns_->childCount(), 20u) << "the room's Bet is 0 to 19";
  ASSERT_EQ(spawner_->spawns1.size(), spawns_->childCount());
  float lastZ = -1e9f;
  for (size_t i = 0; i < spawns_->childCount(); ++i) {
    GameObject* row = spawns_->GetChild(i);
    EXPECT_EQ(spawner_->spawns1[i].Get(), row) << "row " << i << " in the spawner's order";
    Vector3 p = row->transform().position();
    EXPECT_GT(p.z, lastZ) << "rows go along the course";
    lastZ = p.z;
    // A runner put there (at any lane) stands on ground, not over a gap or a trap.
    for (float x : {spawner_->minX, spawner_->maxX}) {
      RaycastHit hit;
      ASSERT_TRUE(physics().Raycast({x, p.y, p.z + spawner_->maxZ}, {0, -1, 0}, hit, 1.0f))
          << "row " << i << " x " << x;
      EXPECT_TRUE(hit.collider->gameObject().CompareTag("Untagged"))
          << hit.collider->gameObject().name();
      EXPECT_FALSE(hit.collider->isTrigger());
    }
  }
  // Runners start inside the course's width.
  EXPECT_GE(spawner_->minX, -RunCourse::kWidth * 0.5f);
  EXPECT_LE(spawner_->maxX, RunCourse::kWidth * 0.5f);
  EXPECT_LT(spawner_->minX, spawner_->maxX);
}

TEST_F(RunCourseScene, EveryLaneMeetsABlockerAndATrapInTheFirstSection) {
  const float firstRowZ = spawns_->GetChild(spawns_->childCount() - 1)->transform().position().z;
  const float feet = spawns_->GetChild(0)->transform().position().y - 0.2f;
  for (float x : {spawner_->minX, 0.5f * (spawner_->minX + spawner_->maxX), spawner_->maxX}) {
    SCOPED_TRACE("lane x " + std::to_string(x));
    Met met = RunLane(x, feet, firstRowZ, 150);
    EXPECT_FALSE(met.blockers.empty()) << "nothing to jump in the first 150 units";
    EXPECT_FALSE(met.traps.empty()) << "nothing that kills in the first 150 units";
  }
}

TEST_F(RunCourseScene, TheCourseFillsTheLevelAndEndsAtAWallWithoutAnEndTrigger) {
  GameObject* finish = app().scenes().Find("FinishWall");
  ASSERT_NE(finish, nullptr);
  const float startZ = spawns_->GetChild(spawns_->childCount() - 1)->transform().position().z;
  // 300 s at about 9.4 units/s less stops, jumps, water and deaths.
  EXPECT_GT(finish->transform().position().z - startZ, 1800);
  EXPECT_TRUE(app().scenes().FindGameObjectsWithTag("end").empty())
      << "the run ends by its clock, not by a kill line";
  // The course and the level's frame (the HUD's plates, headings and finish banner included).
  EXPECT_LT(app().scenes().objectCount(), 850u);
}

TEST_F(RunCourseScene, CheckpointsComeInCourseOrderAndRaiseTheirFlagOnThePartyTrigger) {
  GameObject* saves = app().scenes().Find("Saves");
  ASSERT_NE(saves, nullptr);
  ASSERT_GE(saves->childCount(), 10u);
  float lastZ = spawns_->GetChild(0)->transform().position().z;
  for (size_t i = 0; i < saves->childCount(); ++i) {
    GameObject* flag = saves->GetChild(i);
    SCOPED_TRACE(flag->name());
    EXPECT_TRUE(flag->CompareTag(Tags::kSave));
    auto* trigger = flag->GetComponent<Collider>();
    ASSERT_TRUE(trigger && trigger->isTrigger());
    const float z = flag->transform().position().z;
    EXPECT_GT(z, lastZ);
    EXPECT_LT(z - lastZ, 220) << "a death costs at most a stretch of the course";
    lastZ = z;
    // The runner finds a flag's number by its name among its siblings.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(saves->GetChild(j)->name(), flag->name());
    ASSERT_GT(flag->childCount(), 0u);
    auto* cloth = flag->GetChild(0)->GetComponent<Animator>();
    ASSERT_NE(cloth, nullptr);
    cloth->SetTrigger(CourseKit::kFlagAnimation);
    cloth->Step(0.1f);
    EXPECT_EQ(cloth->GetCurrentAnimatorStateInfo().name, "Raised");
  }
  EXPECT_EQ(app().log().ErrorCount(), 0u);
}

TEST_F(RunCourseScene, HeavyPiecesLieInTheWindowTheRunnerSwitchesOnAtTheStart) {
  std::vector<GameObject*> heavy = app().scenes().FindGameObjectsWithTag(Tags::kDistanceDisable);
  ASSERT_FALSE(heavy.empty());
  // The party runner switches them once: on from 20 behind to 570 ahead of its start row.
  const float first = spawns_->GetChild(0)->transform().position().z;
  const float last = spawns_->GetChild(spawns_->childCount() - 1)->transform().position().z;
  for (GameObject* o : heavy) {
    const float z = o->transform().position().z;
    EXPECT_GT(z - last, -20) << o->name();
    EXPECT_LT(z - first, RunCourse::kHeavyWindow) << o->name();
  }
}

// The real party runner on the course, alone in an offline room whose "Bet" picks the last
// start row (the one nearest the first section).
struct RunnerOnTheCourse {
  static constexpr double kStep = 0.02;  // one frame = one physics step
  App app{test::QuietApp("run-course")};
  net::NetworkSession* session = nullptr;
  BetController* runner = nullptr;
  PlayerStates_1* states = nullptr;

  RunnerOnTheCourse() {
    RegisterGameScenes(app);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kRun})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})},
                                 {RoomKeys::kBet, net::Value(int32_t{19})}};
    session->client().CreateRoom("OfflineRun", options);
    app.Frame(kStep);
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(Modes::kRun)));
    Seconds(0.7);  // the spawner creates the runner half a second in
    runner = app.scenes().FindObjectOfType<BetController>();
    if (!runner) return;
    states = runner->GetComponent<PlayerStates_1>();
    // The countdown and the tap are not under test: the runner plays from now on.
    states->SetEnabled(false);
    states->statePers = 1;
    runner->PCcontrol = true;
  }
  void Seconds(double s) {
    for (double t = 0; t < s; t += kStep) app.Frame(kStep);
  }
  float Z() const { return runner->transform().position().z; }
  void Jump() {
    app.input().FeedMouseButton(1, true);
    app.Frame(kStep);
    app.input().FeedMouseButton(1, false);
  }
};

TEST(RunCourseRunner, StopsAtTheFirstHurdleClearsItWithAJumpAndDiesOnTheSpikesAfter) {
  RunnerOnTheCourse run;
  ASSERT_NE(run.runner, nullptr);
  ASSERT_NE(run.states, nullptr);
  GameObject* spawns = run.app.scenes().Find("Spawns");
  ASSERT_NE(spawns, nullptr);
  const float rowZ = spawns->GetChild(19)->transform().position().z;
  EXPECT_NEAR(run.Z(), rowZ, 1.5f) << "spawned at the room's start row";

  // Left running, it comes to the first blocker and stays there, alive.
  run.Seconds(3);
  const float stopped = run.Z();
  EXPECT_GT(stopped, rowZ + 3) << "it runs";
  run.Seconds(1);
  EXPECT_NEAR(run.Z(), stopped, 0.05f) << "a blocker holds it";
  EXPECT_EQ(run.states->statePers, 1);

  // One jump takes it over; the spikes a few units on kill it when it does not jump again.
  run.Jump();
  run.Seconds(2);
  EXPECT_GT(run.Z(), stopped + 1);
  EXPECT_EQ(run.states->statePers, 2) << "the spikes after the hurdle kill";
}

}  // namespace
}  // namespace romp::game
