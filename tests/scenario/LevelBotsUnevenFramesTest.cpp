#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/LevelBot.h"
#include "game/core/NetworkKeys.h"
#include "game/match/PlayerStates_1.h"

namespace romp::test {
namespace {

namespace PlayerKeys = game::PlayerKeys;

// A window's frames are not even: a short one, then a long one with several physics steps.
constexpr double kShortFrame = 0.02;
constexpr double kLongFrame = 0.07;

// A level played from a mix room whose sequence starts with it (its 60 s keep the game short).
struct Level {
  const char* name;
  const char* room;
  const char* sequence;
  int scene;
};

struct Player {
  App* app = nullptr;
  std::unique_ptr<game::LevelBot> bot;
  int deaths = 0;
  int lastState = -9;
};

// Two players whose level bots play on frames alternating between a short and a long one, as
// they do in a window; taps while the player states wait for one, as the party bot does.
struct UnevenFrames {
  ScenarioWorld world{net::SimSettings{}, kShortFrame};
  std::vector<std::unique_ptr<Player>> players;
  bool longNext = true;
  int scene = 0;

  UnevenFrames() {
    world.sim().AddStepHook([this](double) {
      for (auto& p : players) Drive(*p);
      world.sim().SetFrameSeconds(longNext ? kLongFrame : kShortFrame);
      longNext = !longNext;
    });
  }

  App& Connect(const std::string& name, uint64_t seed) {
    auto p = std::make_unique<Player>();
    p->app = &ConnectPlayer(world, name);
    p->bot = game::MakeLevelBot(scene - game::Scenes::SceneOfMode(0), seed);
    players.push_back(std::move(p));
    return *players.back()->app;
  }

  void Drive(Player& p) {
    App& app = *p.app;
    if (!InLevel(app, scene)) return;
    GameObject* character = nullptr;
    game::PlayerStates_1* states = OwnLevelStates(app, &character);
    if (!states) return;
    if (states->statePers == game::PlayerStates_1::kKilled && p.lastState != states->statePers)
      ++p.deaths;
    p.lastState = states->statePers;
    if (states->statePers == game::PlayerStates_1::kWaitingForTap) {
      p.bot->Release(app);
      game::bot::Tap(app.input());
    } else if (states->statePers == game::PlayerStates_1::kPlaying) {
      p.bot->Frame(app, *character);
    } else {
      p.bot->Release(app);
    }
  }
};

TEST(LevelBotsOnUnevenFrames, EachLevelBotStillScoresThroughItsLevel) {
  const std::vector<Level> levels{{"Turn", "Game-4444", "435671", 4},
                                  {"Jump", "Game-5353", "573961", 5},
                                  {"Grab", "Game-6464", "635741", 6},
                                  {"Leap", "Game-7474", "735641", 7},
                                  {"Dash", "Game-9494", "935641", 9}};
  for (const Level& level : levels) {
    SCOPED_TRACE(level.name);
    UnevenFrames game;
    game.scene = level.scene;
    App& host = game.Connect("Anna", 41);
    ASSERT_TRUE(OpenMixLevel(game.world, host, level.room, level.sequence, level.scene));
    App& guest = game.Connect("Boris", 42);
    ASSERT_TRUE(JoinLevel(game.world, guest, level.room, level.scene, 8));
    ASSERT_TRUE(game.world.RunUntil([&] { return PanelsOpen(host, guest); }, 80));
    for (auto& p : game.players) {
      SCOPED_TRACE(p->app->name());
      EXPECT_GT(SeenPlayerInt(host, p->app->name(), PlayerKeys::kScore), 3) << "scored gates";
      EXPECT_LE(p->deaths, 4) << "survives most of the level";
    }
  }
}

}  // namespace
}  // namespace romp::test
