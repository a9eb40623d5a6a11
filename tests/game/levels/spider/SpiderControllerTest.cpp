#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/spider/SpiderController.h"
#include "game/levels/spider/SpiderWeb.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/render/LineRenderer.h"

namespace romp::game {
namespace {

constexpr double kStep = 0.02;
constexpr float kDt = 0.02f;

// The local player's party character from its real template in an offline room of the "Grab"
// level, playing (state 1) in the air under an optional ceiling. The states' own machine is
// off: each Control() is one frame of the shell's call.
struct SpiderSwing : ::testing::Test, test_levels::CharacterParts<> {
  App app{test::QuietApp("spider")};
  SpiderController* spider = nullptr;

  void SetUp() override { Make(SpiderController::kLevel); }

  void Make(int level) {
    auto& session = test_levels::OpenOfflineRoom(app, "OfflineGrab", kStep);
    ASSERT_TRUE(TakeParts(test_levels::SpawnBareCharacter(app, session, level, {0, 0, 0})));
    spider = pers->GetComponent<SpiderController>();
    test_levels::HoldPlaying(*states);
    app.Frame(kStep);             // set-up
    spider->inTapAction = false;  // the start web has its own test
  }
  GameObject* Ceiling(float bottom, float z0 = -10, float z1 = 40) {
    GameObject* o = app.CreateObject("Ceiling");
    o->transform().SetPosition({0, bottom + 0.5f, (z0 + z1) / 2});
    o->AddComponent<BoxCollider>()->SetSize({4, 1, z1 - z0});
    PhysicsWorld::Of(app).SyncTransforms();
    return o;
  }
  void Place(Vector3 at) {
    pers->transform().SetPosition(at);
    PhysicsWorld::Of(app).SyncTransforms();
  }
  void Mouse(bool down) { app.input().FeedMouseButton(0, down); }
  // One frame of the level: the app's frame (input, physics), then the shell's call.
  void Control() {
    app.Frame(kStep);
    spider->ControlSpider();
  }
  int Plays(const std::string& clip) { return app.Get<AudioService>().PlayCount(clip); }
  const LineRenderer& Web() const { return *spider->pautinka.Get(); }
};

TEST_F(SpiderSwing, ATapAnchorsTheWebOnTheCeilingAboveTheSpotThreeAhead) {
  Ceiling(6);
  Place({0, 1, 2});
  Mouse(true);
  Control();
  EXPECT_NEAR(spider->ceplalka.y, 6, 1e-3);
  EXPECT_NEAR(spider->ceplalka.z, 2 + SpiderWeb::kTapAhead, 0.05f);
  EXPECT_FALSE(SpiderWeb::WebHidden(Web()));
  EXPECT_EQ(Plays("jump"), 1) << "the shot sounds";
}

TEST_F(SpiderSwing, HandsTakeTurnsWithEveryShotThatHolds) {
  Ceiling(6);
  Place({0, 1, 0});
  const struct { bool right; } shots[] = {{false}, {true}, {false}, {true}};
  for (const auto& shot : shots) {
    Mouse(true);
    Control();
    EXPECT_EQ(anim->GetBool(SpiderController::kRightHand), shot.right);
    EXPECT_EQ(anim->GetBool(SpiderController::kLeftHand), !shot.right);
    EXPECT_EQ(&spider->WebHand()->gameObject(),
              shot.right ? spider->pravayaRuka.Get() : spider->levayaRuka.Get());
    Mouse(false);
    Control();
    EXPECT_FALSE(anim->GetBool(SpiderController::kRightHand));
    EXPECT_FALSE(anim->GetBool(SpiderController::kLeftHand));
  }
}

TEST_F(SpiderSwing, ATapWithNoCeilingInReachSoundsKeepsTheOldAnchorAndHoldingStillPulls) {
  Ceiling(1 + SpiderWeb::kReach + 2);  // too high for a web
  Place({0, 1, 0});
  spider->ceplalka = {0, 5, 4};
  spider->speeedl = 0;
  const bool nextHand = spider->prav;
  Mouse(true);
  Control();
  EXPECT_EQ(Plays("jump"), 1);
  EXPECT_NEAR(spider->ceplalka.z, 4, 1e-4) << "the old anchor stays";
  EXPECT_EQ(spider->prav, nextHand) << "a miss takes no turn";
  EXPECT_GT(body->velocity().y, 0) << "holding pulls toward the old anchor";
  EXPECT_GT(body->velocity().z, 0);
}

// Holding: the climb strength comes from the web's length, the velocity from the two terms.
TEST_F(SpiderSwing, HoldingClimbsByTheWebsLengthAndALongWebKeepsTheLastStrength) {
  const struct {
    float length, previous, climb;
  } cases[] = {{2.5f, 0, 15}, {3.5f, 0, 14}, {4.5f, 0, 13},  {5.5f, 0, 12},
               {6.5f, 0, 11}, {7.5f, 0, 10}, {8.0f, 12, 12}, {15, 11, 11}};
  Place({0, 1, 0});
  Mouse(true);
  Control();  // the press frame
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    app.Frame(kStep);  // the anchor is placed where the physics step left the character
    spider->forcee = c.previous;
    spider->speeedl = 5;
    spider->ceplalka = pers->transform().position() + Vector3{0, c.length, 0};
    spider->ControlSpider();
    EXPECT_FLOAT_EQ(spider->forcee, c.climb);
    EXPECT_NEAR(body->velocity().y, c.climb / 2.5f, 1e-4);
    EXPECT_NEAR(body->velocity().x, 0, 1e-6);
  }
}

// The forward term loses 0.8/s always, gains 10/s behind the anchor and loses 20/s past it.
TEST_F(SpiderSwing, TheForwardTermGrowsBehindTheAnchorAndShrinksPastIt) {
  const struct { float anchorAhead, perSecond; } cases[] = {{2, 10 - 0.8f}, {-1, -20 - 0.8f}};
  Place({0, 1, 0});
  Mouse(true);
  Control();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchorAhead);
    app.Frame(kStep);
    spider->speeedl = 10;
    spider->ceplalka = pers->transform().position() + Vector3{0, 4, c.anchorAhead};
    spider->ControlSpider();
    EXPECT_NEAR(spider->speeedl, 10 + c.perSecond * kDt, 1e-4);
    EXPECT_NEAR(body->velocity().z, spider->speeedl / 2.5f, 1e-4);
  }
  // Flying, a forward term below zero comes back to zero.
  Mouse(false);
  Control();
  spider->speeedl = -3;
  Control();
  EXPECT_FLOAT_EQ(spider->speeedl, 0);
}

