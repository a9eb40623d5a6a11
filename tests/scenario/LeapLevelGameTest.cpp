#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/LeapBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/rebound/LvLReboundWorldCreate.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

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

  void Drive(Climber& c) {
    App& app = *c.app;
    if (app.scenes().activeScene().buildIndex != kLeapScene) return;
    GameObject* character = nullptr;
    game::PlayerStates_1* states = OwnLevelStates(app, &character);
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
    App& app = ConnectPlayer(world, name);
    auto c = std::make_unique<Climber>();
    c->app = &app;
    c->bot = std::make_unique<game::LeapBot>(seed);
    climbers.push_back(std::move(c));
    return app;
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
  ASSERT_TRUE(OpenMixLevel(world, host, kRoom, kSequence, kLeapScene));
  App& guest = Connect("Boris", 22);
  ASSERT_TRUE(JoinLevel(world, guest, kRoom, kLeapScene));

  // The host built the shaft once; the guest got the same hundred room objects.
  ASSERT_TRUE(world.RunUntil([&] { return Segments(guest) == 100; }, 3));
  EXPECT_EQ(Segments(host), 100);
  EXPECT_EQ(host.scenes().FindObjectOfType<game::LvLReboundWorldCreate>()->created, 100);
  EXPECT_EQ(guest.scenes().FindObjectOfType<game::LvLReboundWorldCreate>()->created, 0);

  const int coinsHost = Coins(host);
  const int coinsGuest = Coins(guest);
  // The bots tap to start, climb, and the level's 60 s run out on the clock.
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }, 75));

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
  ExpectPaidTheirPoints(host, coinsHost, guest, coinsGuest);
  ASSERT_TRUE(world.RunUntil([&] { return TotalsTookTheLevel(host, guest); }, 3));

  // A hundred room objects at the start stayed inside the server's rate limits.
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test
