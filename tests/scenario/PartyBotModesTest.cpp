#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "LevelGame.h"
#include "game/bots/BotApp.h"
#include "game/bots/PartyBot.h"
#include "game/core/NetworkKeys.h"

namespace romp::test {
namespace {

using game::PartyBot;
namespace Modes = game::Modes;
namespace Scenes = game::Scenes;

// Each level is cut to this many seconds of its shared clock (on every client alike), so a
// whole game stays short; what the bots do is the same.
constexpr int kLevelSeconds = 30;

struct ModeCase {
  int mode;
  int levels;  // party levels the game plays before the podium
};

class PartyBotModes : public ::testing::TestWithParam<ModeCase> {};

// Two party bots go from the start menu into the hub, from their hub room through the portal
// of the mode, play its level (the mix: five different levels) with the level's own bot
// policy, stand on the podium and come back to the start menu. The bots earn level points on every level, so their totals are more than
// the podium's bonus.
TEST_P(PartyBotModes, TwoBotsPlayTheModeFromThePortalToThePodiumAndBack) {
  const ModeCase c = GetParam();
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  PartyCrew crew(kLevelSeconds);
  std::vector<std::unique_ptr<std::vector<int>>> scenes;
  for (int i = 0; i < 2; ++i) {
    scenes.push_back(std::make_unique<std::vector<int>>());
    std::vector<int>* loaded = scenes.back().get();
    App& app = OpenStartMenu(world, game::bot::Nickname(i), [i, loaded](App& a) {
      game::bot::StoreIdentity(a, i);
      a.scenes().AddSceneLoadedListener(
          [loaded](const SceneInfo& scene) { loaded->push_back(scene.buildIndex); });
    });
    crew.Add(app, i, c.mode, 11);
  }
  const auto& bots = crew.bots;
  const std::vector<std::string>& warnings = crew.warnings;
  ASSERT_TRUE(world.RunUntil([&] { return crew.Step(); }, 60 + c.levels * (kLevelSeconds + 40)))
      << "stuck: " << crew.Stages();

  EXPECT_TRUE(warnings.empty()) << warnings.front() << " (the portal was not walked into)";
  for (size_t i = 0; i < bots.size(); ++i) {
    const PartyBot::Result& r = bots[i]->result();
    SCOPED_TRACE(bots[i]->nickname());
    EXPECT_EQ(r.room, bots[0]->result().room);
    EXPECT_TRUE(r.reachedPodium);
    EXPECT_TRUE(r.backAtMenu);
    const int bonus = r.place == 1 ? 150 : 75;
    EXPECT_GT(r.fullScore, bonus) << "the bot earned level points";
    EXPECT_EQ(r.coinsAfter - r.coinsBefore, r.fullScore);
    std::vector<int> levels;
    for (int s : *scenes[i])
      if (s >= Scenes::SceneOfMode(Modes::kFly) && s <= Scenes::SceneOfMode(Modes::kDash))
        levels.push_back(s);
    EXPECT_EQ(levels.size(), static_cast<size_t>(c.levels));
    EXPECT_EQ(std::set<int>(levels.begin(), levels.end()).size(), levels.size())
        << "no level twice";
    if (c.mode != Modes::kMix && !levels.empty()) {
      EXPECT_EQ(levels[0], Scenes::SceneOfMode(c.mode));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PartyBotModes,
                         ::testing::Values(ModeCase{Modes::kMix, 5}, ModeCase{Modes::kFly, 1},
                                           ModeCase{Modes::kTurn, 1}, ModeCase{Modes::kJump, 1},
                                           ModeCase{Modes::kGrab, 1}, ModeCase{Modes::kLeap, 1},
                                           ModeCase{Modes::kRun, 1}, ModeCase{Modes::kDash, 1}),
                         [](const ::testing::TestParamInfo<ModeCase>& param) {
                           return "Mode" + std::to_string(param.param.mode);
                         });

}  // namespace
}  // namespace romp::test
