/*
 * Checks the two value checks of WoodTree on their own, then plays rounds of duel 2 through
 * WoodScene. Begin opens the duel, replaces the local player's pattern, starts the round and finds
 * the WoodSpawn; until then spawn is null, so FootX and CutterX must not be called earlier. TapAt
 * and Key feed input and run the frames that read it. The tests then compare three places that
 * have to agree: the spawn's own state, the score, and the properties the local player shows to
 * the room.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/wood/WoodSpawn.h"
#include "game/duels/wood/WoodTree.h"
#include "physics/BoxCollider.h"

// The wood duel as the duels scene builds it: trees from the players' patterns, chopping from
// either side, the top and the knock-out, and what a peer's values may do.
namespace romp::game {
namespace {

constexpr int kWood = 2;
// One digit for each of the 101 blocks, counted from the foot; '0' is a block without a branch.
const std::string kAllTrunk(101, '0');

// A pattern of plain trunk with branches at the given places ('1' left, '2' right).
std::string Pattern(std::vector<std::pair<size_t, char>> branches) {
  std::string p = kAllTrunk;
  // The place is not checked, so it must stay below 101.
  for (auto [at, digit] : branches) p[at] = digit;
  return p;
}

struct WoodScene : test_duels::DuelBlockScene {
  WoodSpawn* spawn = nullptr;

  // The duel starts with the local player's pattern set as the scene start would set it.
  bool Begin(const std::string& pattern) {
    if (!Open(kWood)) return false;
    Frames(1);  // the scene starts: its own fresh pattern is out
    // Set after that first frame, or the scene's own pattern would replace it, and before Start,
    // so that the round begins with this one.
    session->client().SetLocalPlayerProperties({{PlayerKeys::kBlocksNumbers, net::Value(pattern)}});
    if (!Start()) return false;
    spawn = block->GetComponentInChildren<WoodSpawn>();
    EXPECT_NE(spawn, nullptr);
    return spawn != nullptr;
  }
  const net::PropertyMap& Own() const {
    const net::ClientRoom* room = session->client().Room();
    return room->players.at(room->localNumber).properties;
  }
  // A tap of the left mouse button at screen x, then the frame that reads it.
  void TapAt(float x) {
    app->input().FeedMousePosition({x, 300});
    // Press and release both arrive before the frame, so the shortest possible tap must still
    // count as one chop.
    app->input().FeedMouseButton(0, true);
    app->input().FeedMouseButton(0, false);
    app->Frame(test_duels::kStep);
  }
  // Press and release get a frame each, so the key is up again before the next input is fed.
  void Key(KeyCode key) {
    app->input().FeedKey(key, true);
    app->Frame(test_duels::kStep);
    app->input().FeedKey(key, false);
    app->Frame(test_duels::kStep);
  }
  float FootX() const { return spawn->woodBase[0]->transform().position().x; }
  float CutterX() const { return spawn->pers[0]->transform().position().x; }
};

// The "end" triggers of a block: the side each sits on relative to the foot.
std::vector<int> BranchSides(const GameObject& block, float footX) {
  std::vector<int> sides;
  for (const BoxCollider* box : block.GetComponentsInChildren<BoxCollider>())
    if (box->gameObject().CompareTag(Tags::kEnd))
      sides.push_back(box->gameObject().transform().position().x < footX ? -1 : 1);
  return sides;
}

TEST(WoodPatternCheck, OnlyExactly101DigitsOfZeroToTwoAreTakenAsTheyAre) {
  struct Case {
    const char* what;
    std::string pattern;
    bool kept;
  };
  // Each rule is broken alone: 100 and 102 digits are wrong only in length, while the '3' and the
  // 'x' sit in patterns of the right length.
  const std::vector<Case> cases{
      {"a pattern as the scene start makes it", Pattern({{5, '1'}, {9, '2'}, {100, '1'}}), true},
      {"plain trunk", kAllTrunk, true},
      {"one digit short", kAllTrunk.substr(1), false},
      {"one digit long", kAllTrunk + "0", false},
      {"a digit 3", Pattern({{50, '3'}}), false},
      {"a letter", Pattern({{7, 'x'}}), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    const std::string got = WoodTree::CheckedPattern(log, "p2", c.pattern);
    // A refused pattern is replaced as a whole by plain trunk, not repaired digit by digit, and
    // leaves a log line; a kept one must leave none.
    EXPECT_EQ(got, c.kept ? c.pattern : kAllTrunk);
    EXPECT_EQ(log.Contains("blocksNumbers"), !c.kept);
  }
}

TEST(WoodPatternCheck, ACubeIndexOutsideTheTreeIsRefusedButAKnockOutIsNot) {
  // Indexes run from 0 to 100, and -1 is the knock-out value. The -2 beside it is refused, so
  // being negative is not enough to pass.
  const std::vector<std::pair<int, bool>> cases{{-1, true},      {0, true},   {100, true},
                                                {101, false},    {-2, false}, {5000, false},
                                                {INT_MIN, false}};
  for (auto [cube, kept] : cases) {
    SCOPED_TRACE(cube);
    Log log;
    const auto got = WoodTree::CheckedCube(log, "p2", cube, 101);
    EXPECT_EQ(got.has_value(), kept);
    if (kept) {
      EXPECT_EQ(*got, cube);
    }
  }
}

TEST(WoodDuel, TheLocalTreeStandsAsItsPatternSaysWithPlainTrunkAtTheFoot) {
  WoodScene s;
  const std::string pattern = Pattern({{5, '1'}, {9, '2'}, {13, '1'}});
  ASSERT_TRUE(s.Begin(pattern));
  ASSERT_EQ(s.spawn->treeCubes.size(), 101u);
  const Vector3 foot = s.spawn->woodBase[0]->transform().position();
  for (size_t k = 0; k < s.spawn->treeCubes.size(); ++k) {
    SCOPED_TRACE(k);
    const GameObject& b = *s.spawn->treeCubes[k];
    // Blocks are 0.4 high and the first sits 0.4 above the foot: block 0 at 0.4, block 5 at 2.4,
    // block 100 at 40.4.
    EXPECT_NEAR(b.transform().position().y, foot.y + 0.4f * static_cast<float>(k) + 0.4f, 1e-4f);
    const int side = WoodTree::BranchSide(pattern[k]);
    EXPECT_EQ(BranchSides(b, foot.x), side == 0 ? std::vector<int>{} : std::vector<int>{side});
  }
  EXPECT_TRUE(s.spawn->pers[0]->activeSelf());
  EXPECT_FALSE(s.spawn->pers[1]->activeSelf()) << "no second player, no second woodcutter";
}

TEST(WoodDuel, ADamagedOwnPatternGivesPlainTrunkInsteadOfACrash) {
  WoodScene s;
  // The digits are valid but there are three of them, so the length alone makes the whole pattern
  // fall back to 101 plain blocks.
  ASSERT_TRUE(s.Begin("012"));
  ASSERT_EQ(s.spawn->treeCubes.size(), 101u);
  for (const auto& b : s.spawn->treeCubes) EXPECT_TRUE(BranchSides(*b, s.FootX()).empty());
  EXPECT_TRUE(s.app->log().Contains("blocksNumbers"));
}

TEST(WoodDuel, EachInputChopsFromItsSideForAPointAndTellsTheOthers) {
  struct Case {
    const char* what;
    std::function<void(WoodScene&)> act;
    int side;
  };
  // Side 0 is left and 1 is right. The taps at 639 and 640 pin the split: the middle itself
  // already belongs to the right.
  const std::vector<Case> cases{
      {"a tap on the left half", [](WoodScene& s) { s.TapAt(100); }, 0},
      {"a tap just left of the middle", [](WoodScene& s) { s.TapAt(639); }, 0},
      {"a tap on the middle", [](WoodScene& s) { s.TapAt(640); }, 1},
      {"a tap on the right half", [](WoodScene& s) { s.TapAt(1200); }, 1},
      {"A", [](WoodScene& s) { s.Key(KeyCode::A); }, 0},
      {"the left arrow", [](WoodScene& s) { s.Key(KeyCode::LeftArrow); }, 0},
      {"D", [](WoodScene& s) { s.Key(KeyCode::D); }, 1},
      {"the right arrow", [](WoodScene& s) { s.Key(KeyCode::RightArrow); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WoodScene s;
    ASSERT_TRUE(s.Begin(kAllTrunk));
    c.act(s);
    EXPECT_EQ(s.scores->score, 1);
    EXPECT_EQ(s.spawn->currentNumberOfBlocks, 1);
    // The property holds the index of the chopped block, one less than the count of chops. The
    // default of -9 is neither an index nor the knock-out value, so a missing property fails the
    // check.
    EXPECT_EQ(IntOr(s.Own(), PlayerKeys::kCurrentNumberOfCube, -9), 0);
    EXPECT_EQ(IntOr(s.Own(), PlayerKeys::kRight, -9), c.side);
    // The woodcutter stands 0.709 from the foot on the side of the chop, and the camera turns with
    // the opposite sign: +30 for left, -30 for right.
    EXPECT_NEAR(s.CutterX(), s.FootX() + (c.side == 0 ? -0.709f : 0.709f), 1e-4f);
    EXPECT_NEAR(s.spawn->camRotSmooth, c.side == 0 ? 30.0f : -30.0f, 1e-4f);
    // The chopped block keeps its place with chips on show; the tree above drops one block.
    const GameObject& chopped = *s.spawn->treeCubes[0];
    EXPECT_FALSE(chopped.GetChild(0)->activeSelf());
    EXPECT_TRUE(chopped.GetChild(1)->activeSelf() || chopped.GetChild(2)->activeSelf());
    s.Seconds(0.2f);
    // Block 1 started at 0.4 * 1 + 0.4 = 0.8 and has come down by one block height to where block
    // 0 stood.
    EXPECT_NEAR(s.spawn->treeCubes[1]->transform().position().y, 0.4f, 1e-4f);
  }
}

TEST(WoodDuel, NoChopDuringTheIntro) {
  WoodScene s;
  ASSERT_TRUE(s.Open(kWood));
  // The start is asked for by hand and not through Begin, so that the test can stop while the
  // intro still runs. The limit of 500 frames turns a block that never appears into a failed
  // assertion instead of an endless loop.
  s.session->client().SetRoomProperties({{RoomKeys::kStart, net::Value(true)}});
  for (int i = 0; i < 500 && !s.block->activeSelf(); ++i) s.Frames(1);
  ASSERT_EQ(s.sync->stateTimes, SyncScreept2::kIntro);
  s.spawn = s.block->GetComponentInChildren<WoodSpawn>();
  s.TapAt(100);
  s.Key(KeyCode::D);
  // Checked again after the input: had the intro ended meanwhile, the zero score below would prove
  // nothing.
  ASSERT_EQ(s.sync->stateTimes, SyncScreept2::kIntro);
  EXPECT_EQ(s.scores->score, 0);
  EXPECT_EQ(s.spawn->currentNumberOfBlocks, 0);
}

TEST(WoodDuel, TheTopGivesAHundredPointsAndFinishesAndThenTapsDoNothing) {
  WoodScene s;
  ASSERT_TRUE(s.Begin(kAllTrunk));
  for (int i = 0; i < 100; ++i) {
    s.TapAt(i % 2 == 0 ? 100.0f : 1200.0f);
    s.Frames(1);
    ASSERT_EQ(s.scores->score, i + 1);
    // Control lasts through the 99th chop (i = 98) and ends with the 100th (i = 99), which leaves
    // one of the 101 blocks standing.
    EXPECT_EQ(s.spawn->isControl, i < 99);
  }
  EXPECT_TRUE(BoolOr(s.Own(), PlayerKeys::kFinish, false));
  s.Frames(1);
  s.TapAt(100);
  s.Key(KeyCode::D);
  EXPECT_EQ(s.scores->score, 100);
  EXPECT_EQ(s.spawn->currentNumberOfBlocks, 100);
}

// Branch blocks 5 (left) and 9 (right): the block that comes down after the fifth chop has a
// branch on the left, so chopping from the left then is the end; from the right it is not.
TEST(WoodDuel, ABranchComingDownOnTheWoodcuttersSideKnocksItOut) {
  const std::string pattern = Pattern({{5, '1'}, {9, '2'}});
  struct Case {
    int side;
    bool knockedOut;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.side);
    WoodScene s;
    ASSERT_TRUE(s.Begin(pattern));
    for (int i = 0; i < 5; ++i) {
      s.TapAt(c.side == 0 ? 100.0f : 1200.0f);
      // Gives the tree time to drop before the next tap. Five chops take blocks 0 to 4, which
      // brings block 5 with its left branch down to the woodcutter.
      s.Seconds(0.2f);
    }
    EXPECT_EQ(!s.spawn->isControl, c.knockedOut);
    EXPECT_EQ(BoolOr(s.Own(), PlayerKeys::kFinish, false), c.knockedOut);
    // The knock-out replaces the index of the last chop with -1; from the right the fifth chop
    // leaves 4.
    EXPECT_EQ(IntOr(s.Own(), PlayerKeys::kCurrentNumberOfCube, -9), c.knockedOut ? -1 : 4);
    EXPECT_EQ(s.spawn->pers[0]->GetChild(WoodSpawn::kModel)->activeSelf(), !c.knockedOut);
    EXPECT_EQ(s.spawn->pers[0]->GetChild(WoodSpawn::kKnockedOutDisplay)->activeSelf(),
              c.knockedOut);
    s.TapAt(1200);
    EXPECT_EQ(s.scores->score, c.knockedOut ? 5 : 6) << "a knocked-out woodcutter chops no more";
  }
}

TEST(WoodDuel, SwitchingTheRootOffTakesTheTreesAway) {
  WoodScene s;
  ASSERT_TRUE(s.Begin(kAllTrunk));
  // A copy of the references, because the spawn's own list may be emptied with the trees, and
  // looping over an empty list would check nothing.
  std::vector<ObjectRef<GameObject>> blocks = s.spawn->treeCubes;
  s.block->SetActive(false);
  s.app->Frame(test_duels::kStep);
  for (const auto& b : blocks) EXPECT_FALSE(b.Get());
  s.block->SetActive(true);
  s.app->Frame(test_duels::kStep);
  EXPECT_EQ(s.spawn->treeCubes.size(), 101u) << "the next turn builds them again";
  EXPECT_EQ(s.spawn->currentNumberOfBlocks, 0);
}

}  // namespace
}  // namespace romp::game
