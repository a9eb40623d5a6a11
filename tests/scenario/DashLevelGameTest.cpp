#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/LevelBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/island/IslandController.h"
#include "game/levels/island/LvLIslandSpawnIslands.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

constexpr int kDashScene = 9;
constexpr int kIslandCount = 64;

// One player of the island level with its level bot.
struct Hopper {
  App* app = nullptr;
  std::unique_ptr<game::LevelBot> bot;
  int tapWait = 0;  // frames until the next tap while the states wait for one
};

struct DashLevel : ::testing::Test {
  ScenarioWorld world;
  std::vector<std::unique_ptr<Hopper>> hoppers;

  void SetUp() override {
    world.sim().AddStepHook([this](double) {
      for (auto& h : hoppers) Drive(*h);
    });
  }

  App& Host(const std::string& room, int mode, const std::string& sequence, int island) {
    App& app = ConnectPlayer(world, "Anna");
    net::RoomOptions options = GameRoomOptions(mode, sequence);
    options.initialProperties[RoomKeys::kIsland] = net::Value(int32_t{island});
    auto& client = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(client.CreateRoom(room, options));
    EXPECT_TRUE(world.RunUntil([&] { return client.InRoom(); }));
    return app;
  }
  App& Join(const std::string& name, const std::string& room) {
    App& app = ConnectPlayer(world, name);
    auto& client = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(client.JoinRoom(room));
    EXPECT_TRUE(world.RunUntil([&] { return client.InRoom(); }));
    return app;
  }
  void Play(App& app, uint64_t seed) {
    auto h = std::make_unique<Hopper>();
    h->app = &app;
    h->bot = game::MakeLevelBot(game::Modes::kDash, seed);
    ASSERT_NE(h->bot, nullptr);
    hoppers.push_back(std::move(h));
  }

  static bool InScene(App& app, int scene) {
    return app.scenes().activeScene().buildIndex == scene;
  }
  static game::IslandController* Own(App& app) {
    net::NetworkView* own = game::bot::OwnView(app, game::kLevelCharacterTemplate);
    return own ? own->GetComponent<game::IslandController>() : nullptr;
  }
  static game::SyncScreept1* Sync(App& app) {
    return app.scenes().FindObjectOfType<game::SyncScreept1>();
  }
  static std::vector<GameObject*> Islands(App& app) {
    std::vector<GameObject*> out;
    for (GameObject* o : app.scenes().FindGameObjectsWithTag(game::Tags::kScore))
      if (o->GetComponent<net::NetworkView>()) out.push_back(o);
    return out;
  }

  // Between two frames, as the player's hand would: a tap when the states wait for one, the
  // level bot while playing.
  static void Drive(Hopper& h) {
    App& app = *h.app;
    game::IslandController* own = InScene(app, kDashScene) ? Own(app) : nullptr;
    auto* states = own ? own->GetComponent<game::PlayerStates_1>() : nullptr;
    if (!states) return;
    if (states->statePers == game::PlayerStates_1::kPlaying) {
      h.bot->Frame(app, own->gameObject());
      return;
    }
    h.bot->Release(app);
    if (states->statePers == game::PlayerStates_1::kWaitingForTap && --h.tapWait <= 0) {
      game::bot::Tap(app.input());
      h.tapWait = 20;
    }
  }
};

