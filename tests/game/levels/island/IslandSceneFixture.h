#pragma once

// The island level's scene as the game builds it (scene 9 from the build list), alone in an
// offline room, with the local player's character once the ring has been laid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/island/IslandController.h"
#include "game/levels/island/LvLIslandSpawnIslands.h"
#include "game/match/LevelScoreHook.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game::test_island {

constexpr float kStep = 0.02f;  // one frame = one physics step
constexpr int kIslandAngle = 130;

struct IslandScene : ::testing::Test, test_levels::CharacterParts<> {
  AppConfig config;
  std::unique_ptr<App> app;
  net::NetworkSession* session = nullptr;
  LvLIslandSpawnIslands* ring = nullptr;
  IslandController* controller = nullptr;

  void SetUp() override {
    config.echoLog = false;
    config.seed = 7;
    app = std::make_unique<App>(config);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kIsland, net::Value(int32_t{kIslandAngle})},
                                 {RoomKeys::kMode, net::Value(int32_t{Modes::kDash})}};
    session = &test_levels::OpenOfflineRoom(*app, "OfflineDash", kStep, options);
    RegisterGameScenes(*app);
    ASSERT_TRUE(app->scenes().LoadScene(Scenes::SceneOfMode(Modes::kDash)));
    app->Frame(kStep);
    ring = app->scenes().FindObjectOfType<LvLIslandSpawnIslands>(true);
    ASSERT_NE(ring, nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(kStep);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kStep))); }

  GameObject* Island(int number) const { return app->scenes().Find(std::to_string(number)); }

  // The character stands on the start island, playing (after the intro, a tap).
  void Play() {
    Seconds(1);
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == kLevelCharacterTemplate) pers = &v->gameObject();
    ASSERT_TRUE(TakeParts(pers)) << "the character appears once the ring is laid";
    controller = pers->GetComponent<IslandController>();
    ASSERT_TRUE(controller && states && body);
    Seconds(2.5f);  // the intro
    app->input().FeedMouseButton(0, true);
    app->input().FeedMouseButton(0, false);
    Seconds(1);  // the tap's own short charge has landed again
    ASSERT_EQ(states->statePers, PlayerStates_1::kPlaying);
    ASSERT_TRUE(controller->canPersJump) << "standing on the start island";
  }

  LevelScoreHook* Score() const { return app->scenes().FindObjectOfType<LevelScoreHook>(); }

  // Puts the character in the air over an island, out of the ground rays' reach, as if it came
  // down from a leap, and lets it land.
  void ComeDownOn(GameObject* island) {
    const Vector3 top = island->transform().position();
    pers->transform().SetPosition(top + Vector3{0, 1.2f, 0});
    body->SetVelocity({0, 0, 0});
    Frames(40);
  }
};

}  // namespace romp::game::test_island
