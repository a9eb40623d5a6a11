#pragma once

// One player alone in an offline "Turn" room, in the level's real scene (4) built by the build
// list, with the character the scene's spawner creates.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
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

struct TurnLevel {
  App app{test::QuietApp("turn-level")};
  net::NetworkSession* session = nullptr;
  GameObject* pers = nullptr;
  ZigZagController* runner = nullptr;
  PlayerStates_1* states = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;

  TurnLevel() {
    RegisterGameScenes(app);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kTurn})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("OfflineTurn", options);
    app.Frame(kFrame);
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(Modes::kTurn)));
    Seconds(0.7);  // the spawner creates the character half a second in
    if (auto* found = app.scenes().FindObjectOfType<ZigZagController>()) {
      runner = found;
      pers = &found->gameObject();
      states = pers->GetComponent<PlayerStates_1>();
      body = pers->GetComponent<Rigidbody>();
      anim = pers->GetComponent<Animator>();
    }
    EXPECT_NE(runner, nullptr) << "the level character carries the zig-zag runner";
  }

  void Frame() { app.Frame(kFrame); }
  void Seconds(double s) {
    for (double t = 0; t < s; t += kFrame) Frame();
  }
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
  int Plays(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& p : app.Get<AudioService>().plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
};

}  // namespace romp::game::test_turn
