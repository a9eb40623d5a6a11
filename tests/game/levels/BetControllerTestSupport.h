#pragma once

// The runner fixture the party and the course runner tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/levels/BetController.h"
#include "game/levels/BetControllerFull.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/CameraControl_1.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/PlayerController_Full1.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/ParticleEffect.h"

namespace romp::game::test_run {

constexpr double kStep = 0.02;  // one frame = one fixed physics step
constexpr float kRunVelocity = 10 * 47 * 0.02f;
// What the floor's friction takes off a velocity written before a step.
constexpr float kFriction = 0.3f;

template <class Runner>
struct VariantOf;
template <>
struct VariantOf<BetController> {
  using States = PlayerStates_1;
  static constexpr const char* kTemplate = kLevelCharacterTemplate;
  static constexpr float kCeilingRay = 0.5f;
};
template <>
struct VariantOf<BetControllerFull> {
  using States = PlayerStates_Full1;
  static constexpr const char* kTemplate = kCourseRunnerTemplate;
  static constexpr float kCeilingRay = 0.52f;
};

// The local player's runner, from its real template, alone in an offline room on a long floor
// along +z, with its player state held at 1 (playing). Nothing is stepped until Settle().
template <class Runner>
struct RunCourse {
  using States = typename VariantOf<Runner>::States;

  App app{test::QuietApp("runner")};
  net::NetworkSession* session = nullptr;
  ButtonsFullClicker* buttons = nullptr;
  GameObject* pers = nullptr;
  Runner* runner = nullptr;
  States* states = nullptr;
  Rigidbody* body = nullptr;
  Animator* anim = nullptr;

  RunCourse() {
    session = &test_levels::OpenOfflineRoom(app, "OfflineRun", kStep);
    test_levels::ReadyLevelCharacter(app, 6);
    buttons = app.CreateObject("Buttons")->AddComponent<ButtonsFullClicker>();
    Box("Floor", {0, -0.5f, 40}, {4, 1, 120});
    pers = test_levels::SpawnCharacter(*session, {0, 0, 0}, VariantOf<Runner>::kTemplate);
    if (!pers) return;
    runner = pers->GetComponent<Runner>();
    states = pers->GetComponent<States>();
    body = pers->GetComponent<Rigidbody>();
    anim = pers->GetComponent<Animator>();
    test_levels::HoldPlaying(*states);
    runner->PCcontrol = true;
  }

  GameObject* Box(const std::string& name, Vector3 center, Vector3 size,
                  const std::string& tag = "Untagged", bool trigger = false) {
    return test_levels::AddBox(app, name, center, size, tag, trigger);
  }
  void Frame() { app.Frame(kStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Settle() { Frames(10); }
  // A desktop player's right click (jump) lasting one frame.
  void RightClick() {
    app.input().FeedMouseButton(1, true);
    Frame();
    app.input().FeedMouseButton(1, false);
  }
  void HoldStop(bool on) { app.input().FeedMouseButton(0, on); }
  bool Grounded() const { return runner->jumps == 2; }
  Vector3 Origin() const { return runner->RayOrigin(); }
  int Plays(const std::string& clip) { return test_levels::ClipPlays(app, clip); }
};

}  // namespace romp::game::test_run