// A Mix room whose sequence starts with the island level keeps the game to one 60 s level.
TEST_F(DashLevel, TwoPlayersHopTheSameRingToTheFinishPanelAndArePaidTheirIslands) {
  App& host = Host("Game-7070", game::Modes::kMix, "957368", 200);
  ASSERT_TRUE(ScenarioWorld::Session(host).LoadScene(kDashScene));
  App& guest = Join("Boris", "Game-7070");
  ASSERT_TRUE(world.RunUntil([&] { return Own(host) && Own(guest); }, 8))
      << "both characters appear once the ring is there";
  Play(host, 1);
  Play(guest, 2);

  // Both see one ring, island for island in the same place.
  ASSERT_EQ(Islands(host).size(), static_cast<size_t>(kIslandCount));
  ASSERT_EQ(Islands(guest).size(), static_cast<size_t>(kIslandCount));
  for (int n = 1; n <= kIslandCount; ++n) {
    GameObject* a = host.scenes().Find(std::to_string(n));
    GameObject* b = guest.scenes().Find(std::to_string(n));
    ASSERT_TRUE(a && b) << n;
    EXPECT_LT((a->transform().position() - b->transform().position()).Magnitude(), 1e-3f) << n;
  }

  ASSERT_TRUE(world.RunUntil([&] { return Sync(host)->serverTime >= 30; }, 45));
  for (App* app : {&host, &guest}) {
    game::IslandController* own = Own(*app);
    ASSERT_NE(own, nullptr);
    EXPECT_GE(own->numberOfIsland, 5) << app->name() << " hops along the ring";
    // The other player's copy follows its stream and simulates nothing.
    for (net::NetworkView* v : game::bot::ViewsOf(*app, game::kLevelCharacterTemplate))
      if (!v->isMine()) {
        EXPECT_TRUE(v->GetComponent<Rigidbody>()->isKinematic());
      }
  }
  const int annaPoints = SeenPlayerInt(guest, "Anna", PlayerKeys::kScore);
  const int borisPoints = SeenPlayerInt(host, "Boris", PlayerKeys::kScore);
  EXPECT_GT(annaPoints, 0);
  EXPECT_GT(borisPoints, 0);

  // To the end of the level's 60 s.
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }, 6));
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) > 0 &&
               SeenPlayerInt(guest, "Anna", PlayerKeys::kFullScore) > 0;
      },
      4));
  ExpectPaidTheirPoints(host, 0, guest, 0);
  EXPECT_GE(Coins(host), annaPoints);
  ExpectNothingDropped(world, "64 islands fit the message burst");
}

// The host's own move to the next level, made inside its frame as the game's finish panel
// does: the room hears of the scene in this frame's send, the scene is set up at the end of the
// frame, and what its set-up creates leaves with the next frame's send.
class LoadSceneInFrame : public Component {
 public:
  int scene = 0;
  bool* loaded = nullptr;
  void Update() override {
    if (*loaded) return;
    *loaded = ScenarioWorld::Session(app()).LoadScene(scene);
  }
};

// The host moves the room into the level and drops off the network before the ring it laid
// at set-up ever left it: whoever is host next lays the ring, and everyone left gets a
// character.
TEST_F(DashLevel, WhenTheHostDropsBeforeItsRingLeftItTheNextHostLaysItForEveryone) {
  App& host = Host("Game-7171", game::Modes::kDash, "9", 15);
  App& boris = Join("Boris", "Game-7171");
  App& clara = Join("Clara", "Game-7171");
  bool loaded = false;
  bool severed = false;
  world.sim().AddStepHook([&](double) {
    if (loaded && !severed) world.network().Sever("Anna");
    severed = loaded;
  });
  auto* loader = host.CreateObject("Loader")->AddComponent<LoadSceneInFrame>();
  loader->scene = kDashScene;
  loader->loaded = &loaded;
  ASSERT_TRUE(
      world.RunUntil([&] { return InScene(boris, kDashScene) && InScene(clara, kDashScene); }));
  ASSERT_TRUE(world.RunUntil([&] { return Own(boris) && Own(clara); }, 40))
      << "the characters wait for the ring the departed host never sent";
  world.Seconds(1);
  EXPECT_EQ(Islands(boris).size(), static_cast<size_t>(kIslandCount)) << "one ring, not two";
  EXPECT_EQ(Islands(clara).size(), static_cast<size_t>(kIslandCount));
  EXPECT_TRUE(ScenarioWorld::ClientOf(boris).IsHost());
  auto* ring = boris.scenes().FindObjectOfType<game::LvLIslandSpawnIslands>(true);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->islandsCreated, kIslandCount) << "laid by the new host";
  EXPECT_EQ(world.server().Stats().rateDropped, 0u);
}

// A host who leaves after laying it leaves the ring behind (it belongs to the room).
TEST_F(DashLevel, TheRingOutlivesTheHostWhoLaidItAndIsNotLaidAgain) {
  App& host = Host("Game-7272", game::Modes::kDash, "9", 300);
  ASSERT_TRUE(ScenarioWorld::Session(host).LoadScene(kDashScene));
  App& boris = Join("Boris", "Game-7272");
  ASSERT_TRUE(world.RunUntil([&] { return Own(boris) != nullptr; }, 8));
  ASSERT_TRUE(ScenarioWorld::ClientOf(host).LeaveRoom());
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(boris).IsHost(); }));
  world.Seconds(1.5);
  EXPECT_EQ(Islands(boris).size(), static_cast<size_t>(kIslandCount));
  EXPECT_NE(Own(boris), nullptr);
}

}  // namespace
}  // namespace romp::test
