#pragma once

// One duel of the duels scene as the game builds it (scene 2 from the build list), alone in
// an offline room (the player is the host), the series opening with it. `Start(index)` switches
// its root on in the play phase directly; `Start()` goes the whole way in, through the waiting
// room's Start and the framework's intro.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/SyncScreept2.h"
#include "game/levels/LevelCharacterFixture.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game::test_duels {

constexpr float kStep = 0.02f;  // one frame = one physics step

struct DuelBlockScene {
  std::unique_ptr<App> app;
  net::NetworkSession* session = nullptr;
  SyncScreept2* sync = nullptr;
  DuelsInterface* scores = nullptr;
  GameObject* block = nullptr;

  // Builds the scene; false (with a failure) when the duel's root is not there.
  bool Open(int blockIndex, uint64_t seed = 7) {
    AppConfig config;
    config.echoLog = false;
    config.seed = seed;
    app = std::make_unique<App>(config);
    app->Get<ChosenDuelSeries>().block = SeriesOpeningWith(blockIndex);
    session = &test_levels::OpenOfflineRoom(*app, "OfflineDuels", kStep);
    RegisterGameScenes(*app);
    EXPECT_TRUE(app->scenes().LoadScene(Scenes::kDuels));
    sync = app->scenes().FindObjectOfType<SyncScreept2>(true);
    scores = app->scenes().FindObjectOfType<DuelsInterface>(true);
    const std::string rootName = DuelBlocks().at(static_cast<size_t>(blockIndex)).rootName;
    for (const auto& root : app->scenes().sceneRoots())
      if (root->name() == rootName) block = root.get();
    EXPECT_NE(block, nullptr) << rootName;
    EXPECT_NE(sync, nullptr);
    return block && sync;
  }

  // Five distinct duels, `first` first.
  static std::string SeriesOpeningWith(int first) {
    std::string series = std::to_string(first);
    for (int i = 0; series.size() < 5; ++i)
      if (i != first) series += std::to_string(i);
    return series;
  }

  // The duel starts: its clock in play for its own length, its root on.
  void Start(int blockIndex) {
    sync->timeForLevel = DuelBlocks().at(static_cast<size_t>(blockIndex)).levelTime;
    sync->stateTimes = SyncScreept2::kPlay;
    block->SetActive(true);
    app->Frame(kStep);
  }

  // The whole way in: a second in the waiting room (its walker comes half a second in), Start
  // pressed, the series' first duel (this one) through its intro. True once it plays.
  bool Start() {
    Seconds(1);
    session->client().SetRoomProperties({{RoomKeys::kStart, net::Value(true)}});
    for (int i = 0; i < 500 && sync->stateTimes != SyncScreept2::kPlay; ++i) app->Frame(kStep);
    EXPECT_TRUE(block->activeSelf()) << "the series opens with the duel";
    EXPECT_EQ(sync->stateTimes, SyncScreept2::kPlay);
    return block->activeSelf() && sync->stateTimes == SyncScreept2::kPlay;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  // The local player's networked object of `templateName`, or null.
  GameObject* Own(const std::string& templateName) const {
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == templateName && v->isMine() && !v->isRoomObject())
        return &v->gameObject();
    return nullptr;
  }
  int RoomObjects(const std::string& templateName) const {
    int n = 0;
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == templateName && v->isRoomObject()) ++n;
    return n;
  }
};

}  // namespace romp::game::test_duels
