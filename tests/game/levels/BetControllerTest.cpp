#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/NetworkKeys.h"
#include "game/GameScenes.h"
#include "game/levels/BetControllerTestSupport.h"
#include "game/levels/CameraControl.h"
#include "game/levels/LevelControlShell.h"
#include "game/levels/jump/JumpZombieController.h"

namespace romp::game {
namespace {

using test_run::kFriction;
using test_run::kRunVelocity;
using test_run::RunCourse;
using test_run::VariantOf;

template <class Runner>
class RaceRunnerTest : public ::testing::Test {};
using Variants = ::testing::Types<BetController, BetControllerFull>;
TYPED_TEST_SUITE(RaceRunnerTest, Variants);

TYPED_TEST(RaceRunnerTest, JumpsTwiceThenNotUntilItLandsAndAJumpIsAboutTwoUnitsHigh) {
  RunCourse<TypeParam> course;
  ASSERT_NE(course.runner, nullptr);
  course.HoldStop(true);  // the party runner stands; the course runner has no buttons held
  course.Settle();
  ASSERT_TRUE(course.Grounded());

  const int jumpSounds = course.Plays("jump");
  course.RightClick();
  EXPECT_EQ(course.runner->jumps, 1);
  EXPECT_TRUE(course.anim->GetBool("jump"));
  ASSERT_NE(course.runner->jetFire.Get(), nullptr);
  EXPECT_TRUE(course.runner->jetFire->isEmitting());
  EXPECT_EQ(course.Plays("jump"), jumpSounds + 1);

  // The peak of a single jump: the template's mass makes it about 1.5 to 2 units.
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    course.Frame();
    peak = std::max(peak, course.pers->transform().position().y);
    if (course.body->velocity().y < 0) break;
  }
  EXPECT_GT(peak, 1.5f);
  EXPECT_LT(peak, 2.0f);

  course.RightClick();  // the second jump, while falling
  EXPECT_EQ(course.runner->jumps, 0);
  course.Frame();
  EXPECT_GT(course.body->velocity().y, 5) << "the second jump starts from zero vertical speed";
  course.Frames(5);
  course.RightClick();  // none left
  EXPECT_EQ(course.runner->jumps, 0);
  EXPECT_EQ(course.Plays("jump"), jumpSounds + 2);

  for (int i = 0; i < 150 && !course.Grounded(); ++i) course.Frame();
  EXPECT_TRUE(course.Grounded()) << "landing on the floor brings both jumps back";
  EXPECT_FALSE(course.anim->GetBool("jump"));
  EXPECT_LT(course.pers->transform().position().y, 0.05f);
}

// The runner sets the race's gravity; the scene after the race (the hub, loaded through the
// build list as the game does) plays with the default one again.
TYPED_TEST(RaceRunnerTest, TheRaceGravityEndsWithTheRaceScene) {
  RunCourse<TypeParam> course;
  const PhysicsWorld& world = PhysicsWorld::Of(course.app);
  ASSERT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity);
  course.Settle();
  EXPECT_FLOAT_EQ(world.gravity().y, -30);
  RegisterGameScenes(course.app);
  ASSERT_TRUE(course.app.scenes().LoadScene(Scenes::kHub));
  course.Frames(5);
  EXPECT_EQ(world.gravity(), PhysicsWorld::kDefaultGravity) << "the hub keeps its own";
}

