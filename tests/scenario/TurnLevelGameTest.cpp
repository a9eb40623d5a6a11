#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/TurnBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/zigzag/ZigZagController.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

// A mix room whose sequence starts with the "Turn" level (scene 4) and then goes to the
// podium: its level lasts 60 s, which keeps the game short; a "Turn" room's own 300 s plays
// the same.
constexpr const char* kRoom = "Game-4242";
constexpr const char* kSequence = "41";
constexpr int kTurnScene = 4;

struct Player {
  App* app = nullptr;
  std::string name;
  std::unique_ptr<game::TurnBot> bot;
};

game::ZigZagController* OwnRunner(App& app) {
  net::NetworkView* own = game::bot::OwnView(app, game::kLevelCharacterTemplate);
  return own ? own->GetComponent<game::ZigZagController>() : nullptr;
}

struct TurnLevelGame : ::testing::Test {
  ScenarioWorld world{net::SimSettings{}, 1.0 / 30.0};
  std::vector<std::unique_ptr<Player>> players;

  void SetUp() override {
    // Between two frames, as a player's hands would: the party bot's rule in a level.
    world.sim().AddStepHook([this](double) {
      for (auto& p : players) Drive(*p);
    });
  }

  static void Drive(Player& p) {
    App& app = *p.app;
    game::ZigZagController* runner = OwnRunner(app);
    if (!runner || app.scenes().activeScene().buildIndex != kTurnScene) return;
    auto* states = runner->GetComponent<game::PlayerStates_1>();
    if (states->statePers == game::PlayerStates_1::kWaitingForTap)
      game::bot::Tap(app.input());
    else if (states->statePers == game::PlayerStates_1::kPlaying)
      p.bot->Frame(app, runner->gameObject());
  }

  App& Connect(const std::string& name, uint64_t seed) {
    App& app = ConnectPlayer(world, name);
    auto p = std::make_unique<Player>();
    p->app = &app;
    p->name = name;
    p->bot = std::make_unique<game::TurnBot>(seed);
    players.push_back(std::move(p));
    return app;
  }
};

TEST_F(TurnLevelGame, TwoBotsRunTheZigZagToTheFinishPanelAndArePaidTheirGates) {
  App& host = Connect("Anna", 3);
  ASSERT_TRUE(OpenMixLevel(world, host, kRoom, kSequence, kTurnScene));
  App& guest = Connect("Boris", 4);
  ASSERT_TRUE(JoinLevel(world, guest, kRoom, kTurnScene));

  // Mid-level: each runs its own character; the other's copy follows the stream, kinematic.
  ASSERT_TRUE(world.RunUntil([&] { return RoomInt(host, RoomKeys::kServerTime) >= 20; }, 30));
  for (App* app : {&host, &guest}) {
    std::vector<net::NetworkView*> views = game::bot::ViewsOf(*app, game::kLevelCharacterTemplate);
    ASSERT_EQ(views.size(), 2u);
    for (net::NetworkView* v : views) {
      auto* runner = v->GetComponent<game::ZigZagController>();
      ASSERT_NE(runner, nullptr);
      EXPECT_TRUE(runner->enabled());
      EXPECT_EQ(runner->IsOwner(), v->isMine());
      if (!v->isMine()) {
        EXPECT_TRUE(v->GetComponent<Rigidbody>()->isKinematic());
      }
    }
    EXPECT_GT(OwnRunner(*app)->transform().position().y, game::ZigZagController::kFallHeight)
        << "still on the path";
  }

  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }, 50));
  for (auto& p : players) {
    SCOPED_TRACE(p->name);
    App& other = p->app == &host ? guest : host;
    const int points = SeenPlayerInt(other, p->name, PlayerKeys::kScore);
    // The minute passes about 30 gates: one streak pays over 400, a fall halfway about 250.
    EXPECT_GT(points, 300) << "a streak of gates over the minute";
    EXPECT_GT(p->bot->turnsPressed(), 20);
    EXPECT_EQ(Coins(*p->app), points) << "paid as coins";
  }
  ASSERT_TRUE(world.RunUntil([&] { return TotalsTookTheLevel(host, guest); }, 3));
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test
