#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/Tags.h"
#include "game/levels/BetController.h"
#include "game/levels/rebound/ReboundShaft.h"
#include "game/levels/rebound/ReboundTestSupport.h"
#include "physics/CapsuleCollider.h"
#include "present/audio/AudioSource.h"
#include "present/render/ParticleEffect.h"

namespace romp::game {
namespace {

using test_leap::Climb;

constexpr float kG = -20;
constexpr float kDt = 0.02f;
// One push: 6000 and 3000 continuous over one 0.02 s step on the template's mass 10.
constexpr float kPushDvY = 12;
constexpr float kPushDvZ = 6;

TEST(ReboundController, SetsTheClimbsGravityAndOnlyPlaysInTheLeapScene) {
  Climb leap;
  ASSERT_NE(leap.climber, nullptr);
  EXPECT_TRUE(leap.climber->enabled());
  EXPECT_TRUE(leap.climber->IsOwner());
  EXPECT_EQ(PhysicsWorld::Of(leap.app).gravity(), (Vector3{0, kG, 0}));
  EXPECT_FALSE(leap.pers->GetComponent<BetController>()->enabled()) << "the runner is level 6's";
  EXPECT_NEAR(Vector3::Distance(leap.climber->startPos, {-1.5f, 20, 0}), 0, 0.01f)
      << "where it was at set-up";

  Climb run({0, 20, 0}, 6);
  ASSERT_NE(run.climber, nullptr);
  EXPECT_FALSE(run.climber->enabled()) << "the climber is switched off in another level";
  EXPECT_NE(PhysicsWorld::Of(run.app).gravity().y, kG);
}

// A tap while rising adds to the motion; a tap while falling first stops the fall (and the
// sideways drift). The push goes toward the wall the climber faces.
TEST(ReboundController, ATapPushesUpAndTowardTheFacedWall) {
  struct Case {
    const char* what;
    bool pravo;
    Vector3 before;    // velocity set before the tap frame
    Vector3 expected;  // velocity once the push has acted (one step of gravity included)
  };
  const float vyRising = 3 + kG * kDt;  // what the tap frame's own step leaves
  const std::vector<Case> cases = {
      {"rising, facing +z", true, {0, 3, 2}, {0, vyRising + kPushDvY + kG * kDt, 2 + kPushDvZ}},
      {"rising, facing -z", false, {0, 3, -2}, {0, vyRising + kPushDvY + kG * kDt, -2 - kPushDvZ}},
      {"falling, facing +z", true, {0, -3, -4}, {0, kPushDvY + kG * kDt, kPushDvZ}},
      {"falling, facing -z", false, {0, -3, 4}, {0, kPushDvY + kG * kDt, -kPushDvZ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Climb climb;
    climb.climber->pravo = c.pravo;
    const int sounds = climb.Plays("jump");
    climb.Fired(ReboundController::kTakeOff);
    climb.Place({-1.5f, 20, 0}, c.before);
    climb.Click();
    EXPECT_TRUE(climb.Fired(ReboundController::kTakeOff));
    EXPECT_EQ(climb.Plays("jump"), sounds + 1);
    ASSERT_NE(climb.climber->ogon1.Get(), nullptr);
    EXPECT_TRUE(climb.climber->ogon1->isEmitting());
    climb.Frame();  // the force acts in the next physics step
    const Vector3 v = climb.body->velocity();
    EXPECT_NEAR(v.y, c.expected.y, 0.05f);
    EXPECT_NEAR(v.z, c.expected.z, 0.05f);
    EXPECT_NEAR(v.x, 0, 1e-4f);
  }
}

TEST(ReboundController, SpaceTapsAndTheFirstControlFrameGivesTheStartPush) {
  Climb climb;
  climb.Place({-1.5f, 20, 0}, {0, 0, 0});
  climb.app.input().FeedKey(KeyCode::Space, true);
  climb.Frame();
  climb.app.input().FeedKey(KeyCode::Space, false);
  climb.Frame();
  EXPECT_GT(climb.body->velocity().y, 10) << "Space pushes like a click";

  Climb fresh;
  fresh.climber->ifImpuls = true;
  fresh.Place({-1.5f, 20, 0}, {0, 0, 0});
  fresh.Frames(2);
  EXPECT_FALSE(fresh.climber->ifImpuls);
  EXPECT_NEAR(fresh.body->velocity().z, kPushDvZ, 0.05f) << "the start push heads for +z";
  fresh.Frames(3);
  EXPECT_NEAR(fresh.body->velocity().z, kPushDvZ, 0.05f) << "once only";
}

// The real segment's walls: the climber turns in the trigger in front of a wall, before it
// touches the wall, and keeps 0.85 of its sideways speed.
TEST(ReboundController, AWallOfTheShaftTurnsTheClimberAboutBeforeItTouches) {
  Climb climb;
  GameObject* segment = climb.app.Instantiate("ReboundSegment1A", {-1.5f, 15, 0});
  ASSERT_NE(segment, nullptr);
  climb.Frame();
  for (const bool towardPlus : {true, false}) {
    SCOPED_TRACE(towardPlus ? "toward +z" : "toward -z");
    const float dir = towardPlus ? 1.0f : -1.0f;
    climb.climber->pravo = towardPlus;
    climb.climber->otschet = -1;
    climb.Place({-1.5f, 20, 0}, {0, 4, 8 * dir});
    float furthest = 0;
    for (int i = 0; i < 60 && climb.climber->pravo == towardPlus; ++i) {
      climb.Frame();
      furthest = std::max(furthest, dir * climb.pers->transform().position().z);
    }
    ASSERT_NE(climb.climber->pravo, towardPlus) << "no turn at the wall";
    EXPECT_NEAR(climb.body->velocity().z, -8 * dir * 0.85f, 0.01f) << "reversed, 0.85 kept";
    EXPECT_LT(furthest, ReboundShaft::kHalfWidth - 0.2f) << "turned before touching the wall";
    const float yaw = climb.pers->transform().eulerAngles().y;
    EXPECT_NEAR(yaw, towardPlus ? 270 : 90, 0.1f);
    climb.Frames(20);  // clear of the wall again
  }
}

// Two wall contacts within 0.3 seconds of control time turn the climber once.
TEST(ReboundController, TheWallTurnWaitsOutItsCooldown) {
  struct Case {
    int framesBetween;
    int turns;
  };
  const std::vector<Case> cases = {{1, 1}, {10, 1}, {14, 1}, {16, 2}, {30, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesBetween);
    Climb climb;
    GameObject* wall = climb.Box("Wall", {-1.5f, -50, 0}, {1, 1, 1}, Tags::kWall, true);
    auto* collider = wall->GetComponent<BoxCollider>();
    climb.climber->otschet = -1;
    climb.climber->OnTriggerEnter(*collider);
    EXPECT_FALSE(climb.climber->pravo);
    climb.Frames(c.framesBetween);
    climb.climber->OnTriggerEnter(*collider);
    EXPECT_EQ(climb.climber->pravo, c.turns == 1 ? false : true);
    EXPECT_NEAR(climb.climber->povorotPersa, c.turns == 1 ? 270 : 90, 1e-3f);
  }
}

// A wall met while the cooldown still runs would hold a climber that faces it; once the
// cooldown is over, being inside that wall's trigger and facing it turns it, once.
TEST(ReboundController, AClimberLeftFacingTheWallItIsInTurnsOnceTheCooldownEnds) {
  struct Case {
    const char* what;
    float wallZ;  // the trigger's centre, relative to the climber
    bool pravo;
    bool turns;
  };
  const std::vector<Case> cases = {
      {"facing the wall it is in", 0.3f, true, true},
      {"facing the wall it is in, -z", -0.3f, false, true},
      {"facing away from it", -0.3f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Climb climb;
    climb.body->SetIsKinematic(true);
    climb.Place({-1.5f, 20, 0}, {});
    climb.climber->pravo = c.pravo;
    climb.climber->otschet = 0.25f;  // as if it had just turned at the other wall
    climb.Box("Wall", {-1.5f, 20.5f, c.wallZ}, {3, 3, 1.1f}, Tags::kWall, true);
    climb.Frames(5);
    EXPECT_EQ(climb.climber->pravo, c.pravo) << "not while the cooldown runs";
    climb.Frames(20);
    EXPECT_EQ(climb.climber->pravo, c.turns ? !c.pravo : c.pravo);
    climb.Frames(20);
    EXPECT_EQ(climb.climber->pravo, c.turns ? !c.pravo : c.pravo) << "once";
  }
}

TEST(ReboundController, OnlyAWallTurnsIt) {
  Climb climb;
  climb.climber->otschet = -1;
  for (const char* tag : {Tags::kScore, Tags::kTrap, Tags::kEnd, Tags::kUntagged}) {
    SCOPED_TRACE(tag);
    GameObject* o = climb.Box("Thing", {-1.5f, -50, 0}, {1, 1, 1}, tag, true);
    climb.climber->OnTriggerEnter(*o->GetComponent<BoxCollider>());
    EXPECT_TRUE(climb.climber->pravo);
  }
}

// The wall-touch animation: a ray 0.9 along +z (else -z) from 0.5 above the feet. Gates and
// the bottom never play it; a wall, a trap or any other piece does.
TEST(ReboundController, TheWallTouchAnimationSeesWallsButNotGatesOrTheBottom) {
  struct Case {
    const char* tag;
    float side;  // where the piece is: +z or -z of the climber
    float gap;   // from the climber's axis to the piece's near face
    bool fires;
  };
  const std::vector<Case> cases = {
      {Tags::kWall, 1, 0.6f, true},   {Tags::kWall, -1, 0.6f, true},
      {Tags::kTrap, 1, 0.6f, true},   {Tags::kUntagged, -1, 0.8f, true},
      {Tags::kScore, 1, 0.6f, false}, {Tags::kEnd, -1, 0.6f, false},
      {Tags::kWall, 1, 1.1f, false},  // out of reach
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.side > 0 ? " +z " : " -z ") + std::to_string(c.gap));
    Climb climb;
    climb.body->SetIsKinematic(true);
    climb.Place({-1.5f, 20, 0}, {});
    climb.Box("Piece", {-1.5f, 20.5f, c.side * (c.gap + 0.1f)}, {0.6f, 0.4f, 0.2f}, c.tag, true);
    climb.Fired(ReboundController::kWallTouch);
    climb.Frames(2);
    EXPECT_EQ(climb.Fired(ReboundController::kWallTouch), c.fires);
  }
}

// It fires when a wall comes near after at least half a second without one.
TEST(ReboundController, TheWallTouchAnimationPlaysOncePerApproach) {
  Climb climb;
  climb.body->SetIsKinematic(true);
  climb.Place({-1.5f, 20, 0}, {});
  GameObject* wall = climb.Box("Wall", {-1.5f, 20.5f, 0.7f}, {0.6f, 0.4f, 0.2f}, Tags::kWall, true);
  climb.Fired(ReboundController::kWallTouch);
  climb.Frame();
  EXPECT_TRUE(climb.Fired(ReboundController::kWallTouch));
  climb.Frames(50);
  EXPECT_FALSE(climb.Fired(ReboundController::kWallTouch)) << "the same wall stays near";

  auto away = [&](int frames) {
    wall->transform().SetPosition({-1.5f, 20.5f, 5});
    climb.Frames(frames);
    wall->transform().SetPosition({-1.5f, 20.5f, 0.7f});
    climb.Frames(2);
    return climb.Fired(ReboundController::kWallTouch);
  };
  EXPECT_FALSE(away(10)) << "back after 0.2 s";
  EXPECT_TRUE(away(30)) << "back after 0.6 s";
}

TEST(ReboundController, ARevivalRestoresTheStartPoseAndFacingWithAFreshStartPush) {
  Climb climb;
  climb.climber->otschet = -1;
  GameObject* wall = climb.Box("Wall", {-1.5f, -50, 0}, {1, 1, 1}, Tags::kWall, true);
  climb.climber->OnTriggerEnter(*wall->GetComponent<BoxCollider>());
  climb.Place({-1.5f, 31, 1.2f}, {0, -7, 3});
  ASSERT_FALSE(climb.climber->pravo);

  climb.shell->ResetPosition();  // what the player states call on revival
  EXPECT_TRUE(climb.climber->pravo);
  EXPECT_TRUE(climb.climber->ifImpuls);
  EXPECT_FLOAT_EQ(climb.climber->povorotPersa, 90);
  EXPECT_EQ(climb.pers->transform().position(), climb.climber->startPos);
  EXPECT_EQ(climb.body->velocity(), Vector3::Zero());
  EXPECT_FLOAT_EQ(climb.climber->oldPosY, climb.climber->startPos.y);
}

// ---- other players' copies ----

struct Copy {
  Climb climb;
  GameObject* copy = nullptr;
  ReboundController* climber = nullptr;
  Animator* anim = nullptr;

  Copy() {
    copy = climb.app.Instantiate(kLevelCharacterTemplate, {3, 5, 0});
    // As the session binds a copy made for another player (number 99).
    copy->GetComponent<net::NetworkView>()->Bind(*climb.session, 4242, 99, kLevelCharacterTemplate,
                                                 {});
    climb.Frame();
    climber = copy->GetComponent<ReboundController>();
    anim = copy->GetComponent<Animator>();
  }
  void MoveBy(Vector3 d) {
    copy->transform().SetPosition(copy->transform().position() + d);
    climb.Frame();
  }
  bool TookOff() {
    const bool set = anim->IsTriggerSet(ReboundController::kTakeOff);
    anim->ResetTrigger(ReboundController::kTakeOff);
    return set;
  }
};

TEST(ReboundController, ACopyHasNoPhysicsAndShowsEachTakeOffOnce) {
  Copy c;
  ASSERT_FALSE(c.climber->IsOwner());
  auto* body = c.copy->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::None);
  EXPECT_FALSE(c.copy->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FLOAT_EQ(c.copy->GetComponent<AudioSource>()->volume(), 0.4f);

  c.TookOff();
  c.MoveBy({0, 0.2f, 0});
  EXPECT_TRUE(c.TookOff());
  c.MoveBy({0, 0.2f, 0});
  EXPECT_FALSE(c.TookOff()) << "still the same rise";
  c.MoveBy({0, -0.1f, 0});
  c.MoveBy({0, 0.005f, 0});
  EXPECT_FALSE(c.TookOff()) << "too small a rise";
  c.MoveBy({0, 0.2f, 0});
  EXPECT_TRUE(c.TookOff()) << "a new rise after a sink";

  c.climber->otschet = -1;
  GameObject* wall = c.climb.Box("Wall", {3, -50, 0}, {1, 1, 1}, Tags::kWall, true);
  c.climber->OnTriggerEnter(*wall->GetComponent<BoxCollider>());
  EXPECT_TRUE(c.climber->pravo) << "only the owner's copy turns";
}

// The motion value: 8 × the sideways step of a frame less 0.2, clamped to [0, 1], eased in.
TEST(ReboundController, TheMotionValueFollowsTheSidewaysSpeedOnEveryCopy) {
  struct Case {
    float dzPerFrame;
    float blend;
  };
  const std::vector<Case> cases = {{0, 0}, {0.02f, 0}, {0.05f, 0.2f}, {0.1f, 0.6f}, {0.5f, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dzPerFrame);
    Copy c;
    for (int i = 0; i < 250; ++i) c.MoveBy({0, 0, i % 2 == 0 ? k.dzPerFrame : -k.dzPerFrame});
    EXPECT_NEAR(c.climber->speed, k.blend, 0.01f);
    EXPECT_NEAR(c.anim->GetFloat(ReboundController::kBlend), k.blend, 0.01f);
  }
}

}  // namespace
}  // namespace romp::game
