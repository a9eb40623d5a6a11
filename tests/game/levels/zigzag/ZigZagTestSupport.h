#pragma once

// One player alone in an offline "Turn" room, in the level's real scene (4) built by the build
// list, with the character the scene's spawner creates.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/zigzag/ZigZagController.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"

namespace romp::game::test_turn {

constexpr double kFrame = 1.0 / 60;

struct TurnLevel : test_levels::CharacterParts<> {
  App app{test::QuietApp("turn-level")};
  net::NetworkSession* session = nullptr;
  ZigZagController* runner = nullptr;

  TurnLevel() {
    RegisterGameScenes(app);
    session = &test_levels::OpenOfflineRoom(app, "OfflineTurn", kFrame,
                                            test_levels::LevelRoom(Modes::kTurn));
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(Modes::kTurn)));
    Seconds(0.7);  // the spawner creates the character half a second in
    if (auto* found = app.scenes().FindObjectOfType<ZigZagController>()) {
      runner = found;
      TakeParts(&found->gameObject());
    }
    EXPECT_NE(runner, nullptr) << "the level character carries the zig-zag runner";
  }

  void Frame() { app.Frame(kFrame); }
  void Seconds(double s) { test_levels::RunSeconds(app, s, kFrame); }
  // A desktop player's click: pressed and released before the next frame.
  void Tap() {
    app.input().FeedMouseButton(0, true);
    app.input().FeedMouseButton(0, false);
    Frame();
  }
  // Through the intro to the first "tap to start", then the tap that starts the run.
  bool StartRunning() {
    for (int i = 0; i < 400 && states->statePers != PlayerStates_1::kWaitingForTap; ++i) Frame();
    if (states->statePers != PlayerStates_1::kWaitingForTap) return false;
    Tap();
    return states->statePers == PlayerStates_1::kPlaying;
  }
  Vector3 Position() const { return pers->transform().position(); }
  float Yaw() const { return pers->transform().eulerAngles().y; }
  int Plays(const std::string& clip) { return test_levels::ClipPlays(app, clip); }
};

}  // namespace romp::game::test_turn
