#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/spider/LvLSpiderWorldCreate.h"
#include "game/levels/spider/SpiderController.h"
#include "game/levels/spider/SpiderCourse.h"
#include "game/levels/spider/SpiderSections.h"
#include "game/levels/spider/SpiderWeb.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayersScore.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {
namespace {

namespace S = SpiderSections;
constexpr float kBody = 0.94f;  // the character's capsule height

// Whether a character with its feet at y fits at z of a section: under the roof, above the
// kill floor, clear of every trap there.
bool Fits(const S::SectionPlan& plan, float z, float y) {
  if (y <= S::kFloorTop || y + kBody >= S::kCeilingBottom) return false;
  for (const S::Piece& t : plan.traps) {
    const bool alongZ = std::abs(z - t.centre.z) < t.size.z / 2 + 0.2f;
    const bool alongY = y < t.centre.y + t.size.y / 2 && y + kBody > t.centre.y - t.size.y / 2;
    if (alongZ && alongY) return false;
  }
  return true;
}

// Every gate of every section can be passed: some height through its window is clear of
// traps, between the kill floor and the roof.
TEST(SpiderSectionPlans, EveryGateHasAClearWayThrough) {
  for (const S::SectionPlan& plan : S::Plans()) {
    SCOPED_TRACE(plan.name);
    EXPECT_FALSE(plan.gates.empty()) << "every section scores";
    EXPECT_FALSE(plan.ceilings.empty()) << "every section has a roof to shoot at";
    for (const S::Window& g : plan.gates) {
      bool way = false;
      for (float y = g.y0 - kBody + 0.05f; y < g.y1 && !way; y += 0.05f) way = Fits(plan, g.z, y);
      EXPECT_TRUE(way) << "gate at z " << g.z;
    }
  }
}

// Every group draws from sections that exist, and the start section leads the easy group.
TEST(SpiderSectionPlans, TheGroupsNameRegisteredSections) {
  const S::Groups groups = S::DefaultGroups();
  EXPECT_EQ(groups.easy.front(), "SpiderStart");
  for (const auto* group : {&groups.easy, &groups.medium, &groups.high}) {
    EXPECT_GE(group->size(), 3u) << "at least two drawable sections per group";
    for (const std::string& name : *group) EXPECT_NE(S::FindPlan(name), nullptr) << name;
  }
}

// The "Grab" scene as the build list makes it, in an offline room this client hosts.
struct SpiderCourseScene : ::testing::Test {
  App app{test::QuietApp("grab", 4)};

  void SetUp() override {
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    session.client().CreateRoom("OfflineGrab", {});
    app.Frame(0.02);
    RegisterGameScenes(app);
    ASSERT_TRUE(app.scenes().LoadScene(Scenes::SceneOfMode(Modes::kGrab)));
    Run(1.5f);  // set-up, the course, the spawn after half a second
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) app.Frame(0.02);
  }
  GameObject* Own() {
    for (auto* v : net::NetworkSession::Of(app)->Views())
      if (v->templateName() == kLevelCharacterTemplate && v->isMine()) return &v->gameObject();
    return nullptr;
  }
  bool KillFloorUnder(float z) {
    for (const RaycastHit& hit : PhysicsWorld::Of(app).RaycastAll({0, 0, z}, {0, -1, 0}, 14))
      if (hit.collider->gameObject().CompareTag(Tags::kEnd)) return true;
    return false;
  }
};

TEST_F(SpiderCourseScene, TheCourseHasARoofToShootAtAndAKillFloorUnderItAllTheWay) {
  PhysicsWorld::Of(app).SyncTransforms();
  const float end = SpiderCourse::LoopGateZ();
  float gap = 0, longestGap = 0;
  for (float z = -14; z < end; z += 0.5f) {
    ASSERT_TRUE(KillFloorUnder(z)) << "z " << z;
    const bool roof = SpiderWeb::CeilingAbove(app, {0, 1, z}, nullptr).has_value();
    gap = roof ? 0 : gap + 0.5f;
    longestGap = std::max(longestGap, gap);
  }
  EXPECT_LE(longestGap, 10.5f) << "no gap wider than the widest section's";
  EXPECT_GT(end, LvLSpiderWorldCreate::CourseEnd());
}

TEST_F(SpiderCourseScene, TheCharacterStandsOnTheStartPadUntilItsFirstTap) {
  Run(2.5f);
  GameObject* own = Own();
  ASSERT_NE(own, nullptr);
  EXPECT_NEAR(own->transform().position().y, SpiderCourse::kPadTop, 0.05f);
  EXPECT_EQ(own->GetComponent<PlayerStates_1>()->statePers, PlayerStates_1::kWaitingForTap);
  auto* spider = own->GetComponent<SpiderController>();
  ASSERT_NE(spider, nullptr);
  EXPECT_TRUE(spider->enabled());
  EXPECT_TRUE(spider->pravayaRuka->activeSelf()) << "this level shows the hands";
}

// The side camera: beside the swing line on +x, looking straight across, leading the
// character by the level camera's 5 along z.
TEST_F(SpiderCourseScene, TheCameraWatchesFromTheSideAheadOfTheCharacter) {
  Run(1);
  GameObject* anchor = app.scenes().Find("pos_cam");
  ASSERT_NE(anchor, nullptr);
  GameObject* own = Own();
  ASSERT_NE(own, nullptr);
  const Vector3 a = anchor->transform().position();
  EXPECT_NEAR(a.x, SpiderCourse::kCameraEye.x, 1e-3);
  EXPECT_NEAR(a.y, SpiderCourse::kCameraEye.y, 1e-3);
  EXPECT_NEAR(a.z, own->transform().position().z + 5, 0.3f);
  const Vector3 look = app.scenes().Find("Main Camera")->transform().forward();
  EXPECT_NEAR(look.x, -1, 1e-3);
}

// The loop gate past the last hall: the character starts over from the start without a
// blast, keeping its streak; the passed gates come back.
TEST_F(SpiderCourseScene, TheLoopGateSendsTheCharacterBackToTheStartKeepingItsStreak) {
  Run(2.5f);
  GameObject* own = Own();
  ASSERT_NE(own, nullptr);
  auto* states = own->GetComponent<PlayerStates_1>();
  auto* spider = own->GetComponent<SpiderController>();
  app.input().FeedMouseButton(0, true);
  app.Frame(0.02);
  app.input().FeedMouseButton(0, false);
  Run(0.1f);
  ASSERT_EQ(states->statePers, PlayerStates_1::kPlaying);
  auto* score = app.scenes().FindObjectOfType<PlayersScore>();
  ASSERT_NE(score, nullptr);
  score->score = 4;
  own->transform().SetPosition({0, 1, SpiderCourse::LoopGateZ()});
  PhysicsWorld::Of(app).SyncTransforms();
  Run(0.3f);
  EXPECT_EQ(states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_EQ(score->score, 4) << "no blast: the streak is kept";
  EXPECT_LT(own->transform().position().z, 5) << "back at the start";
  EXPECT_TRUE(spider->inTapAction) << "a fresh start web";
}

}  // namespace
}  // namespace romp::game
