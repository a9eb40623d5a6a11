/*
 * Checks the lava duel in two layers. The first tests call the tower plan, the height scoring and
 * the surface movement directly with tables of numbers, so no scene is needed. The rest use a
 * fixture that opens the duels scene, starts the walk and keeps pointers to the character, its
 * trigger handler and the lava. Those tests then move the surface, the character or the game
 * clock, step frames, and read the outcome from the score, the player's finish property and the
 * objects left in the room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../WalkingDuelFixture.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/RoomValues.h"
#include "game/duels/lava/LavaAnim.h"
#include "game/duels/lava/LavaHeightScores.h"
#include "game/duels/lava/LavaPieces.h"
#include "game/duels/lava/LavaTower.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

constexpr int kLava = 6;

// ---- the rules ----

TEST(LavaTower, EndsAtFiftyPiecesOrWithTheTopPieceOnceThePointIsAboveThree) {
  struct Case {
    const char* what;
    std::vector<LavaTower::PieceSize> sizes;
    float startY;
    size_t ramps;  // pieces before the top one
    bool top;
  };
  // A piece is laid before the height is tested, and the test is strictly above 3. With a rise of
  // 1, 25 pieces reach -22 + 25 = 3, which is not enough, so a 26th is laid. With a rise of 2, 12
  // pieces reach 2 and the 13th reaches 4. Starting at 4 still lays one piece first.
  const std::vector<Case> cases{
      {"a rise of 1 from -22 passes 3 with the 26th piece", {{3, 1}}, -22, 26, true},
      {"a rise of 2 from -22 passes 3 with the 13th", {{2, 2}}, -22, 13, true},
      {"flat pieces never get there: 50 and no top", {{2, 0}}, -22, 50, false},
      {"starting above 3: one piece, then the top", {{2, 1}}, 4, 1, true},
  };
  for (const Case& c : cases) {
    const auto plan = LavaTower::Plan(c.sizes, [](int) { return 0; }, {0, c.startY, 0});
    // The top piece is an entry of the plan too, so it is taken off before comparing with the ramp
    // count.
    const size_t ramps = plan.size() - (c.top ? 1 : 0);
    EXPECT_EQ(ramps, c.ramps) << c.what;
    EXPECT_LE(ramps, static_cast<size_t>(LavaTower::kMaxPieces)) << c.what;
    // Has to stop the test here, because back() on an empty plan is undefined.
    ASSERT_FALSE(plan.empty());
    // An index of -1 marks the top piece; ramps carry their index into the sizes.
    EXPECT_EQ(plan.back().piece == -1, c.top) << c.what;
    if (c.top) {
      EXPECT_GT(plan.back().position.y, LavaTower::kTopAbove) << c.what;
    }
  }
  // A chooser out of range still only picks pieces that exist.
  const auto wild = LavaTower::Plan({{3, 1}, {2, 1}}, [](int) { return 7; }, {0, -22, 0});
  // With two sizes, a choice of 7 has to land on index 1, the last that exists.
  for (const auto& p : wild) EXPECT_TRUE(p.piece == -1 || p.piece == 1);
  // Without sizes there is no tower at all, not even a lone top piece.
  EXPECT_TRUE(LavaTower::Plan({}, [](int) { return 0; }, {}).empty());
}

TEST(LavaTower, TheSpiralTurnsAtItsCornersAndComesBackToItsStart) {
  struct Case {
    int heading, ox, oz, next;
  };
  // The heading steps on when the offset reaches the end of its side: x = 6 for 0, z = 6 for 1, x
  // = 0 for 2 and z = 0 for 3, which wraps to 0. One unit short of the corner it stays as it was.
  for (const Case& c : std::vector<Case>{{0, 6, 0, 1},
                                         {0, 5, 0, 0},
                                         {1, 6, 6, 2},
                                         {1, 6, 5, 1},
                                         {2, 0, 6, 3},
                                         {2, 1, 6, 2},
                                         {3, 0, 0, 0},
                                         {3, 0, 1, 3}})
    EXPECT_EQ(LavaTower::Turn(c.heading, c.ox, c.oz), c.next)
        << c.heading << " at " << c.ox << "," << c.oz;
  // Pieces of 3: two along each side of a 6 by 6 square, back at the start after eight.
  const auto plan = LavaTower::Plan({{3, 1}}, [](int) { return 0; }, {0, -22, 0});
  // Entries up to index 8 are read below, so a shorter plan must end the test.
  ASSERT_GT(plan.size(), 9u);
  const std::vector<int> headings{0, 0, 1, 1, 2, 2, 3, 3, 0};
  for (size_t i = 0; i < headings.size(); ++i) EXPECT_EQ(plan[i].heading, headings[i]) << i;
  EXPECT_FLOAT_EQ(plan[8].position.x, 0);
  EXPECT_FLOAT_EQ(plan[8].position.z, 0);
  // Eight rises of 1 lift the ninth piece from -22 to -14, straight above the start.
  EXPECT_FLOAT_EQ(plan[8].position.y, -14);
}

TEST(LavaHeightScores, EachUnitAboveFiveScoresOnceGoingDownAndUpAgainScoresNothing) {
  struct Case {
    const char* what;
    std::vector<float> heights;  // above the start, one per frame
    int steps;                   // times 2 points were given
  };
  const std::vector<Case> cases{
      {"below five nothing", {1, 3, 4.9f, 5}, 0},
      {"just past five", {5.01f}, 1},
      {"one step per frame, a jump catches up", {9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f}, 5},
      {"down and up between the same heights", {5.5f, 2, 5.5f, 2, 5.9f}, 1},
      {"each further unit", {5.5f, 6.5f, 7.5f, 7.2f, 8.5f}, 4},
  };
  for (const Case& c : cases) {
    // The height to pass next, which Climbed moves up by one each time it scores. Keeping it
    // between frames is what stops a second climb from scoring: at 9.5 it goes 5, 6, 7, 8, 9, 10
    // over five frames, and the sixth gives nothing.
    float dist = 5;
    int steps = 0;
    for (float h : c.heights)
      if (LavaHeightScores::Climbed(-22, -22 + h, dist)) ++steps;
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST(LavaAnim, TheSurfaceRisesAtItsSpeedAndNeverAboveOneAndAHalf) {
  struct Case {
    float y, dt, expected;
  };
  // At 0.5 a second, -26 becomes -25.5 after one second, and 1.2 would become 1.7 but is held at
  // 1.5. The last row shows a floor as well: -199.99 is lifted to -100.
  for (const Case& c :
       std::vector<Case>{{-26, 1, -25.5f}, {1.2f, 1, 1.5f}, {1.5f, 100, 1.5f}, {-200, 0.02f, -100}})
    EXPECT_FLOAT_EQ(LavaAnim::RiseSurface(c.y, 0.5f, c.dt), c.expected) << c.y;
  float offset = 0;
  bool down = false;
  // Offset and direction carry over from call to call. The bounds allow 0.006 beyond 0.02 on
  // either side, plus a little for float rounding.
  for (int i = 0; i < 1000; ++i) {
    LavaAnim::Wobble(offset, down, 0.1f);
    EXPECT_LE(offset, 0.02f + 0.006f + 1e-5f);
    EXPECT_GE(offset, -0.02f - 0.006f - 1e-5f);
  }
}

// ---- the duel in the duels scene ----

class LavaDuel : public ::testing::Test {
 public:
  // A failed assert here makes gtest skip the test body, so the tests may use walker and lava
  // without checking them.
  void SetUp() override {
    ASSERT_TRUE(duel.Open(kLava));
    // Read before the walk starts, as the tower test expects this very value back once the duel is
    // switched off.
    gravityBefore = PhysicsWorld::Of(*duel.app).gravity();
    walker = duel.StartWalking();
    ASSERT_NE(walker, nullptr);
    triggers = walker->GetComponent<TriggerControllerInPers>();
    lava = duel.block->GetComponentInChildren<LavaAnim>();
    ASSERT_NE(lava, nullptr);
  }
  int Score() { return duel.scores->score; }
  // Reads the local player's own property; no room or no such property counts as not finished.
  bool Finished() {
    const net::ClientRoom* room = CurrentRoom(*duel.app);
    return room && BoolOr(room->Local()->properties, PlayerKeys::kFinish, false);
  }
  // Finds the top piece by its template name among the session's network views; null when there is
  // none.
  GameObject* Top() {
    for (net::NetworkView* v : duel.session->Views())
      if (v->templateName() == LavaPieces::kTopTemplate) return &v->gameObject();
    return nullptr;
  }
  GameObject* Camera() { return duel.app->scenes().Find("Main Camera"); }

  test_duels::WalkingDuelScene duel;
  Vector3 gravityBefore;
  // These point into scene objects that go away with the duel, so a test that runs past the finish
  // must not use them unchecked.
  ControllerPersFreeWalk* walker = nullptr;
  TriggerControllerInPers* triggers = nullptr;
  LavaAnim* lava = nullptr;
};

TEST_F(LavaDuel, TheHostBuildsATowerOfAtMostFiftyPiecesUnderStrongGravityAndTakesItAllAway) {
  int ramps = 0;
  for (const char* name : LavaPieces::RampTemplates()) ramps += duel.RoomObjects(name);
  EXPECT_GT(ramps, 0);
  EXPECT_LE(ramps, LavaTower::kMaxPieces);
  EXPECT_EQ(duel.RoomObjects(LavaPieces::kTopTemplate), 1);
  ASSERT_NE(Top(), nullptr);
  EXPECT_GT(Top()->transform().position().y, LavaTower::kTopAbove);
  EXPECT_FLOAT_EQ(PhysicsWorld::Of(*duel.app).gravity().y, -29.81f);
  ASSERT_NE(walker->GetComponent<LavaHeightScores>(), nullptr) << "height points on the walker";

  // Switching the block off ends the duel; two frames pass before the room is counted again.
  duel.block->SetActive(false);
  duel.Frames(2);
  EXPECT_EQ(duel.RoomObjects(LavaPieces::kTopTemplate), 0);
  for (const char* name : LavaPieces::RampTemplates()) EXPECT_EQ(duel.RoomObjects(name), 0);
  EXPECT_EQ(duel.Own(kHubCharacterTemplate), nullptr) << "the character went with the duel";
  EXPECT_EQ(PhysicsWorld::Of(*duel.app).gravity(), gravityBefore) << "gravity given back";
}

TEST_F(LavaDuel, TheLavaRisesAfterTenSecondsAndStopsAtOneAndAHalf) {
  GameObject* surface = lava->lava2.Get();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->name(), "LavaFloor");
  walker->gameObject().SetActive(false);  // out of the lava's way: only the lava is watched
  // The lava's clock runs from the duel's start (its intro included).
  while (lava->lavaTime < 9.5f) duel.Frames(1);
  const float low = surface->transform().position().y;
  // Ends near 9.9 s on the lava's clock, just short of the 10 s at which it starts to rise.
  duel.Seconds(0.4f);
  EXPECT_FLOAT_EQ(surface->transform().position().y, low) << "still before 10 s";
  while (lava->lavaTime < 11.5f) duel.Frames(1);
  // From 10 s to 11.5 s at 0.5 a second makes 0.75; the tolerance covers the frames by which the
  // loop overshoots.
  EXPECT_NEAR(surface->transform().position().y, low + 0.75f, 0.05f) << "0.5 a second";
  Vector3 p = surface->transform().position();
  // Lifted by hand to save the long wait. Three seconds from 1.0 would reach 2.5, so it is the
  // limit that stops it.
  surface->transform().SetPosition({p.x, 1.0f, p.z});
  duel.Seconds(3);
  EXPECT_FLOAT_EQ(surface->transform().position().y, LavaAnim::kHighest);
}

TEST_F(LavaDuel, TouchingTheLavaFinishesThePlayerWithTheOverviewAndNoPortalPoints) {
  GameObject* surface = lava->lava2.Get();
  const Vector3 at = walker->transform().position();
  surface->transform().SetPosition({0, at.y + 1, 0});  // the lava closes over the character
  // Alone in the room, this player's finish ends the duel, and its character goes with it.
  ObjectRef<ControllerPersFreeWalk> own = walker;
  // Stops in the very frame the touch is handled, while the character can still be inspected.
  // Testing the reference first keeps the loop from reading triggers on a character that is gone.
  for (int i = 0; i < 5 && own && triggers->enabled(); ++i) duel.Frames(1);
  ASSERT_TRUE(own) << "still there in the frame it touched the lava";
  EXPECT_FALSE(triggers->enabled());
  EXPECT_EQ(walker->states, 0) << "input off";
  // From here on the character may be gone, so the checks below use the room, the camera and the
  // score.
  duel.Frames(1);
  EXPECT_TRUE(Finished());
  GameObject* camera = Camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(Vector3::Distance(camera->transform().position(), {0, 11.11f, 0.21f}), 0, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, 54.56f, 0.01f);
  EXPECT_EQ(Score(), 0);
}

TEST_F(LavaDuel, ThePortalOnTopGivesFiftyOnceAndPutsTheCharacterBackAtItsStart) {
  GameObject* top = Top();
  ASSERT_NE(top, nullptr);
  Transform* portalAt = top->transform().Find("LavaPortal");
  ASSERT_NE(portalAt, nullptr);
  GameObject* portal = &portalAt->gameObject();
  auto* box = portal->GetComponent<BoxCollider>();
  // Otherwise points for height could mix with the fifty.
  walker->GetComponent<LavaHeightScores>()->SetEnabled(false);  // only the portal's points
  triggers->TriggerEnter1(*box);
  // The handler is called directly, so switching the component off does not keep this call from
  // arriving; the handler itself has to refuse it, or the score would be 100.
  triggers->TriggerEnter1(*box);  // a second touch counts for nothing
  EXPECT_EQ(Score(), 50);
  EXPECT_FALSE(triggers->enabled());
  EXPECT_EQ(walker->states, 0);
  EXPECT_NEAR(Vector3::Distance(walker->transform().position(), triggers->startPos), 0, 1e-3f);
  EXPECT_EQ(portal->tag(), "Untagged");
  duel.Frames(1);
  EXPECT_TRUE(Finished());
}

TEST_F(LavaDuel, ClimbingScoresTwoPerUnitPastFiveOnTheOwnCharacter) {
  auto* height = walker->GetComponent<LavaHeightScores>();
  const float start = height->startPos.y;
  // Without this, the strong gravity would pull the character off the height under test.
  walker->GetComponent<Rigidbody>()->SetIsKinematic(true);  // held where it is put
  // The heights to pass are 5, 6 and 7: 5.5, 6.5 and 7.5 score, 3 and 4 are too low, and 6.8 gives
  // nothing because 6 was already passed. One frame each is enough, as no height here skips a
  // step.
  for (float h : {3.0f, 5.5f, 6.5f, 4.0f, 6.8f, 7.5f}) {
    walker->transform().SetPosition({-20, start + h, -20});
    duel.Frames(1);
  }
  EXPECT_EQ(Score(), 3 * LavaHeightScores::kPointsPerStep);
}

}  // namespace
}  // namespace romp::game
