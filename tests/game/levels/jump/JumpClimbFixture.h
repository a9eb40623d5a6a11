#pragma once

// The local player's climber, from the real level character, alone in an offline room of the
// "Jump" level, its player state held at 1 (playing) and the shell's per-frame control called
// every frame as the player states would.

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/jump/JumpZombieController.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game::test_jump {

constexpr double kStep = 0.02;  // one frame = one physics step

struct Climb : test_levels::CharacterParts<> {
  App app{test::QuietApp("climb")};
  net::NetworkSession* session = nullptr;
  JumpZombieController* climber = nullptr;
  PlayerController_1* shell = nullptr;

  explicit Climb(Vector3 start = {0, 0, 0}) {
    session = &test_levels::OpenOfflineRoom(app, "OfflineJump", kStep);
    if (!TakeParts(
            test_levels::SpawnBareCharacter(app, *session, JumpZombieController::kLevel, start)))
      return;
    climber = pers->GetComponent<JumpZombieController>();
    shell = pers->GetComponent<PlayerController_1>();
    test_levels::HoldPlaying(*states);
  }

  GameObject* Box(const std::string& name, Vector3 center, Vector3 size,
                  const std::string& tag = "Untagged", bool trigger = false) {
    return test_levels::AddBox(app, name, center, size, tag, trigger);
  }
  // A frame, then the shell's control as the playing state calls it.
  void Frame() {
    app.Frame(kStep);
    shell->MyControl();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  // A left click lasting one frame.
  void Click() {
    app.input().FeedMouseButton(0, true);
    Frame();
    app.input().FeedMouseButton(0, false);
  }
  void Hold(KeyCode key, bool on) { app.input().FeedKey(key, on); }
  Vector3 Position() const { return pers->transform().position(); }
  float ModelYaw() const {
    float yaw = pers->GetChild(2)->transform().localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
};

}  // namespace romp::game::test_jump
