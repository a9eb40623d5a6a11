#pragma once

// The "Fly" scene from the build list in an offline room (its one player is the host), which
// the course and the bot tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayersScore.h"
#include "net/sync/NetworkSession.h"

namespace romp::game::test_fly {

constexpr double kStep = 0.02;  // one frame = one physics step

class FlyScene : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<App>(test::QuietApp("flyscene"));
    RegisterGameScenes(*app_);
    session_ = &test_levels::OpenOfflineRoom(*app_, "OfflineFly", kStep);
    ASSERT_TRUE(session_->LoadScene(Scenes::SceneOfMode(Modes::kFly)));
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(kStep);
  }
  std::vector<FlyObstacleGates*> Obstacles() {
    return app_->scenes().FindObjectsOfType<FlyObstacleGates>(true);
  }
  float FurthestObstacle() {
    float z = -1e9f;
    for (FlyObstacleGates* o : Obstacles()) z = std::max(z, o->transform().position().z);
    return z;
  }
  GameObject* OwnFlyer() {
    for (auto* f : app_->scenes().FindObjectsOfType<FlappySuperController>())
      return &f->gameObject();
    return nullptr;
  }
  // Waits for the spawn and the intro: the flyer stands on the perch waiting for a tap.
  PlayerStates_1* WaitForFlyer() {
    for (int i = 0; i < 300; ++i) {
      app_->Frame(kStep);
      GameObject* flyer = OwnFlyer();
      auto* states = flyer ? flyer->GetComponent<PlayerStates_1>() : nullptr;
      if (states && states->statePers == PlayerStates_1::kWaitingForTap) return states;
    }
    return nullptr;
  }
  PlayersScore* Score() { return app_->scenes().FindObjectOfType<PlayersScore>(); }

  std::unique_ptr<App> app_;
  net::NetworkSession* session_ = nullptr;
};

}  // namespace romp::game::test_fly
