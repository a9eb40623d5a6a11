#include <gtest/gtest.h>

#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/bots/JumpBot.h"
#include "physics/BoxCollider.h"

namespace romp::game {
namespace {

using Column = JumpBot::Column;

// What the bot's rays would report: columns every 0.2 from -3.8, blocks as z ranges with a
// top, saws as z ranges with the height the ray meets them.
struct Scene {
  App app{test::QuietApp("jumpbot")};
  std::vector<Column> columns;
  Scene() {
    for (int i = 0; i <= 38; ++i) columns.push_back({-3.8f + 0.2f * static_cast<float>(i), {}, {}});
  }
  Collider* Block(float z0, float z1, float top) {
    Collider* c = app.CreateObject("Block")->AddComponent<BoxCollider>();
    for (Column& col : columns)
      if (col.z >= z0 - 1e-3f && col.z <= z1 + 1e-3f) col.solids.emplace_back(c, top);
    return c;
  }
  void Saw(float z0, float z1, float y) {
    for (Column& col : columns)
      if (col.z >= z0 - 1e-3f && col.z <= z1 + 1e-3f) col.traps.push_back(y);
  }
};

TEST(JumpBotLook, TheNextBlockIsTheLowestTopWithinAJump) {
  struct Case {
    float top;
    bool picked;
  };
  // Feet at 0: a top 0.8 to 3.6 above is within a jump (3.9 high).
  for (const Case& c :
       std::vector<Case>{{0.5f, false}, {1.2f, true}, {3.3f, true}, {4.2f, false}}) {
    Scene s;
    s.Block(-1, 1, 0);  // the block underfoot
    Collider* next = s.Block(1.4f, 3.0f, c.top);
    const auto seen = JumpBot::NextAbove(s.columns, 0, 0);
    EXPECT_EQ(seen.has_value() && seen->collider == next, c.picked) << "top " << c.top;
  }
  Scene two;
  Collider* low = two.Block(1.4f, 3.0f, 3.0f);
  two.Block(-3.0f, -1.4f, 3.4f);
  const auto seen = JumpBot::NextAbove(two.columns, 0, 0);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->collider, low);
  EXPECT_NEAR(seen->zMin, 1.4f, 1e-3f);
  EXPECT_NEAR(seen->zMax, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(seen->top, 3.0f);
}

TEST(JumpBotLook, ItLandsOnTheSawFreeEndNearestToItAndNotOnTheSaw) {
  struct Case {
    float from;    // where the character comes from
    float landLo;  // the stretch the landing spot must lie in
    float landHi;
  };
  // A 3.2 slab from 0.6 to 3.8 with a saw over 1.8 to 2.6.
  const std::vector<Case> cases{{0, 0.6f, 1.4f}, {1.0f, 0.6f, 1.4f}, {3.9f, 3.0f, 3.8f}};
  for (const Case& c : cases) {
    Scene s;
    Collider* slab = s.Block(0.6f, 3.8f, 3);
    s.Saw(1.8f, 2.6f, 3.5f);
    const auto seen = JumpBot::Find(s.columns, slab, c.from);
    ASSERT_TRUE(seen.has_value());
    ASSERT_TRUE(seen->landZ.has_value());
    EXPECT_GE(*seen->landZ, c.landLo) << "from " << c.from;
    EXPECT_LE(*seen->landZ, c.landHi) << "from " << c.from;
  }
  // A saw high above the top (another block's) does not count.
  Scene high;
  Collider* slab = high.Block(0.6f, 2.2f, 3);
  high.Saw(1.0f, 1.8f, 6.5f);
  const auto seen = JumpBot::Find(high.columns, slab, 0);
  ASSERT_TRUE(seen.has_value() && seen->landZ.has_value());
  EXPECT_NEAR(*seen->landZ, 1.4f, 0.01f);
  // Saws all over it: nowhere to land.
  Scene covered;
  Collider* small = covered.Block(1.0f, 1.6f, 3);
  covered.Saw(0.8f, 1.8f, 3.4f);
  const auto none = JumpBot::Find(covered.columns, small, 0);
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->landZ.has_value());
}

}  // namespace
}  // namespace romp::game
