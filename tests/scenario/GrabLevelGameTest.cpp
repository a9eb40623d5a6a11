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
#include "game/bots/GrabBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/spider/LvLSpiderWorldCreate.h"
#include "game/levels/spider/SpiderSections.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

namespace PlayerKeys = game::PlayerKeys;

constexpr const char* kRoom = "Game-4646";
// A mix room whose sequence starts with the Grab level (scene 6): its level lasts 60 s, which
// keeps the game short; the test ends when that level's panel has paid.
constexpr const char* kSequence = "643791";
constexpr int kGrabScene = 6;
constexpr int kSections = game::LvLSpiderWorldCreate::kSections + 1;  // with the start

// One player of the room, played by the Grab bot: it taps when the player states wait for a
// tap (the start, a restart) and swings while the state is 1.
struct Swinger {
  App* app = nullptr;
  std::unique_ptr<game::GrabBot> bot;
  float furthest = -10;  // the furthest the own character got along the course
  int deaths = 0;
  int lastState = 0;
};

struct GrabLevelGame : ::testing::Test {
  ScenarioWorld world;
  std::vector<std::unique_ptr<Swinger>> swingers;

  void SetUp() override {
    world.sim().AddStepHook([this](double) {
      for (auto& s : swingers) Drive(*s);
    });
  }

  void Drive(Swinger& s) {
    App& app = *s.app;
    if (app.scenes().activeScene().buildIndex != kGrabScene) return;
    GameObject* character = nullptr;
    game::PlayerStates_1* states = OwnLevelStates(app, &character);
    if (!states) return;
    const int state = states->statePers;
    if ((state == game::PlayerStates_1::kKilled || state == game::PlayerStates_1::kFallen) &&
        s.lastState != state)
      ++s.deaths;
    s.lastState = state;
    if (state == game::PlayerStates_1::kPlaying) {
      s.furthest = std::max(s.furthest, character->transform().position().z);
      s.bot->Frame(app, *character);
      return;
    }
    s.bot->Release(app);
    if (state == game::PlayerStates_1::kWaitingForTap) game::bot::Tap(app.input());
  }

  App& Connect(const std::string& name, uint64_t seed) {
    App& app = ConnectPlayer(world, name);
    auto s = std::make_unique<Swinger>();
    s->app = &app;
    s->bot = std::make_unique<game::GrabBot>(seed);
    swingers.push_back(std::move(s));
    return app;
  }
  static int Sections(App& app) {
    int n = 0;
    for (const net::NetworkView* v : ScenarioWorld::Session(app).Views())
      n += game::SpiderSections::FindPlan(v->templateName()) && v->isRoomObject() ? 1 : 0;
    return n;
  }
};

TEST_F(GrabLevelGame, TwoBotsSwingAlongTheHostsCourseScoreGatesAndArePaidAtTheFinish) {
  App& host = Connect("Anna", 31);
  ASSERT_TRUE(OpenMixLevel(world, host, kRoom, kSequence, kGrabScene));
  App& guest = Connect("Boris", 32);
  ASSERT_TRUE(JoinLevel(world, guest, kRoom, kGrabScene));

  // The host laid the course once; the guest got the same room objects and laid none.
  ASSERT_TRUE(world.RunUntil([&] { return Sections(guest) == kSections; }, 3));
  EXPECT_EQ(Sections(host), kSections);
  EXPECT_EQ(host.scenes().FindObjectOfType<game::LvLSpiderWorldCreate>()->kolvo_w, 30);
  EXPECT_EQ(guest.scenes().FindObjectOfType<game::LvLSpiderWorldCreate>()->kolvo_w, 0);

  const int coinsHost = Coins(host);
  const int coinsGuest = Coins(guest);
  // The bots tap to start, swing, and the level's 60 s run out on the clock.
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }, 75));

  for (auto& s : swingers) {
    App& app = *s->app;
    SCOPED_TRACE(app.name());
    EXPECT_GT(s->furthest, 150) << "past the first sections";
    EXPECT_LE(s->deaths, 8) << "it survives a good while";
    const int score = SeenPlayerInt(app, app.name(), PlayerKeys::kScore);
    EXPECT_GE(score, 10) << "gates were scored";
    std::printf("[ grab ] %s: furthest %.1f, deaths %d, points %d, presses %d\n",
                app.name().c_str(), s->furthest, s->deaths, score, s->bot->presses());
  }
  ExpectPaidTheirPoints(host, coinsHost, guest, coinsGuest);
  ASSERT_TRUE(world.RunUntil([&] { return TotalsTookTheLevel(host, guest); }, 3));

  // The course's room objects at the start stayed inside the server's rate limits.
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test
