/*
 * Checks what a finished duel series pays and how the finish room pays it, plus the birds of the
 * waiting room. The reward rules are tested as plain functions: RankOf turns a score into a place
 * and Reward turns player count, place and score into coins. FinishRoom then sets up a lone
 * offline player whose score must be in the player properties before the room object is activated,
 * because activation itself reads the score, pays and writes to the profile. The bird test stands
 * apart with its own app and follows one bird from spawn to removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/math/Quaternion.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundController2.h"
#include "game/match/FinishRoomController.h"
#include "game/match/SpawnBirdsWaitingRoom.h"
#include "net/sync/NetworkSession.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Every player's reward in a finished duel series, in the order of `scores`.
std::vector<int> Rewards(const std::vector<int>& scores) {
  std::vector<int> out;
  const int n = static_cast<int>(scores.size());
  // The whole list goes to RankOf for each score, so tied players get the same rank and the same
  // reward.
  for (int s : scores)
    out.push_back(FinishRoomController::Reward(n, FinishRoomController::RankOf(s, scores), s));
  return out;
}

TEST(FinalResultsDuelReward, RewardsByScoreRankAndPlayerCount) {
  struct Case {
    const char* name;
    std::vector<int> scores;
    std::vector<int> rewards;
  };
  // The rows also pin the bonus steps. Among three, 30 + 100 = 130 and 20 + 50 = 70, while the
  // last gets no bonus and 10 is lifted to 50. Among two, 400 + 50 = 450 is cut to 425. The cap
  // thus depends on the player count: 550, 475, 425 and 375 for four down to one.
  const Case cases[] = {
      // Equal leaders share rank 1: 900 + 150 capped at 550; 300 + 50; the last gets the floor.
      {"four", {900, 900, 300, 0}, {550, 550, 350, 50}},
      {"four-spread", {0, 120, 260, 400}, {50, 170, 360, 550}},
      {"three", {30, 20, 10}, {130, 70, 50}},
      {"three-capped", {600, 420, 5}, {475, 470, 50}},
      {"two", {400, 100}, {425, 100}},
      {"two-tied", {40, 40}, {90, 90}},
      // Alone: no rank bonus, at least 50, at most 375.
      {"alone-none", {0}, {50}},
      {"alone-some", {200}, {200}},
      {"alone-much", {1000}, {375}},
      // More than four players earn nothing at all, not even the floor.
      {"five", {500, 400, 300, 200, 100}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rewards(c.scores), c.rewards);
  }
}

TEST(FinalResultsDuelReward, RankCountsOnlyScoresStrictlyAbove) {
  const std::vector<int> scores{900, 900, 300, 0};
  EXPECT_EQ(FinishRoomController::RankOf(900, scores), 1);
  // Two scores lie above 300, so its rank is 3 and rank 2 goes to nobody.
  EXPECT_EQ(FinishRoomController::RankOf(300, scores), 3);
  EXPECT_EQ(FinishRoomController::RankOf(0, scores), 4);
  // Player counts outside one to four have no reward entry, so callers must test the optional
  // before using it.
  EXPECT_FALSE(FinishRoomController::RewardFor(0).has_value());
  EXPECT_FALSE(FinishRoomController::RewardFor(5).has_value());
}

// A lone player in an offline room whose duels scene has a registry and a finish room that is
// opened by activating it.
struct FinishRoom {
  App app{test::QuietApp("duels")};
  InitializationObjects* registry = nullptr;
  GameObject* room = nullptr;
  FinishRoomController* controller = nullptr;
  GameObject* camera = nullptr;

  // Order matters here: offline mode comes before the room is created, and the score is set once a
  // frame has passed in which the client can enter the room.
  explicit FinishRoom(int score) {
    app.store().SetInt(ProfileKeys::kCoin, 10);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    session.client().CreateRoom("solo", {});
    app.Frame(0.02);
    session.client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{score})}});
    app.Frame(0.02);

    GameObject* registryObject = app.CreateObject("InitializationObjects");
    registry = registryObject->AddComponent<InitializationObjects>();
    registry->textCoinRewardInEnd = app.CreateObject("Reward")->AddComponent<Text>();
    GameObject* panel = app.CreateObject("PanelReward");
    panel->SetActive(false);
    registry->panelRewardInEnd = panel;
    GameObject* bank = app.CreateObject("Sounds");
    bank->AddComponent<AudioSource>();
    registry->soundController2 = bank->AddComponent<SoundController2>();
    camera = app.CreateObject("Main Camera");
    // Placed away from the finish view, so the position checked later proves that the controller
    // moved the camera.
    camera->transform().SetPosition({5, 5, 5});

    room = app.CreateObject("FinishRoom");
    // Deactivated before the controller is added, so the controller does not start until a test
    // activates the room, by which time cam and the registry are wired.
    room->SetActive(false);
    controller = room->AddComponent<FinishRoomController>();
    controller->cam = camera;
  }
  int Coins() { return app.store().GetInt(ProfileKeys::kCoin); }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 0.02) app.Frame(0.02);
  }
};

TEST(FinalResultsDuelReward, ALonePlayerIsPaidAtOnceCountsAWinAndSeesThePanelASecondLater) {
  FinishRoom f(200);
  f.room->SetActive(true);

  // No frame has run since activation, so the checks up to the camera position cover work done
  // within SetActive. A score of 200 lies between the floor of 50 and the cap of 375 for one
  // player and is paid unchanged.
  EXPECT_EQ(f.Coins(), 10 + 200);
  EXPECT_EQ(f.app.store().PendingChanges(), 0u) << "coins flushed when paid";
  EXPECT_EQ(f.app.store().GetInt(ProfileKeys::kScaleParty5Play), 1);
  EXPECT_EQ(f.app.store().GetInt(ProfileKeys::kScaleParty2Win), 1);
  EXPECT_EQ(f.registry->textCoinRewardInEnd->text(), "200");
  EXPECT_EQ(f.controller->AddBonus(), 0);
  EXPECT_EQ(f.controller->nicknamesPlayers.size(), 1u);
  EXPECT_EQ(f.controller->scoresPlayers, std::vector<int>{200});
  const Vector3 at = f.camera->transform().position();
  EXPECT_NEAR(at.x, 0.108f, 1e-4f);
  EXPECT_NEAR(at.y, 1.14f, 1e-4f);
  EXPECT_NEAR(at.z, -10.78f, 1e-4f);

  // The two waits bracket the one-second delay: still hidden after about 0.9 s, shown after about
  // 1.1 s.
  f.Seconds(0.9);
  EXPECT_FALSE(f.registry->panelRewardInEnd->activeSelf());
  f.Seconds(0.2);
  EXPECT_TRUE(f.registry->panelRewardInEnd->activeSelf());
  EXPECT_EQ(f.Coins(), 210) << "paid once";
}

TEST(FinalResultsDuelReward, ALonePlayerWithoutPointsStillGetsFifty) {
  FinishRoom f(0);
  f.room->SetActive(true);
  EXPECT_EQ(f.Coins(), 10 + 50);
  EXPECT_EQ(f.registry->textCoinRewardInEnd->text(), "50");
}

TEST(WaitingRoomBirds, ABirdAppearsNearASpawnPointWithItsTurnAndIsGoneThirtySecondsLater) {
  App app{test::QuietApp("birds")};
  app.templates().Register("Bird", [](GameObject&) {});
  GameObject* spawn = app.CreateObject("Spawn");
  spawn->transform().SetPositionAndRotation({10, 4, -3}, Quaternion::Euler(0, 90, 0));
  auto* birds = app.CreateObject("Birds")->AddComponent<SpawnBirdsWaitingRoom>();
  birds->spawnsBirds = {spawn};
  birds->bird = "Bird";
  // Shorter than one 0.02 s frame, so the first frame already spawns a bird.
  birds->wait1 = 0.01f;

  app.Frame(0.02);
  // Held as an ObjectRef because it reads as null once the bird is destroyed, which the last check
  // needs; a raw pointer would dangle.
  ObjectRef<GameObject> bird = app.scenes().Find("Bird");
  ASSERT_NE(bird.Get(), nullptr);
  const Vector3 off = bird->transform().position() - Vector3{10, 4, -3};
  EXPECT_LE(std::fabs(off.x), 1.99f);
  EXPECT_LE(std::fabs(off.y), 0.99f);
  EXPECT_LE(std::fabs(off.z), 1.99f);
  EXPECT_LT(Quaternion::Angle(bird->transform().rotation(), spawn->transform().rotation()), 0.01f);
  // Spawning has replaced the 0.01 set above with a new delay for the next bird, somewhere from 3
  // to 12.1 s.
  EXPECT_GE(birds->wait1, 3.0f);
  EXPECT_LE(birds->wait1, 12.1f);

  for (int i = 0; i < 1480; ++i) app.Frame(0.02);  // 29.6 s more
  EXPECT_NE(bird.Get(), nullptr);
  // Thirty more frames add 0.6 s, which takes the bird's age from 29.6 s to about 30.2 s, just
  // past its lifetime.
  for (int i = 0; i < 30; ++i) app.Frame(0.02);
  EXPECT_EQ(bird.Get(), nullptr);
}

}  // namespace
}  // namespace romp::game
