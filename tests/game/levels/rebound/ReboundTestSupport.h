#pragma once

// The climber fixture the Leap tests share.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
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
struct Climb {
  App app{test::QuietApp("leap")};
  net::NetworkSession* session = nullptr;
  GameObject* pers = nullptr;
  ReboundController* climber = nullptr;
  PlayerStates_1* states = nullptr;
  PlayerController_1* shell = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;

  explicit Climb(Vector3 at = {-1.5f, 20, 0}, int level = 5) {
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    session->client().CreateRoom("OfflineLeap", {});
    app.Frame(kStep);
    RegisterLevelCharacterTemplate(app);
    app.CreateObject("Sync")->AddComponent<SyncScreept1>()->levelId = level;
    pers = session->Instantiate(kLevelCharacterTemplate, at, Quaternion::Identity());
    EXPECT_NE(pers, nullptr);
    if (!pers) return;
    climber = pers->GetComponent<ReboundController>();
    states = pers->GetComponent<PlayerStates_1>();
    shell = pers->GetComponent<PlayerController_1>();
    body = pers->GetComponent<Rigidbody>();
    anim = pers->GetComponent<Animator>();
    climber->ifImpuls = false;
    states->statePers = PlayerStates_1::kPlaying;
    Frame();
  }

  GameObject* Box(const std::string& name, Vector3 center, Vector3 size, const char* tag,
                  bool trigger) {
    GameObject* o = app.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(center);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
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
  int Plays(const std::string& clip) {
    int n = 0;
    for (const AudioPlay& p : app.Get<AudioService>().plays()) n += p.clip == clip ? 1 : 0;
    return n;
  }
};

}  // namespace romp::game::test_leap
