#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/FlyBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

// A mix room whose sequence starts with the "Fly" level (scene 3): its level lasts 60 s, where
// a room of the "Fly" mode alone would last 300.
constexpr const char* kRoom = "Game-3131";
constexpr const char* kSequence = "345671";
constexpr int kFlyScene = 3;

struct Flyer {
  App* app = nullptr;
  std::string name;
  std::unique_ptr<game::FlyBot> bot;
  int deaths = 0;
  int lastState = -9;
};

struct FlyLevelGame : ::testing::Test {
  ScenarioWorld world;
  std::vector<std::unique_ptr<Flyer>> flyers;

  void SetUp() override {
    // Between two frames, as the players' hands would: tap to start, then the bot flies.
    world.sim().AddStepHook([this](double) {
      for (auto& f : flyers) Drive(*f);
    });
  }

  App& Connect(const std::string& name, uint64_t seed) {
    App& app = ConnectPlayer(world, name);
    auto f = std::make_unique<Flyer>();
    f->app = &app;
    f->name = name;
    f->bot = std::make_unique<game::FlyBot>(seed);
    flyers.push_back(std::move(f));
    return app;
  }
  static net::NetworkView* Own(App& app) {
    return game::bot::OwnView(app, game::kLevelCharacterTemplate);
  }

  void Drive(Flyer& f) {
    App& app = *f.app;
    if (!InLevel(app, kFlyScene)) return;
    net::NetworkView* own = Own(app);
    if (!own) return;
    auto* states = own->GetComponent<game::PlayerStates_1>();
    if (states->statePers == game::PlayerStates_1::kKilled && f.lastState != states->statePers)
      ++f.deaths;
    f.lastState = states->statePers;
    if (states->statePers == game::PlayerStates_1::kWaitingForTap)
      game::bot::Tap(app.input());
    else if (states->statePers == game::PlayerStates_1::kPlaying)
      f.bot->Frame(app, own->gameObject());
  }

  App& Host() {
    App& app = Connect("Anna", 31);
    EXPECT_TRUE(OpenMixLevel(world, app, kRoom, kSequence, kFlyScene));
    return app;
  }
  App& Guest() {
    App& app = Connect("Boris", 32);
    EXPECT_TRUE(JoinLevel(world, app, kRoom, kFlyScene));
    return app;
  }

  // The gates that pay on each obstacle of a client, by the obstacle's view number.
  static std::map<uint32_t, std::vector<bool>> PayingGates(App& app) {
    std::map<uint32_t, std::vector<bool>> out;
    for (auto* o : app.scenes().FindObjectsOfType<game::FlyObstacleGates>(true)) {
      std::vector<bool>& gates = out[o->GetComponent<net::NetworkView>()->viewId()];
      for (BoxCollider* box : o->gameObject().GetComponentsInChildren<BoxCollider>(true))
        if (box->gameObject().CompareTag(game::Tags::kScore))
          gates.push_back(box->gameObject().activeSelf());
    }
    return out;
  }
};

TEST_F(FlyLevelGame, TwoBotsFlyTheCourseScoreGatesAndThePanelPaysTheirPoints) {
  App& host = Host();
  App& guest = Guest();
  ASSERT_TRUE(world.RunUntil([&] { return Own(host) && Own(guest); }, 3));

  // The host laid the course; the guest's copy pays exactly the same gates.
  const auto hostGates = PayingGates(host);
  ASSERT_GE(hostGates.size(), 50u);
  EXPECT_EQ(PayingGates(guest), hostGates);
  int paying = 0, all = 0;
  for (const auto& [view, gates] : hostGates)
    for (bool on : gates) paying += on ? 1 : 0, all += 1;
  EXPECT_LT(paying, all) << "some gates pay nothing, on both";

  // Each sees the other's flyer as a copy that follows the stream and meets nothing.
  for (App* app : {&host, &guest}) {
    for (auto* flyer : app->scenes().FindObjectsOfType<game::FlappySuperController>()) {
      if (flyer->GetComponent<net::NetworkView>()->isMine()) continue;
      EXPECT_TRUE(flyer->GetComponent<Rigidbody>()->isKinematic());
      EXPECT_FALSE(flyer->GetComponent<CapsuleCollider>()->enabled());
    }
  }

  // The bots tap, the clock starts and they fly the 60 s of the mix level.
  ASSERT_TRUE(world.RunUntil([&] { return RoomInt(host, RoomKeys::kServerTime) >= 1; }, 6));
  const float startZ = Own(host)->transform().position().z;
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }, 64)) << "the level's 60 s";
  EXPECT_EQ(PayingGates(guest).size(), PayingGates(host).size()) << "laid on, alike everywhere";
  // Each client showed the other's flaps on its copy (a flap picks a new pose).
  for (App* app : {&host, &guest}) {
    for (auto* flyer : app->scenes().FindObjectsOfType<game::FlappySuperController>()) {
      if (flyer->GetComponent<net::NetworkView>()->isMine()) continue;
      EXPECT_GT(flyer->characterAnimator->GetFloat(game::FlappySuperController::kFlapPose), 0);
    }
  }

  const int annaScore = SeenPlayerInt(guest, "Anna", PlayerKeys::kScore);
  const int borisScore = SeenPlayerInt(host, "Boris", PlayerKeys::kScore);
  for (auto& f : flyers) {
    SCOPED_TRACE(f->name);
    EXPECT_LE(f->deaths, 3) << "the bot keeps to the gaps";
  }
  EXPECT_GE(annaScore, 100) << "gates were scored, long streaks of them";
  EXPECT_GE(borisScore, 100);
  EXPECT_GT(Own(host)->transform().position().z, startZ) << "flying on when the clock ran out";

  ASSERT_TRUE(world.RunUntil(
      [&] {
        return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) == borisScore &&
               SeenPlayerInt(guest, "Anna", PlayerKeys::kFullScore) == annaScore;
      },
      3));
  EXPECT_EQ(Coins(host), annaScore);
  EXPECT_EQ(Coins(guest), borisScore);
  ExpectNothingDropped(world, "the course fits the message rate");
}

}  // namespace
}  // namespace romp::test
