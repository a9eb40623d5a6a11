#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/JumpBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/jump/JumpZombieController.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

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
    c->app = &ConnectPlayer(world, name);
    climbers.push_back(std::move(c));
    return *climbers.back();
  }

  static game::PlayerStates_1* OwnStates(App& app) {
    for (auto* s : app.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
      if (s->IsMine1) return s;
    return nullptr;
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
    if (!InLevel(app, kJumpScene)) return;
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
  ASSERT_TRUE(OpenMixLevel(world, *host.app, kRoom, kSequence, kJumpScene));
  Climber& guest = Connect("Boris");
  ASSERT_TRUE(JoinLevel(world, *guest.app, kRoom, kJumpScene, 8));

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
  for (auto& c : climbers) c->coinsBefore = Coins(*c->app);
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(*host.app, *guest.app); }, 75));
  std::map<std::string, int> points;
  for (auto& c : climbers) {
    SCOPED_TRACE(c->name);
    points[c->name] = SeenPlayerInt(*host.app, c->name, PlayerKeys::kScore);
    EXPECT_GT(c->bot.jumpsPressed(), 10);
    EXPECT_GT(c->highest, 30) << "climbed well past the gateless bottom";
    EXPECT_LE(c->deaths, 3) << "the bot survives most of the level";
    EXPECT_GT(points[c->name], 0) << "scored gates";
    EXPECT_EQ(SeenPlayerInt(*guest.app, c->name, PlayerKeys::kScore), points[c->name]);
    EXPECT_EQ(Coins(*c->app) - c->coinsBefore, points[c->name])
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
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test
