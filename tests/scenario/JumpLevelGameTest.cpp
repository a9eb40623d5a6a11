#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/GameScenes.h"
#include "game/bots/BotApp.h"
#include "game/bots/JumpBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/jump/JumpZombieController.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

// A mix room whose sequence starts with the jump level (scene 5): its 60 s keep the game short;
// the level plays the same as in a room of its own mode.
constexpr const char* kRoom = "Game-5353";
constexpr const char* kSequence = "573961";
constexpr int kJumpScene = 5;

struct Climber {
  App* app = nullptr;
  std::string name;
  game::JumpBot bot;
  float highest = -100;
  double sinceTap = 0;
  int coinsBefore = 0;
  int lastState = 0;
  int deaths = 0;
};

struct JumpLevelGame : ::testing::Test {
  ScenarioWorld world{net::SimSettings{}, 1.0 / 30.0};
  std::vector<std::unique_ptr<Climber>> climbers;

  void SetUp() override {
    // Between two frames, as the players' hands would.
    world.sim().AddStepHook([this](double) {
      for (auto& c : climbers) Drive(*c);
    });
  }

  Climber& Connect(const std::string& name) {
    auto c = std::make_unique<Climber>();
    c->name = name;
    c->app = &world.AddApp(name, [](App& a) { game::RegisterGameScenes(a); });
    auto& client = ScenarioWorld::ClientOf(*c->app);
    EXPECT_TRUE(client.Connect());
    EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
    climbers.push_back(std::move(c));
    return *climbers.back();
  }

  static bool InScene(App& app, int scene) {
    return app.scenes().activeScene().buildIndex == scene &&
           app.scenes().FindObjectOfType<game::PanelFinishLevel>() != nullptr;
  }
  static game::PlayerStates_1* OwnStates(App& app) {
    for (auto* s : app.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
      if (s->IsMine1) return s;
    return nullptr;
  }
  static game::PanelFinishLevel* Panel(App& app) {
    return app.scenes().FindObjectOfType<game::PanelFinishLevel>();
  }
  static std::map<uint32_t, Vector3> Blocks(App& app) {
    std::map<uint32_t, Vector3> out;
    for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
      if (v->templateName().rfind("JumpBlock", 0) == 0)
        out[v->viewId()] = v->transform().position();
    return out;
  }

  // Taps while the states wait for one, climbs with the bot while playing.
  void Drive(Climber& c) {
    App& app = *c.app;
    if (!InScene(app, kJumpScene)) return;
    game::PlayerStates_1* states = OwnStates(app);
    if (!states) return;
    c.sinceTap += app.time().deltaTime();
    if (states->statePers == game::PlayerStates_1::kWaitingForTap && c.sinceTap > 0.5) {
      c.bot.Release(app);
      game::bot::Tap(app.input());
      c.sinceTap = 0;
    } else if (states->statePers == game::PlayerStates_1::kPlaying) {
      c.bot.Frame(app, states->gameObject());
      c.highest = std::max(c.highest, states->transform().position().y);
    } else {
      if (states->statePers == game::PlayerStates_1::kKilled && c.lastState != states->statePers)
        ++c.deaths;
      c.bot.Release(app);
    }
    c.lastState = states->statePers;
  }
};

TEST_F(JumpLevelGame, TwoBotsClimbTheHostsTowerScoreGatesAndThePanelPaysTheirPoints) {
  Climber& host = Connect("Anna");
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{game::Modes::kMix})},
                               {RoomKeys::kNumbersLevelsInGame, net::Value(kSequence)},
                               {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                               {RoomKeys::kStart, net::Value(false)},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})},
                               {RoomKeys::kBet, net::Value(int32_t{0})}};
  ASSERT_TRUE(ScenarioWorld::ClientOf(*host.app).CreateRoom(kRoom, options));
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(*host.app).InRoom(); }));
  ASSERT_TRUE(ScenarioWorld::Session(*host.app).LoadScene(kJumpScene));
  ASSERT_TRUE(world.RunUntil([&] { return InScene(*host.app, kJumpScene); }));
  Climber& guest = Connect("Boris");
  ASSERT_TRUE(ScenarioWorld::ClientOf(*guest.app).JoinRoom(kRoom));
  ASSERT_TRUE(world.RunUntil([&] { return InScene(*guest.app, kJumpScene); }, 8));

  // The host's tower, the same on the guest, which built none of its own.
  ASSERT_TRUE(world.RunUntil([&] { return Blocks(*guest.app).size() >= 100; }, 5));
  world.Seconds(0.5);
  const auto hostBlocks = Blocks(*host.app);
  const auto guestBlocks = Blocks(*guest.app);
  ASSERT_EQ(hostBlocks.size(), 100u);
  ASSERT_EQ(guestBlocks.size(), 100u);
  for (const auto& [view, at] : hostBlocks) {
    ASSERT_TRUE(guestBlocks.count(view)) << view;
    EXPECT_LT(Vector3::Distance(guestBlocks.at(view), at), 1e-3f) << view;
  }

  // The bots play the level's 60 s to the finish panel.
  for (auto& c : climbers) c->coinsBefore = c->app->store().GetInt(game::ProfileKeys::kCoin);
  ASSERT_TRUE(world.RunUntil(
      [&] { return Panel(*host.app)->IsOpen() && Panel(*guest.app)->IsOpen(); }, 75));
  std::map<std::string, int> points;
  for (auto& c : climbers) {
    SCOPED_TRACE(c->name);
    points[c->name] = SeenPlayerInt(*host.app, c->name, PlayerKeys::kScore);
    EXPECT_GT(c->bot.jumpsPressed(), 10);
    EXPECT_GT(c->highest, 30) << "climbed well past the gateless bottom";
    EXPECT_LE(c->deaths, 3) << "the bot survives most of the level";
    EXPECT_GT(points[c->name], 0) << "scored gates";
    EXPECT_EQ(SeenPlayerInt(*guest.app, c->name, PlayerKeys::kScore), points[c->name]);
    EXPECT_EQ(c->app->store().GetInt(game::ProfileKeys::kCoin) - c->coinsBefore, points[c->name])
        << "the level's points paid as coins";
    // The other client shows this climber as a copy.
    App& other = c.get() == &host ? *guest.app : *host.app;
    int copies = 0;
    for (auto* j : other.scenes().FindObjectsOfType<game::JumpZombieController>())
      copies += j->IsOwner() ? 0 : 1;
    EXPECT_EQ(copies, 1);
  }
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return SeenPlayerInt(*guest.app, "Anna", PlayerKeys::kFullScore) == points["Anna"] &&
               SeenPlayerInt(*host.app, "Boris", PlayerKeys::kFullScore) == points["Boris"];
      },
      4));
  // A hundred room objects at once and the play after them stayed inside the server's limits.
  EXPECT_EQ(world.server().Stats().rateDropped, 0u);
  EXPECT_EQ(world.server().Stats().kicked, 0u);
  EXPECT_EQ(world.server().Stats().badMessages, 0u);
}

}  // namespace
}  // namespace romp::test
