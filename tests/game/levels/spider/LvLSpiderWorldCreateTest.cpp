/*
 * Checks how the spider course is drawn and laid. The draw tests call the generator's static
 * functions with locally seeded random sources and look at which groups and template indices
 * appear, and how often. The build tests put a generator into an offline room, run a frame so that
 * it lays the course, and read the sections back from the session's network views by their z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Random.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/spider/LvLSpiderWorldCreate.h"
#include "game/levels/spider/SpiderSections.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {
namespace {

using Group = LvLSpiderWorldCreate::Group;

// Which groups the draw gives after `built` sections, over many draws from a fixed seed.
std::set<Group> GroupsDrawn(int built) {
  Random random(7);
  std::set<Group> seen;
  // With 2000 draws even a group with a share of a few percent is practically sure to appear, so
  // comparing sets exposes missing groups as well as unexpected ones.
  for (int i = 0; i < 2000; ++i) seen.insert(LvLSpiderWorldCreate::GroupOf(built, random));
  return seen;
}

TEST(SpiderCourseDraw, SectionsGrowHarderAlongTheCourse) {
  // Both sides of the thresholds at 5 and 10 are covered; 29 is the count before the last of
  // thirty sections.
  const struct {
    int built;
    std::set<Group> groups;
  } cases[] = {{0, {Group::kEasy}},
               {4, {Group::kEasy}},
               {5, {Group::kEasy, Group::kMedium}},
               {9, {Group::kEasy, Group::kMedium}},
               {10, {Group::kEasy, Group::kMedium, Group::kHigh}},
               {29, {Group::kEasy, Group::kMedium, Group::kHigh}}};
  for (const auto& c : cases) EXPECT_EQ(GroupsDrawn(c.built), c.groups) << c.built;
}

TEST(SpiderCourseDraw, LateSectionsAreMostlyHigh) {
  // r in [0.5, 3.25]: whole part 0 easy (0.5 of 2.75), 1 medium (1), 2 or 3 high (1.25).
  Random random(3);
  std::map<Group, int> count;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++count[LvLSpiderWorldCreate::GroupOf(12, random)];
  // The shares are about 0.18, 0.36 and 0.45, so high leads without reaching half. Over 20000
  // draws the random spread is about 0.003, well inside the 0.02 tolerance.
  EXPECT_NEAR(count[Group::kEasy] / double(kDraws), 0.5 / 2.75, 0.02);
  EXPECT_NEAR(count[Group::kMedium] / double(kDraws), 1 / 2.75, 0.02);
  EXPECT_NEAR(count[Group::kHigh] / double(kDraws), 1.25 / 2.75, 0.02);
}

TEST(SpiderCourseDraw, ElementZeroIsNeverDrawnUnlessItIsTheGroupsOnlyTemplate) {
  // With one template index 0 is the only choice; with two the draw is always 1; with four it
  // spreads over 1 to 3.
  const struct {
    size_t count;
    std::set<size_t> indices;
  } cases[] = {{1, {0}}, {2, {1}}, {4, {1, 2, 3}}};
  for (const auto& c : cases) {
    Random random(5);
    std::set<size_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(LvLSpiderWorldCreate::SectionIndex(c.count, random));
    EXPECT_EQ(seen, c.indices) << c.count << " templates";
  }
}

// The host of an offline room lays the course: the start section at the origin, then thirty
// sections thirty apart, each a room object of a registered section template.
struct SpiderCourseBuild : ::testing::Test {
  App app{test::QuietApp("spiderbuild", 11)};
  net::NetworkSession* session = nullptr;

  void SetUp() override {
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    session->client().CreateRoom("OfflineGrab", {});
    app.Frame(0.02);
    RegisterLevelCharacterTemplate(app);  // with the levels' course templates
  }
  // The groups are assigned after AddComponent, so the course must not be laid until the next
  // frame; callers run one before reading Sections().
  LvLSpiderWorldCreate* Generator(const SpiderSections::Groups& groups) {
    auto* g = app.CreateObject("SpiderWorld")->AddComponent<LvLSpiderWorldCreate>();
    g->world_Eesy = groups.easy;
    g->world_Medium = groups.medium;
    g->world_High = groups.high;
    return g;
  }
  // The room's sections by z.
  std::map<float, std::string> Sections() {
    // Keyed by z, so iteration follows the course. Two sections at the same z would count as one
    // and leave the total short.
    std::map<float, std::string> out;
    for (net::NetworkView* v : session->Views())
      if (SpiderSections::FindPlan(v->templateName()))
        out[v->transform().position().z] = v->templateName();
    return out;
  }
};

TEST_F(SpiderCourseBuild, TheHostLaysTheStartAndThirtySectionsAsRoomObjects) {
  const SpiderSections::Groups groups = SpiderSections::DefaultGroups();
  LvLSpiderWorldCreate* g = Generator(groups);
  app.Frame(0.02);
  const std::map<float, std::string> sections = Sections();
  ASSERT_EQ(sections.size(), 31u);
  EXPECT_EQ(sections.begin()->first, 0);
  EXPECT_EQ(sections.begin()->second, groups.easy[0]);
  // The start section is not counted: thirty steps of 30 give 900, which is also the z of the last
  // section.
  EXPECT_EQ(g->kolvo_w, 30);
  EXPECT_FLOAT_EQ(g->pos, 900);
  // The search skips element 0, as the draw does for groups with more than one template; the group
  // must not be empty, or begin() + 1 would be invalid.
  auto in = [](const std::vector<std::string>& group, const std::string& name) {
    return std::find(group.begin() + 1, group.end(), name) != group.end();
  };
  int i = 0;
  for (const auto& [z, name] : sections) {
    EXPECT_FLOAT_EQ(z, 30.0f * static_cast<float>(i)) << name;
    // Section i is drawn with i - 1 already built, so 1 to 5 match counts 0 to 4 (easy only) and 6
    // to 10 match counts 5 to 9 (no high yet).
    if (i >= 1 && i <= 5) {
      EXPECT_TRUE(in(groups.easy, name)) << "section " << i << " " << name;
    }
    if (i >= 6 && i <= 10) {
      EXPECT_FALSE(in(groups.high, name)) << "section " << i << " " << name;
    }
    if (i >= 1) {
      EXPECT_NE(name, groups.easy[0]) << "the start section is laid once";
    }
    ++i;
  }
  for (net::NetworkView* v : session->Views())
    if (SpiderSections::FindPlan(v->templateName())) {
      EXPECT_TRUE(v->isRoomObject()) << v->templateName();
    }
  // Set-up lays the course once.
  g->SpawnWorld();
  EXPECT_EQ(Sections().size(), 31u);
}

TEST_F(SpiderCourseBuild, AGroupOfOneTemplateLaysThatTemplate) {
  LvLSpiderWorldCreate* g =
      Generator({{"SpiderStart", "SpiderHall"}, {"SpiderPillars"}, {"SpiderTeeth"}});
  app.Frame(0.02);
  std::set<std::string> names;
  for (const auto& [z, name] : Sections()) names.insert(name);
  // Equality also requires medium and high to come up at least once; high can be drawn for the
  // last twenty sections, so a miss is very unlikely.
  EXPECT_EQ(names,
            (std::set<std::string>{"SpiderStart", "SpiderHall", "SpiderPillars", "SpiderTeeth"}));
  // Small groups repeat their template and do not shorten the course.
  EXPECT_EQ(g->kolvo_w, 30);
}

}  // namespace
}  // namespace romp::game