TEST_F(SpiderSwing, LettingGoHalvesTheRiseKeepsTheForwardSpeedAndHidesTheWeb) {
  Ceiling(6);
  Place({0, 1, 0});
  Mouse(true);
  Control();
  Control();
  Mouse(false);
  app.Frame(kStep);
  body->SetVelocity({0, 4, 3});
  spider->ControlSpider();
  EXPECT_NEAR(body->velocity().y, 2, 1e-4);
  EXPECT_NEAR(body->velocity().z, 3, 1e-4);
  EXPECT_NEAR(body->velocity().x, 0, 1e-6);
  EXPECT_TRUE(SpiderWeb::WebHidden(Web()));
}

TEST_F(SpiderSwing, SpaceShootsHoldsAndLetsGoLikeTheMouse) {
  Ceiling(6);
  Place({0, 1, 0});
  app.input().FeedKey(KeyCode::Space, true);
  Control();
  EXPECT_NEAR(spider->ceplalka.y, 6, 1e-3);
  Control();
  EXPECT_GT(body->velocity().y, 0);
  app.input().FeedKey(KeyCode::Space, false);
  Control();
  EXPECT_TRUE(SpiderWeb::WebHidden(Web()));
}

TEST_F(SpiderSwing, TheStartWebOfALifeAimsFiveAheadAndShowsEvenWhenItMisses) {
  Ceiling(6, 3.5f, 40);  // only the spot five ahead has a ceiling above it
  Place({0, 1, 0});
  spider->inTapAction = true;
  Control();
  EXPECT_FALSE(spider->inTapAction);
  EXPECT_NEAR(spider->ceplalka.z, SpiderWeb::kStartAhead, 0.05f);
  EXPECT_NEAR(spider->ceplalka.y, 6, 1e-3);
  EXPECT_EQ(Plays("jump"), 0) << "no press, no sound";

  // Far from any ceiling the start web still shows, from the last anchor, and takes a turn.
  Place({0, 1, 200});
  spider->inTapAction = true;
  const bool hand = spider->prav;
  Control();
  EXPECT_NEAR(spider->ceplalka.z, SpiderWeb::kStartAhead, 0.05f);
  EXPECT_FALSE(SpiderWeb::WebHidden(Web()));
  EXPECT_NE(spider->prav, hand);
}

