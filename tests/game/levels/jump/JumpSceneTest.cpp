/*
 * Loads the jump mode's scene in an offline room and checks what a player meets there: the stacked
 * blocks, score gates, end zones, camera, hint, moving parts and the player's own climber. The
 * fixture registers the scenes, opens the room, loads the scene and runs two frames, so its tests
 * start with the tower already standing. They then read the world through the session's views,
 * scene lookups and physics rays, and run more frames where something has to move. The gate height
 * test stands apart: it makes single blocks in an app of its own, with no scene or room.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/jump/JumpBlocks.h"
#include "game/levels/jump/JumpZombieController.h"
#include "game/levels/jump/LvLJumpScoreDisabled.h"
#include "game/levels/jump/LvLJumpWorldCreate.h"
#include "game/levels/jump/LvLJump_saw1.h"
#include "game/match/LvLJumpAnimationStart.h"
#include "game/match/SpawnPlayers1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// The "Jump" scene from the build list, hosted in an offline room: the host stacks the tower.
class JumpScene : public ::testing::Test {
 protected:
  // The order matters: the scene can be loaded by name once the scenes are registered, and the
  // room must be open for the host to stack network objects in it. The tests read the tower right
  // after the two frames without waiting any longer.
  void SetUp() override {
    app_ = std::make_unique<App>(test::QuietApp("jumpscene"));
    RegisterGameScenes(*app_);
    session_ = &test_levels::OpenOfflineRoom(*app_, "OfflineJump", kStep);
    ASSERT_TRUE(session_->LoadScene(Scenes::SceneOfMode(Modes::kJump)));
    Frames(2);
  }
  // Hides the climb fixture's idea of a frame: here too one frame is one 0.02 s step, but nothing
  // calls the shell's control by hand.
  static constexpr double kStep = 0.02;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(kStep);
  }
  App& app() { return *app_; }
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test. A view whose template name has the word further on, or not at all, is left out.
  std::vector<GameObject*> Blocks() {
    std::vector<GameObject*> out;
    for (net::NetworkView* v : session_->Views())
      if (v->templateName().rfind("JumpBlock", 0) == 0) out.push_back(&v->gameObject());
    return out;
  }
  // Transforms are synced first because a ray meets colliders where physics last placed them,
  // which may lag behind objects moved or created since. The result keeps the order RaycastAll
  // gives.
  std::vector<GameObject*> Hits(Vector3 from, Vector3 direction, float length) {
    PhysicsWorld::Of(app()).SyncTransforms();
    std::vector<GameObject*> out;
    for (const RaycastHit& h : PhysicsWorld::Of(app()).RaycastAll(from, direction, length))
      out.push_back(&h.collider->gameObject());
    return out;
  }

  std::unique_ptr<App> app_;
  net::NetworkSession* session_ = nullptr;
};

TEST_F(JumpScene, TheHostStacksAHundredBlocksOnTheTowerLine) {
  const std::vector<GameObject*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 100u);
  float top = -1e9f;
  for (GameObject* b : blocks) {
    const Vector3 p = b->transform().position();
    EXPECT_FLOAT_EQ(p.x, LvLJumpWorldCreate::kTowerX);
    EXPECT_LT(std::fabs(p.z), 2.3f) << "inside the side end zones";
    top = std::max(top, p.y);
  }
  // The first block stands at -1 and the 99 after it add 3 each, which makes 296 without extras.
  // As the comparison is strict, some block's extra height must have been added too.
  EXPECT_GT(top, 99 * 3 - 1.0f) << "about 300 high: a climb worth the level's time";
}

TEST_F(JumpScene, GatesLowDownWaitOutTheLevelAndTheOthersAreInPlay) {
  int on = 0;
  for (auto* gate : app().scenes().FindObjectsOfType<LvLJumpScoreDisabled>(true)) {
    // Both conditions are needed: a flagged gate at 9.9 counts as low and must be off, while an
    // unflagged gate at the same height must be on.
    const bool low = gate->ifDisableOnStart && gate->transform().position().y < 10;
    EXPECT_EQ(gate->gameObject().activeSelf(), !low) << gate->transform().position().y;
    EXPECT_TRUE(gate->gameObject().CompareTag(Tags::kScore));
    on += low ? 0 : 1;
  }
  EXPECT_GT(on, 10) << "gates to score all the way up";
}

TEST(JumpGates, AGateThatWaitsLowDownIsOffBelowTenAndOnAbove) {
  struct Case {
    const char* block;
    float y;
    bool active;
  };
  // The heights 8.1 and 8.3 put the gate at 9.9 and 10.1, just either side of the limit. The other
  // block's gate is on even at the bottom, so height alone does not switch a gate off.
  const std::vector<Case> cases{
      {"JumpBlockCentre", 0, false},   {"JumpBlockCentre", 8.1f, false},  // the gate 1.8 up: 9.9
      {"JumpBlockCentre", 8.3f, true}, {"JumpBlockCentre", 20, true},
      {"JumpBlockGate", 0, true},      {"JumpBlockGate", 20, true}};
  App app(test::QuietApp("gates"));
  RegisterJumpBlockTemplates(app);
  for (const Case& c : cases) {
    // No frame runs between this call and the check, so the gate's state has to be settled while
    // the block is being created.
    GameObject* block = app.Instantiate(c.block, {3.79f, c.y, 0});
    ASSERT_NE(block, nullptr);
    Transform* gate = block->transform().Find("ScoreGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->gameObject().activeSelf(), c.active) << c.block << " at " << c.y;
  }
}

TEST_F(JumpScene, TheSpawnStandsOnTheStartFloorAndTheEndZonesLieBelowAndAtTheSides) {
  auto* spawner = app().scenes().FindObjectOfType<SpawnPlayers1>();
  ASSERT_NE(spawner, nullptr);
  // Both ends of the spawn range are tried, since a player may be put down anywhere between them.
  for (float z : {spawner->minZ, spawner->maxZ}) {
    const auto under = Hits({3.75f, spawner->minY, z}, Vector3::Down(), 0.5f);
    ASSERT_FALSE(under.empty()) << z;
    EXPECT_EQ(under.front()->name(), "StartArea");
    // Nothing overhead within a jump: the first block stands aside.
    for (GameObject* o : Hits({3.75f, spawner->maxY + 0.2f, z}, Vector3::Up(), 4.5f))
      EXPECT_TRUE(o->CompareTag(Tags::kScore) || o->CompareTag(Tags::kEnd)) << o->name();
  }
  // Off the floor's edge a fall ends in an end zone; so does steering past the blocks.
  bool below = false;
  for (GameObject* o : Hits({3.75f, -4, 3.8f}, Vector3::Down(), 10))
    below |= o->CompareTag(Tags::kEnd);
  EXPECT_TRUE(below);
  // The side zones have to reach along the whole tower, so the rays leave the centre line near the
  // bottom, twice in between and close to the top.
  for (float y : {0.0f, 50.0f, 150.0f, 290.0f}) {
    for (float dir : {1.0f, -1.0f}) {
      bool side = false;
      for (GameObject* o : Hits({3.75f, y, 0}, {0, 0, dir}, 6)) side |= o->CompareTag(Tags::kEnd);
      EXPECT_TRUE(side) << "y " << y << " toward " << dir;
    }
  }
}

TEST_F(JumpScene, TheCameraLooksAtTheTowerFromThePlusXSideAndTheHintSaysHowToPlay) {
  GameObject* pivot = app().scenes().Find("rot_cam");
  ASSERT_NE(pivot, nullptr);
  const Vector3 forward = pivot->transform().TransformDirection(Vector3::Forward());
  // For a direction of length 1, x below -0.9 means within about 26 degrees of straight along -x,
  // so the camera may tilt a little.
  EXPECT_LT(forward.x, -0.9f);
  bool hint = false;
  for (Text* t : app().scenes().FindObjectsOfType<Text>(true))
    hint |= t->text() == GameText(app(), "level.jumpHint");
  EXPECT_TRUE(hint);
}

TEST_F(JumpScene, MovingBlocksStartSlidingAndSawsTurn) {
  std::vector<GameObject*> movers;
  for (GameObject* b : Blocks())
    if (Transform* m = b->transform().Find("Mover")) movers.push_back(&m->gameObject());
  ASSERT_FALSE(movers.empty());
  std::vector<float> before;
  // Local z is kept because the slide is measured within the block, whose own place on the tower
  // differs.
  for (GameObject* m : movers) {
    EXPECT_TRUE(m->CompareTag(Tags::kRide));
    before.push_back(m->transform().localPosition().z);
  }
  auto saws = app().scenes().FindObjectsOfType<LvLJump_saw1>();
  ASSERT_FALSE(saws.empty());
  const Quaternion sawBefore = saws.front()->transform().localRotation();
  // Each starts at a random moment within 6.1 s on the host.
  Frames(static_cast<int>(7.5 / kStep));
  // The latest start is at 6.1 s and 7.5 s have passed, so even the last mover has had about 1.4 s
  // to slide.
  for (size_t i = 0; i < movers.size(); ++i)
    EXPECT_GT(std::fabs(movers[i]->transform().localPosition().z - before[i]), 0.01f) << i;
  EXPECT_GT(Quaternion::Angle(sawBefore, saws.front()->transform().localRotation()), 1);
}

TEST_F(JumpScene, TheLocalPlayersClimberComesToTheStartFloor) {
  // Three seconds leave time for the spawn and the fall onto the floor before the height is read.
  Frames(static_cast<int>(3 / kStep));
  JumpZombieController* own = nullptr;
  for (auto* c : app().scenes().FindObjectsOfType<JumpZombieController>())
    if (c->IsOwner()) own = c;
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->enabled());
  const Vector3 p = own->transform().position();
  EXPECT_NEAR(p.y, -3.5f, 0.1f) << "standing on the start floor";
  EXPECT_NEAR(PhysicsWorld::Of(app()).gravity().y, JumpZombieController::kGravity, 1e-4f);
}

}  // namespace
}  // namespace romp::game
