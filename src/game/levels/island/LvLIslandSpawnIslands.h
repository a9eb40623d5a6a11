#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class SpawnPlayers1;

// The island level's world generator, one per scene. Every client turns the map centre to the
// room's "Island" angle and puts the start island under the cursor; the host lays a ring of 64
// islands around the centre as room objects, so every client sees the same ring. Once the
// islands have arrived each client numbers them "1".."64" along the ring and creates its own
// character on the start island. A host who takes over before the ring exists builds it.
class LvLIslandSpawnIslands : public NetworkListener<> {
 public:
  static constexpr int kIslandCount = 64;
  // Characters appear once this many islands are here.
  static constexpr int kIslandsToStart = 63;
  // The cursor's local x (the ring radius in the centre's units) is drawn in this range, each
  // island at most kMaxRadiusStep from the one before.
  static constexpr float kMinRadius = 0.85f;
  static constexpr float kMaxRadius = 1.1f;
  static constexpr float kMaxRadiusStep = 0.11f;
  // Each island turns the centre by an angle in this range (degrees about its y axis).
  static constexpr float kMinTurn = -6.7f;
  static constexpr float kMaxTurn = -3.7f;

  // A networked island template and the local Euler angles it is laid with; a quarter turn
  // about its own z is added per island.
  struct IslandTemplate {
    std::string name;
    Vector3 euler;
  };

  std::vector<IslandTemplate> islands;
  ObjectRef<GameObject> spasnPos;     // the cursor, a child of the centre
  ObjectRef<GameObject> CenterOfMap;  // turning it about y walks the cursor round the ring
  float oldPosSpawnX = 0;             // radius of the previous island
  ObjectRef<GameObject> firstIsland;  // the start island "0"
  bool spawned = false;               // this client has laid the ring
  std::vector<ObjectRef<GameObject>> islandss;  // the ring, index i named i + 1
  ObjectRef<SpawnPlayers1> spawnPlayers1;
  int islandsCreated = 0;  // room objects this client created

  // Where the next radius may be drawn: within kMaxRadiusStep of the previous one and inside
  // the drawing range.
  static std::pair<float, float> NextRadiusRange(float previous);
  // The cursor's radius from the scene, made usable: one further than kMaxRadiusStep from the
  // drawing range could never be followed and is put into the range.
  static bool StartRadiusUsable(float x);
  static float UsableStartRadius(float x);

  void SpawnI();
  // The island after island `number`: the one named number + 1. The last island's next is
  // itself (the ring ends there); null before the ring exists.
  GameObject* GetnextTransform(int number) const;
  // The ring is complete here: numbered, and this client's character asked for.
  bool RingReady() const { return !islandss.empty(); }

  void Awake() override;
  void Update() override;
  void OnHostChanged(uint32_t newHost) override;
  const OperationTable* Operations() const override;

 private:
  bool IsHost() const;
  // Islands of a ring that already exists in the room (made by this client or another).
  std::vector<GameObject*> RingIslands() const;
  bool RingInRoom() const;
  void BuildRingIfMissing();
  void CreateIsland(const IslandTemplate& island, int quarterTurns);
};

}  // namespace romp::game
