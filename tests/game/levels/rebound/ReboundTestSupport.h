#pragma once

// The climber fixture the Leap tests share.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/rebound/ReboundController.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"

namespace romp::game::test_leap {

constexpr double kStep = 0.02;  // one frame = one fixed physics step

// The local player's climber from the real level character, alone in an offline room of a
// Leap scene, playing (player state 1) in the open air: the shell calls its control every
// frame. The start push is switched off unless a test wants it.
struct Climb : test_levels::CharacterParts<> {
  App app{test::QuietApp("leap")};
  net::NetworkSession* session = nullptr;
  ReboundController* climber = nullptr;
  PlayerController_1* shell = nullptr;

  explicit Climb(Vector3 at = {-1.5f, 20, 0}, int level = 5) {
    session = &test_levels::OpenOfflineRoom(app, "OfflineLeap", kStep);
    if (!TakeParts(test_levels::SpawnBareCharacter(app, *session, level, at))) return;
    climber = pers->GetComponent<ReboundController>();
    shell = pers->GetComponent<PlayerController_1>();
    climber->ifImpuls = false;
    states->statePers = PlayerStates_1::kPlaying;
    Frame();
  }

  GameObject* Box(const std::string& name, Vector3 center, Vector3 size, const char* tag,
                  bool trigger) {
    GameObject* o = test_levels::AddBox(app, name, center, size, tag, trigger);
    PhysicsWorld::Of(app).SyncTransforms();
    return o;
  }
  void Frame() { app.Frame(kStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A desktop player's left click lasting one frame.
  void Click() {
    app.input().FeedMouseButton(0, true);
    Frame();
    app.input().FeedMouseButton(0, false);
  }
  // Puts the climber at `p` moving with `v`.
  void Place(Vector3 p, Vector3 v) {
    pers->transform().SetPosition(p);
    body->SetVelocity(v);
    PhysicsWorld::Of(app).SyncTransforms();
  }
  // Whether the animator's trigger was fired since the last look (it is cleared by looking).
  bool Fired(const char* trigger) {
    const bool set = anim->IsTriggerSet(trigger);
    anim->ResetTrigger(trigger);
    return set;
  }
  int Plays(const std::string& clip) { return test_levels::ClipPlays(app, clip); }
};

}  // namespace romp::game::test_leap