// The landing contact restores the jumps only when nothing solid is just overhead: the ceiling
// ray is 0.5 long on the party level and 0.52 on the course.
TYPED_TEST(RaceRunnerTest, AContactUnderALowCeilingKeepsTheJumpsAtZero) {
  struct Case {
    const char* what;
    float ceilingAboveOrigin;  // bottom of the ceiling over the ray origin; 0: no ceiling
  };
  const Case cases[] = {
      {"no ceiling", 0},
      {"ceiling just over the head", 0.485f},
      {"ceiling between the two ray lengths", 0.51f},
      {"ceiling beyond both rays", 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCourse<TypeParam> course;
    ASSERT_NE(course.runner, nullptr);
    if (c.ceilingAboveOrigin > 0) {
      const float bottom = course.Origin().y + c.ceilingAboveOrigin;
      course.Box("Ceiling", {0, bottom + 0.5f, 0}, {4, 1, 4});
    }
    // Out of jumps (as after a double jump) when the runner touches the floor.
    course.runner->jumps = 0;
    course.runner->slimeGo = false;
    course.HoldStop(true);
    course.Settle();
    const bool ceilingInReach =
        c.ceilingAboveOrigin > 0 && c.ceilingAboveOrigin < VariantOf<TypeParam>::kCeilingRay;
    EXPECT_EQ(course.runner->jumps, ceilingInReach ? 0 : 2);
  }
}

// One physics step of the runner in front of an obstacle 0.02 beyond its capsule (within the
// 0.25 wall rays, not touching it).
TYPED_TEST(RaceRunnerTest, WallRaysStopAtUntaggedWallsButNotAtTrapsOrScoreGates) {
  struct Case {
    const char* what;
    const char* tag;
    bool trigger;
    float bottom, top;  // the obstacle's height range above the feet
    float gap;          // from the ray origin to the obstacle's face
    bool stops;
  };
  const Case cases[] = {
      {"untagged wall", "Untagged", false, 0, 2, 0.22f, true},
      {"knee-high block (lower ray)", "Untagged", false, 0, 0.3f, 0.22f, true},
      {"block over the head (upper ray)", "Untagged", false, 0.75f, 2, 0.22f, true},
      {"solid trap", "trap", false, 0, 2, 0.22f, false},
      {"score gate", "score", true, 0, 2, 0.22f, false},
      {"solid score-tagged block", "score", false, 0, 2, 0.22f, false},
      {"untagged trigger (water)", "Untagged", true, 0, 2, 0.22f, false},
      {"wall beyond the rays", "Untagged", false, 0, 2, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCourse<TypeParam> course;
    ASSERT_NE(course.runner, nullptr);
    course.Settle();  // the party runner runs, the course runner stands
    const float front = course.Origin().z + c.gap;
    const float height = c.top - c.bottom;
    course.Box("Obstacle", {0, c.bottom + height / 2, front + 0.5f}, {4, height, 1}, c.tag,
               c.trigger);
    PhysicsWorld::Of(course.app).SyncTransforms();
    course.buttons->vector1 = 1;  // the course runner's forward button
    course.runner->Go();
    EXPECT_FLOAT_EQ(course.body->velocity().z, c.stops ? 0 : kRunVelocity);
  }
}

TYPED_TEST(RaceRunnerTest, WaterSlowsTheRunToFiveAndLeavingItRestoresTen) {
  RunCourse<TypeParam> course;
  ASSERT_NE(course.runner, nullptr);
  course.Box("Water", {0, 0.5f, 3}, {4, 2, 2}, "water", true);
  course.HoldStop(true);
  course.Settle();
  course.HoldStop(false);
  auto z = [&] { return course.pers->transform().position().z; };
  for (int i = 0; i < 200 && z() < 2.2f; ++i) {
    course.buttons->vector1 = 1;  // held forward (the clicker's own input is not fed here)
    course.Frame();
  }
  EXPECT_FLOAT_EQ(course.runner->speed, 5);
  course.buttons->vector1 = 1;
  course.Frame();
  EXPECT_NEAR(course.body->velocity().z, kRunVelocity / 2, kFriction);
  for (int i = 0; i < 200 && z() < 4.6f; ++i) {
    course.buttons->vector1 = 1;
    course.Frame();
  }
  EXPECT_FLOAT_EQ(course.runner->speed, 10);
}

TYPED_TEST(RaceRunnerTest, LeavingSlimeInTheAirKeepsTheSlideUntilTheLanding) {
  RunCourse<TypeParam> course;
  ASSERT_NE(course.runner, nullptr);
  GameObject* slime = course.Box("Slime", {0, 0.5f, 0}, {4, 2, 10}, "slime", true);
  course.HoldStop(true);  // the party player holds; the course player holds no button
  course.Settle();
  EXPECT_TRUE(course.runner->slimeSlide);
  EXPECT_TRUE(course.runner->slimeGo);
  EXPECT_TRUE(course.anim->GetBool("slide"));

  course.RightClick();
  course.Frames(2);
  slime->SetActive(false);  // out of the slime while in the air
  course.Frame();
  EXPECT_FALSE(course.runner->slimeSlide);
  EXPECT_FALSE(course.Grounded());
  EXPECT_TRUE(course.runner->slimeGo);
  EXPECT_TRUE(course.anim->GetBool("slide"));
  EXPECT_NEAR(course.body->velocity().z, kRunVelocity, kFriction)
      << "the slide carries on in the air";

  for (int i = 0; i < 150 && !course.Grounded(); ++i) course.Frame();
  ASSERT_TRUE(course.Grounded());
  course.Frames(2);
  EXPECT_FALSE(course.runner->slimeGo);
  EXPECT_FALSE(course.anim->GetBool("slide"));
  EXPECT_NEAR(course.body->velocity().z, 0, kFriction) << "held again once the slide ended";
}

TYPED_TEST(RaceRunnerTest, TheShellsRevivalPutsTheRunnerBackAtItsStart) {
  RunCourse<TypeParam> course;
  ASSERT_NE(course.runner, nullptr);
  course.Settle();
  const Vector3 start = course.runner->startPos;
  course.pers->transform().SetPosition({0, 3, 12});
  course.body->SetVelocity({0, 4, 9});
  auto* shell = course.pers->template GetComponent<LevelControlShell>();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->ControllerOf(6), course.runner);
  shell->ResetPosition();
  EXPECT_EQ(course.pers->transform().position(), start);
  EXPECT_EQ(course.body->velocity(), Vector3::Zero());
  EXPECT_TRUE(course.anim->GetBool("idle"));
}

TYPED_TEST(RaceRunnerTest, ARunnerOutOfPlayDoesNotMove) {
  RunCourse<TypeParam> course;
  ASSERT_NE(course.runner, nullptr);
  course.states->statePers = 3;  // waiting for the tap
  course.buttons->vector1 = 1;
  course.Frames(20);
  EXPECT_NEAR(course.pers->transform().position().z, 0, 0.01f);
  course.RightClick();
  EXPECT_EQ(course.runner->jumps, 2);
}

TYPED_TEST(RaceRunnerTest, AHeightTriggerSetsTheRaceCameraHeight) {
  RunCourse<TypeParam> course;
  course.HoldStop(true);
  course.Settle();
  auto* camera = course.pers->template GetComponent<CameraControl>();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(course.runner->_cameraControl_1.Get(), camera);
  course.Box("Height", {0, 0.75f, course.pers->transform().position().z}, {2, 2, 2}, "Height",
             true);
  course.Frames(2);
  EXPECT_FLOAT_EQ(camera->betheightcam, 0.75f);
}

// Another player's copy: moved by its owner's stream, only animated here.
TYPED_TEST(RaceRunnerTest, ACopyOfAnotherPlayerHasNoPhysicsAndIsAnimatedFromItsMotion) {
  RunCourse<TypeParam> course;
  GameObject* copy = course.app.Instantiate(VariantOf<TypeParam>::kTemplate, {2, 0, 0});
  ASSERT_NE(copy, nullptr);
  // As the session binds a copy made for another player (number 99).
  copy->GetComponent<net::NetworkView>()->Bind(*course.session, 4242, 99,
                                               VariantOf<TypeParam>::kTemplate, {});
  course.Settle();
  auto* runner = copy->GetComponent<TypeParam>();
  auto* body = copy->GetComponent<Rigidbody>();
  auto* anim = copy->GetComponent<Animator>();
  ASSERT_FALSE(runner->IsOwner());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::None);
  EXPECT_FALSE(copy->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FLOAT_EQ(copy->GetComponent<AudioSource>()->volume(), 0.4f);
  EXPECT_TRUE(anim->GetBool("idle")) << "standing";

  // The stream moves it forward and up.
  for (int i = 1; i <= 5; ++i) {
    copy->transform().SetPosition({2, 0.1f * static_cast<float>(i), 0.2f * static_cast<float>(i)});
    course.Frame();
  }
  EXPECT_FALSE(anim->GetBool("idle"));
  EXPECT_TRUE(anim->GetBool("jump"));
  EXPECT_EQ(runner->jumps, 2) << "a copy never runs its owner's control";
  course.Frame();  // no motion this frame
  EXPECT_TRUE(anim->GetBool("idle"));
  EXPECT_FALSE(anim->GetBool("jump"));
}

// ---- the party runner ----

TEST(BetController, RunsByItselfAndStopsWhileTheLeftButtonIsHeld) {
  RunCourse<BetController> course;
  ASSERT_NE(course.runner, nullptr);
  course.Settle();
  EXPECT_NEAR(course.body->velocity().z, kRunVelocity, kFriction);
  EXPECT_FALSE(course.runner->stop);
  course.HoldStop(true);
  course.Frame();
  EXPECT_TRUE(course.runner->stop);
  EXPECT_NEAR(course.body->velocity().z, 0, kFriction);
  EXPECT_TRUE(course.anim->GetBool("idle"));
}

TEST(BetController, TouchAHeldFingerOnTheRightStopsATapOnTheLeftJumps) {
  RunCourse<BetController> course;
  ASSERT_NE(course.runner, nullptr);
  course.runner->PCcontrol = false;
  course.Settle();
  Input& input = course.app.input();
  const float w = static_cast<float>(course.app.screen().width());
  input.FeedTouchDown(1, {w * 0.75f, 100});
  course.Frame();  // began: not yet a hold
  EXPECT_FALSE(course.runner->stop);
  course.Frame();  // stationary
  EXPECT_TRUE(course.runner->stop);
  EXPECT_NEAR(course.body->velocity().z, 0, kFriction);
  EXPECT_EQ(course.runner->jumps, 2) << "the right half never jumps";

  input.FeedTouchDown(2, {w * 0.25f, 100});
  course.Frame();
  EXPECT_EQ(course.runner->jumps, 1);
  course.Frame();  // the same finger resting on the left half does not jump again
  EXPECT_EQ(course.runner->jumps, 1);
  input.FeedTouchUp(1, {w * 0.75f, 100});
  input.FeedTouchUp(2, {w * 0.25f, 100});
  course.Frames(2);
  EXPECT_FALSE(course.runner->stop);
}

TEST(BetController, OnTheOtherPartyLevelsTheRunnerSwitchesItselfOff) {
  RunCourse<BetController> course;
  course.app.scenes().FindObjectOfType<SyncScreept1>()->levelId = 3;
  // That level's own climber sets the level's gravity; what is under test is the runner.
  course.pers->GetComponent<JumpZombieController>()->SetEnabled(false);
  const Vector3 gravity = PhysicsWorld::Of(course.app).gravity();
  course.Settle();
  EXPECT_FALSE(course.runner->enabled());
  EXPECT_EQ(PhysicsWorld::Of(course.app).gravity(), gravity);
  EXPECT_NEAR(course.pers->transform().position().z, 0, 0.01f) << "it does not run off";
}

// A footstep at most every 0.247 s, only while moving on the ground and not sliding.
TEST(BetController, FootstepsFollowTheRunOnTheGround) {
  struct Case {
    const char* what;
    bool hold;
    bool slime;
    int minSteps, maxSteps;  // in one second (50 frames of 0.02 s)
  };
  const Case cases[] = {
      {"running", false, false, 3, 4},
      {"held still", true, false, 0, 0},
      {"sliding on slime", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCourse<BetController> course;
    if (c.slime) course.Box("Slime", {0, 0.5f, 20}, {4, 2, 60}, "slime", true);
    course.HoldStop(c.hold);
    course.Settle();
    auto steps = [&] {
      int n = 0;
      for (const AudioPlay& p : course.app.Get<AudioService>().plays())
        n += p.clip.rfind("step", 0) == 0 ? 1 : 0;
      return n;
    };
    const int before = steps();
    course.Frames(50);
    if (c.slime) {
      EXPECT_GT(course.pers->transform().position().z, 5) << "the slide moves it";
    }
    EXPECT_GE(steps() - before, c.minSteps);
    EXPECT_LE(steps() - before, c.maxSteps);
  }
}

TEST(BetController, SwitchesHeavyObjectsOnOnceAtSetUpFromTwentyBehindTo570Ahead) {
  struct Case {
    float z;
    bool on;
  };
  const Case cases[] = {{-21, false}, {-19, true}, {0, true}, {569, true}, {571, false}};
  RunCourse<BetController> course;
  ASSERT_NE(course.runner, nullptr);
  std::vector<GameObject*> objects;
  for (const Case& c : cases) {
    GameObject* o = course.app.CreateObject("Heavy" + std::to_string(c.z));
    o->SetTag("DistanceDisable");
    o->transform().SetPosition({0, 5, c.z});
    o->SetActive(!c.on);  // each starts in the wrong state
    objects.push_back(o);
  }
  // Inactive objects are not found by tag: the level lists them.
  for (GameObject* o : objects) course.runner->traps.emplace_back(o);
  course.Frame();
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i]->activeSelf(), cases[i].on) << "z " << cases[i].z;
  // Only at set-up: a later run does not rescan.
  objects[0]->SetActive(true);
  course.Frames(30);
  EXPECT_TRUE(objects[0]->activeSelf());
}

TEST(BetController, ASaveFlagMovesTheRevivalPointAndRaisesTheFlag) {
  RunCourse<BetController> course;
  ASSERT_NE(course.runner, nullptr);
  course.HoldStop(true);
  course.Settle();
  GameObject* saves = course.app.CreateObject("Saves");
  GameObject* flag0 = course.app.CreateObject("Flag0", saves);
  flag0->transform().SetPosition({0, 0, 40});
  GameObject* flag = course.app.CreateObject("Flag1", saves);
  auto* flagAnim = flag->AddComponent<Animator>();
  flag->transform().SetPosition({0.5f, 0.5f, 0});
  auto* box = flag->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  flag->SetTag("Save");
  course.Frames(2);
  EXPECT_EQ(course.runner->startPos, (Vector3{0.5f, 0.5f, 0}));
  EXPECT_TRUE(flagAnim->IsTriggerSet("AnimGo"));
}

}  // namespace
}  // namespace romp::game
