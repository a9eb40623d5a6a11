/*
 * Checks the tower builder at three levels: the rule for side offsets alone, whole towers stacked
 * from a seeded random source, and the room objects made by the host. Between calls the builder
 * remembers the last template, the last side and the next height, so each placement depends on
 * those before it and a tower has to be stacked in order. The seeded tests ask for placements
 * directly and create no blocks, while the host test lets the builder run by itself within a
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Random.h"
#include "game/levels/jump/JumpBlocks.h"
#include "game/levels/jump/LvLJumpBlockPositions.h"
#include "game/levels/jump/LvLJumpWorldCreate.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {
namespace {

TEST(JumpTower, ASideOffsetGoesToTheOtherSideAndOneTooCloseToTheLastIsTripled) {
  struct Case {
    float r, previousZ, z;
  };
  // The sign of the draw does not count, only its size: the result goes to the side opposite
  // previousZ. For example, 0.02 after 0.05 becomes -0.02, which is just 0.07 away, and so is
  // tripled to -0.06.
  const std::vector<Case> cases{
      {1.5f, 0, 1.5f},        {-1.5f, 0, 1.5f},  // from the centre line: to +z
      {1.5f, 2, -1.5f},       {-1.5f, 2, -1.5f},       {1.5f, -1, 1.5f},
      {-1.5f, -1, 1.5f},      {0.05f, 0, 0.15f},  // within 0.1 of the last: tripled
      {0.02f, 0.05f, -0.06f}, {-0.03f, -0.01f, 0.09f}, {0.2f, 0, 0.2f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LvLJumpWorldCreate::SideOffset(c.r, c.previousZ), c.z, 1e-5f)
        << "r " << c.r << " after " << c.previousZ;
}

// The builder alone, its draws from a seeded random source.
struct Tower {
  App app{test::QuietApp("tower")};
  LvLJumpWorldCreate* tower = nullptr;
  Random random{7};
  // No frame is run here, so the builder does not start stacking by itself, and Stack gets every
  // placement from the beginning.
  explicit Tower(std::vector<JumpBlockTemplate> blocks = JumpTowerBlocks()) {
    tower = app.CreateObject("Tower")->AddComponent<LvLJumpWorldCreate>();
    tower->blocks = std::move(blocks);
  }
  // A placement may come back empty, and such calls are skipped. The result can therefore be
  // shorter than n, down to nothing when there are no templates.
  std::vector<JumpBlockPlacement> Stack(int n = LvLJumpWorldCreate::kBlockCount) {
    std::vector<JumpBlockPlacement> out;
    for (int i = 0; i < n; ++i)
      if (auto p = tower->PlaceNext(random)) out.push_back(*p);
    return out;
  }
};

TEST(JumpTower, AHundredBlocksNeverRepeatATemplateAlternateSidesAndRiseByThreePlusTheirExtra) {
  Tower t;
  const std::vector<JumpBlockPlacement> placed = t.Stack();
  ASSERT_EQ(placed.size(), 100u);
  EXPECT_NE(placed[0].index, 0) << "the first block is never template 0";
  float lastSideZ = 0;
  float expectedY = -1;
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    const JumpBlockTemplate& block = t.tower->blocks[static_cast<size_t>(placed[i].index)];
    if (i > 0) {
      EXPECT_NE(placed[i].index, placed[i - 1].index);
    }
    EXPECT_FLOAT_EQ(placed[i].position.x, 3.79f);
    EXPECT_NEAR(placed[i].position.y, expectedY, 1e-3f);
    // A block with no side layout stands on the centre line and leaves lastSideZ alone. The next
    // side block must still go opposite the last side block, not opposite the centre.
    if (block.positions) {
      const float z = placed[i].position.z;
      EXPECT_GE(std::fabs(z), block.positions->L - 1e-5f);
      EXPECT_LE(std::fabs(z), block.positions->R + 1e-5f);
      // Before the first side block lastSideZ is 0, which counts as not positive, so that block
      // has to go to +z.
      EXPECT_TRUE(lastSideZ > 0 ? z < 0 : z > 0) << "z " << z << " after " << lastSideZ;
      lastSideZ = z;
      // The extra height is added after the block is checked, because it lifts the blocks above
      // and not the block itself: an extra of 0.5 on a block at -1 puts the next at 2.5.
      expectedY += block.positions->plusY;
    } else {
      EXPECT_EQ(placed[i].position.z, 0);
    }
    expectedY += 3;
  }
  // After the last block posY already holds the height where another one would go.
  EXPECT_NEAR(t.tower->posY, expectedY, 1e-3f);
}

TEST(JumpTower, TheSameSeedStacksTheSameTower) {
  Tower a, b;
  // Each tower has its own source with seed 7, so neither uses up the other's draws.
  const auto first = a.Stack(), second = b.Stack();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].index, second[i].index);
    EXPECT_EQ(first[i].position.z, second[i].position.z);
  }
  // Every template is used somewhere in a hundred.
  std::vector<int> uses(a.tower->blocks.size(), 0);
  for (const auto& p : first) ++uses[static_cast<size_t>(p.index)];
  // Random draws do not promise this in general. It holds for this seed, and changing the number
  // or order of draws can change the outcome.
  for (size_t i = 0; i < uses.size(); ++i) EXPECT_GT(uses[i], 0) << a.tower->blocks[i].name;
}

TEST(JumpTower, OneTemplateStillStacksAWholeTowerWithAnErrorAndNoneStacksNothing) {
  // Redrawing until the index differs from the last would never end with one template.
  Tower one(std::vector<JumpBlockTemplate>{{"Only", JumpBlockLayout{1, 2, 0.5f}}});
  const auto placed = one.Stack();
  ASSERT_EQ(placed.size(), 100u);
  for (const auto& p : placed) EXPECT_EQ(p.index, 0);
  // The first block is at -1 and each of the other 99 rises by 3 + 0.5, so the last is at 345.5.
  EXPECT_NEAR(placed[99].position.y, -1 + 99 * 3.5f, 1e-2f);
  EXPECT_LT(placed[1].position.z * placed[0].position.z, 0) << "still alternating";
  EXPECT_TRUE(one.app.log().ContainsError("at least two are needed"));

  Tower none(std::vector<JumpBlockTemplate>{});
  EXPECT_TRUE(none.Stack().empty());
  EXPECT_TRUE(none.app.log().ContainsError("no block templates"));
}

// The host stacks the tower as room objects when the builder starts.
TEST(JumpTower, TheHostCreatesAHundredRoomObjectsWithTheirLayouts) {
  App app(test::QuietApp("host"));
  auto& session = net::NetworkSession::Attach(app, {}, nullptr);
  session.client().SetOfflineMode(true);
  session.client().CreateRoom("OfflineTower", {});
  app.Frame(0.02);
  // The templates have to be known by name, and the room open, before the frame in which the
  // builder starts and creates its blocks.
  RegisterJumpBlockTemplates(app);
  auto* tower = app.CreateObject("Tower")->AddComponent<LvLJumpWorldCreate>();
  // The list is filled in before the next frame because the builder stacks from it when it starts.
  tower->blocks = JumpTowerBlocks();
  app.Frame(0.02);

  int blocks = 0;
  for (net::NetworkView* view : session.Views()) {
    if (view->templateName().rfind("JumpBlock", 0) != 0) continue;
    ++blocks;
    EXPECT_TRUE(view->isRoomObject()) << view->templateName();
    const auto* positions = view->GetComponent<LvLJumpBlockPositions>();
    for (const JumpBlockTemplate& t : JumpTowerBlocks()) {
      if (t.name != view->templateName()) continue;
      // A layout component must be there exactly when the template has a layout. This is settled
      // first, since the comparisons below read both.
      ASSERT_EQ(positions != nullptr, t.positions.has_value()) << t.name;
      if (!positions) continue;
      EXPECT_EQ(positions->L, t.positions->L);
      EXPECT_EQ(positions->R, t.positions->R);
      EXPECT_EQ(positions->plusY, t.positions->plusY);
    }
  }
  // The count also makes sure that the checks in the loop really ran.
  EXPECT_EQ(blocks, 100);
}

}  // namespace
}  // namespace romp::game
