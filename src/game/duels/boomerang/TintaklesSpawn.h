#pragma once

#include <cstdint>
#include <string>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class SyncScreept2;

// The boomerang duel's host side: while the duel plays it raises tentacles as room objects
// in front of the moving wall, more often and over a wider stretch as the wall moves on, and
// holds both (spawns and wall) while three unstruck tentacles stand. Every client hears the
// strikes (event 1) here too, to drop and count those that name no tentacle.
class TintaklesSpawn : public NetworkListener<> {
 public:
  static constexpr int kMaxStanding = 3;
  static constexpr float kFirstSpawn = 3;
  static constexpr float kMinInterval = 3, kMaxInterval = 5.1f;   // divided by multiplierX
  static constexpr float kLeftEdge = -4.56f, kRightEdge = 2.66f;  // widened by multiplierX / 3
  static constexpr float kLowest = -2.6f, kHighest = -0.1f;       // raised by multiplierX / 3
  static constexpr float kInFrontOfWall = 2.24f;
  static constexpr float kWallSecondsPerUnit = 10;
  static constexpr float kSecondsPerLevel = 15;
  static constexpr float kMaxMultiplier = 3;

  std::string tintakle;  // the tentacle template
  ObjectRef<GameObject> wall;
  float timeWall = 0;
  Vector3 startPos;
  Vector3 spawnPosTintakles;
  float nextSpawn = kFirstSpawn;
  float multiplierX = 1;
  bool wallGo = true;
  ObjectRef<GameObject> finishLevelsStates;
  ObjectRef<SyncScreept2> syncScreept2;
  int ignoredStrikes = 0;  // event 1s that named no tentacle here, or had another shape

  // Raises one tentacle (host).
  void SpawnTintakle();
  // Fewer than three targets stand.
  bool CheckCountOfTintakles() const;
  // One frame of the host's spawning and wall, dt seconds long.
  void HostStep(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  bool IsHost() const;
  void FollowWall();
  void RemoveTentacles();
};

}  // namespace romp::game