TEST_F(SpiderSwing, RevivalRestoresTheStartPoseAndAFreshStartWeb) {
  Ceiling(6);
  const Vector3 start = spider->startPos;
  Place({0, 3, 40});
  Mouse(true);
  Control();
  Control();
  spider->speeedl = 14;
  spider->ResetP();
  EXPECT_EQ(pers->transform().position(), start);
  EXPECT_TRUE(spider->inTapAction);
  EXPECT_FLOAT_EQ(spider->speeedl, 0);
  EXPECT_FALSE(spider->prav);
  EXPECT_EQ(body->velocity(), Vector3::Zero());
  EXPECT_TRUE(SpiderWeb::WebHidden(Web()));
  EXPECT_FALSE(anim->GetBool(SpiderController::kRightHand));
  EXPECT_FALSE(anim->GetBool(SpiderController::kLeftHand));
}

// Another player's copy redraws its web from how it rises: the first rising frame looks for a
// ceiling 3 ahead, the web hangs from the right hand, the swing shows at most 0.9.
TEST_F(SpiderSwing, ARisingCopyShowsItsWebFromTheRightHandAndAFallingOneHidesIt) {
  Ceiling(6);
  body->SetIsKinematic(true);
  Place({0, 1, 0});
  spider->oldY = 1;
  for (int i = 1; i <= 40; ++i) {
    Place({0, 1 + 0.05f * static_cast<float>(i), 0});
    app.Frame(kStep);
    spider->Control_SpiderClient();
  }
  EXPECT_NEAR(spider->ceplalka.z, SpiderWeb::kTapAhead, 0.05f);
  EXPECT_TRUE(anim->GetBool(SpiderController::kRightHand));
  EXPECT_FALSE(SpiderWeb::WebHidden(Web()));
  EXPECT_EQ(Web().GetPosition(1), spider->pravayaRuka->transform().position());
  EXPECT_FLOAT_EQ(spider->blend1, SpiderController::kCopyBlendMax);
  Place({0, 2, 0});
  app.Frame(kStep);
  spider->Control_SpiderClient();
  EXPECT_FALSE(anim->GetBool(SpiderController::kRightHand));
  EXPECT_TRUE(SpiderWeb::WebHidden(Web()));
  EXPECT_TRUE(spider->pautinaClienta);
}

TEST_F(SpiderSwing, TheSwingBlendsInWhileHoldingAndOutWhileFlying) {
  Ceiling(6);
  Place({0, 1, 0});
  Mouse(true);
  for (int i = 0; i < 10; ++i) Control();
  EXPECT_NEAR(spider->blend1, std::min(1.0f, 10 * 2 * kDt), 1e-4);
  app.Frame(kStep);
  EXPECT_NEAR(anim->GetFloat(SpiderController::kBlend), spider->blend1, 1e-6);
  Mouse(false);
  Control();
  EXPECT_NEAR(spider->blend1, 10 * 2 * kDt - kDt, 1e-4);
}

struct SpiderOnAnotherLevel : SpiderSwing {
  void SetUp() override { Make(6); }
};

TEST_F(SpiderOnAnotherLevel, TheControllerSwitchesOffAndItsHandsStayHidden) {
  EXPECT_FALSE(spider->enabled());
  EXPECT_FALSE(spider->pravayaRuka->activeSelf());
  EXPECT_FALSE(spider->levayaRuka->activeSelf());
}

TEST(SpiderRules, ClimbStrengthByWebLength) {
  const struct {
    float length, previous, climb;
  } cases[] = {{0, 1, 15},     {2.99f, 1, 15}, {3, 1, 14},      {3.99f, 1, 14},
               {4, 1, 13},     {5, 1, 12},     {6, 1, 11},      {7, 1, 10},
               {7.99f, 1, 10}, {8, 1, 1},      {8.01f, 13, 13}, {19, 0, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SpiderWeb::ClimbStrength(c.length, c.previous), c.climb) << c.length;
}

}  // namespace
}  // namespace romp::game
