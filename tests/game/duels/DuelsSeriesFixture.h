#pragma once

// The duels scene as the game builds it (scene 2 from the build list) in an offline room of
// the duels mode as matchmaking opens it: the player is the host and alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/App.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SyncScreept2.h"
#include "game/levels/LevelCharacterFixture.h"
#include "net/sync/NetworkSession.h"

namespace romp::game::test_duels {

struct DuelsSeries {
  static constexpr float kStep = 1.0f / 30;

  std::unique_ptr<App> app;
  net::NetworkSession* session = nullptr;
  SyncScreept2* sync = nullptr;
  DuelsLevelManager* manager = nullptr;
  DuelsInterface* scores = nullptr;
  FinishLevelsStates* results = nullptr;
  InterfaceWaitingRoom* waiting = nullptr;

  // `block` is written into the room before the scene opens, as a host's earlier draw would
  // be; the scene's own host draw overwrites it unless the test writes it again.
  bool Open(uint64_t seed = 5, const net::PropertyMap& player = {}) {
    AppConfig config;
    config.echoLog = false;
    config.seed = seed;
    app = std::make_unique<App>(config);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kDuels})},
                                 {RoomKeys::kStart, net::Value(false)},
                                 {RoomKeys::kBlock, net::Value("")},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})}};
    session = &test_levels::OpenOfflineRoom(*app, "OfflineDuels", kStep, options);
    if (!player.empty()) session->client().SetLocalPlayerProperties(player);
    RegisterGameScenes(*app);
    EXPECT_TRUE(app->scenes().LoadScene(Scenes::kDuels));
    Frames(2);
    sync = app->scenes().FindObjectOfType<SyncScreept2>(true);
    manager = app->scenes().FindObjectOfType<DuelsLevelManager>(true);
    scores = app->scenes().FindObjectOfType<DuelsInterface>(true);
    results = app->scenes().FindObjectOfType<FinishLevelsStates>(true);
    waiting = app->scenes().FindObjectOfType<InterfaceWaitingRoom>(true);
    return sync && manager && scores && results && waiting;
  }

  void SetRoom(const net::PropertyMap& values) {
    session->client().SetRoomProperties(values);
    Frames(1);
  }
  void SetMine(const net::PropertyMap& values) {
    session->client().SetLocalPlayerProperties(values);
    Frames(1);
  }
  int RoomInt(const char* key) const { return RoomIntOr(*app, key, -100); }
  std::string RoomString(const char* key) const {
    const net::ClientRoom* room = CurrentRoom(*app);
    return room ? StringOr(room->properties, key, "<none>") : "<no room>";
  }
  // The duel roots that are on.
  std::string ActiveBlocks() const {
    std::string on;
    for (size_t i = 0; i < manager->levelsBlocks.size(); ++i)
      if (manager->levelsBlocks[i]->activeSelf()) on += std::to_string(i);
    return on;
  }
  bool ResultsShown() const { return results->finishPanel->activeSelf(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      if (done()) return true;
      app->Frame(kStep);
    }
    return done();
  }
};

}  // namespace romp::game::test_duels
