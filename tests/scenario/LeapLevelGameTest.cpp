#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/GameScenes.h"
#include "game/bots/BotApp.h"
#include "game/bots/LeapBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/rebound/LvLReboundWorldCreate.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

constexpr const char* kRoom = "Game-5757";
// A mix room whose sequence starts with the Leap level (scene 7): its level lasts 60 s, which
// keeps the game short; the test ends when that level's panel has paid.
constexpr const char* kSequence = "743961";
constexpr int kLeapScene = 7;

// One player of the room, played by the Leap bot: it taps when the player states wait for a
// tap (the start, a restart) and plays the climb while the state is 1.
struct Climber {
  App* app = nullptr;
  std::unique_ptr<game::LeapBot> bot;
  float highest = -10;  // the highest the own character got
  int deaths = 0;
  int lastState = 0;
};

struct LeapLevelGame : ::testing::Test {
  ScenarioWorld world;
  std::vector<std::unique_ptr<Climber>> climbers;

  void SetUp() override {
    world.sim().AddStepHook([this](double) {
      for (auto& c : climbers) Drive(*c);
    });
  }

  static game::PlayerStates_1* OwnStates(App& app, GameObject** character) {
    net::NetworkView* own = game::bot::OwnView(app, game::kLevelCharacterTemplate);
    if (!own) return nullptr;
    *character = &own->gameObject();
    return own->GetComponent<game::PlayerStates_1>();
  }

  void Drive(Climber& c) {
    App& app = *c.app;
    if (app.scenes().activeScene().buildIndex != kLeapScene) return;
    GameObject* character = nullptr;
    game::PlayerStates_1* states = OwnStates(app, &character);
    if (!states) return;
    if (states->statePers == game::PlayerStates_1::kKilled && c.lastState != states->statePers)
      ++c.deaths;
    c.lastState = states->statePers;
    if (states->statePers == game::PlayerStates_1::kWaitingForTap) {
      game::bot::Tap(app.input());
    } else if (states->statePers == game::PlayerStates_1::kPlaying) {
      c.highest = std::max(c.highest, character->transform().position().y);
      c.bot->Frame(app, *character);
    }
  }

  App& Connect(const std::string& name, uint64_t seed) {
    App& app = world.AddApp(name, [](App& a) { game::RegisterGameScenes(a); });
    auto& client = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(client.Connect());
    EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
    auto c = std::make_unique<Climber>();
    c->app = &app;
    c->bot = std::make_unique<game::LeapBot>(seed);
    climbers.push_back(std::move(c));
    return app;
  }
  static game::PanelFinishLevel* Panel(App& app) {
    return app.scenes().FindObjectOfType<game::PanelFinishLevel>();
  }
  static bool InLeap(App& app) {
    return app.scenes().activeScene().buildIndex == kLeapScene && Panel(app) != nullptr;
  }
  static int Segments(App& app) {
    int n = 0;
    for (const net::NetworkView* v : ScenarioWorld::Session(app).Views())
      n += v->templateName().rfind("ReboundSegment", 0) == 0 && v->isRoomObject() ? 1 : 0;
    return n;
  }
};

TEST_F(LeapLevelGame, TwoBotsClimbTheHostsShaftScoreGatesAndArePaidAtTheFinish) {
  App& host = Connect("Anna", 21);
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{game::Modes::kMix})},
                               {RoomKeys::kNumbersLevelsInGame, net::Value(std::string(kSequence))},
                               {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                               {RoomKeys::kStart, net::Value(false)},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})},
                               {RoomKeys::kBet, net::Value(int32_t{0})}};
  ASSERT_TRUE(ScenarioWorld::ClientOf(host).CreateRoom(kRoom, options));
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(host).InRoom(); }));
  ASSERT_TRUE(ScenarioWorld::Session(host).LoadScene(kLeapScene));
  ASSERT_TRUE(world.RunUntil([&] { return InLeap(host); }));
  App& guest = Connect("Boris", 22);
  ASSERT_TRUE(ScenarioWorld::ClientOf(guest).JoinRoom(kRoom));
  ASSERT_TRUE(
      world.RunUntil([&] { return ScenarioWorld::ClientOf(guest).InRoom() && InLeap(guest); }));

  // The host built the shaft once; the guest got the same hundred room objects.
  ASSERT_TRUE(world.RunUntil([&] { return Segments(guest) == 100; }, 3));
  EXPECT_EQ(Segments(host), 100);
  EXPECT_EQ(host.scenes().FindObjectOfType<game::LvLReboundWorldCreate>()->created, 100);
  EXPECT_EQ(guest.scenes().FindObjectOfType<game::LvLReboundWorldCreate>()->created, 0);

  const int coinsHost = host.store().GetInt(game::ProfileKeys::kCoin);
  const int coinsGuest = guest.store().GetInt(game::ProfileKeys::kCoin);
  // The bots tap to start, climb, and the level's 60 s run out on the clock.
  ASSERT_TRUE(world.RunUntil([&] { return Panel(host)->IsOpen() && Panel(guest)->IsOpen(); }, 75));

  for (auto& c : climbers) {
    App& app = *c->app;
    SCOPED_TRACE(app.name());
    EXPECT_GT(c->highest, 60) << "past the first group of segments";
    EXPECT_LE(c->deaths, 6) << "it survives a good while";
    const int score = SeenPlayerInt(app, app.name(), PlayerKeys::kScore);
    EXPECT_GE(score, 10) << "gates were scored";
    std::printf("[ leap ] %s: highest %.1f, deaths %d, points %d, taps %d\n", app.name().c_str(),
                c->highest, c->deaths, score, c->bot->taps());
  }
  EXPECT_EQ(SeenPlayerInt(guest, "Anna", PlayerKeys::kScore),
            SeenPlayerInt(host, "Anna", PlayerKeys::kScore));
  EXPECT_EQ(host.store().GetInt(game::ProfileKeys::kCoin) - coinsHost,
            SeenPlayerInt(host, "Anna", PlayerKeys::kScore));
  EXPECT_EQ(guest.store().GetInt(game::ProfileKeys::kCoin) - coinsGuest,
            SeenPlayerInt(guest, "Boris", PlayerKeys::kScore));
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) ==
                   SeenPlayerInt(host, "Boris", PlayerKeys::kScore) &&
               SeenPlayerInt(guest, "Anna", PlayerKeys::kFullScore) ==
                   SeenPlayerInt(guest, "Anna", PlayerKeys::kScore);
      },
      3));

  // A hundred room objects at the start stayed inside the server's rate limits.
  const net::ServerStats& stats = world.server().Stats();
  EXPECT_EQ(stats.rateDropped, 0u);
  EXPECT_EQ(stats.kicked, 0u);
  EXPECT_EQ(stats.badMessages, 0u);
}

}  // namespace
}  // namespace romp::test
