#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::net {
class NetworkView;
}

namespace romp::game {

class DuelScoreHook;
class SoundController2;

// The tall platforms duel's coins as a walking character takes them. Every copy of every
// character carries one while that duel runs: each client hides a coin that any character
// comes within 0.7 of, and only the owner's own copy scores it (1 point) and plays the sound.
// Outside the duel it switches itself off.
class CoinDestroy : public Component {
 public:
  static constexpr const char* kDuelRoot = "LVL_4 Top Run: Tall Platforms";
  static constexpr float kTakeDistance = 0.7f;
  static constexpr float kCollectAfterSeconds = 2;

  std::vector<ObjectRef<GameObject>> cr;     // every coin found
  std::vector<ObjectRef<GameObject>> ojcts;  // coins still to take
  std::vector<Vector3> posi;                 // their positions, index-aligned with ojcts
  ObjectRef<DuelScoreHook> duelsInterface;
  ObjectRef<SoundController2> soundController;
  ObjectRef<net::NetworkView> view;
  bool mine = false;

  // Collects every coin of the scene with its position (scheduled 2 s after set-up).
  void InitiationCoins();
  // Gives every walking character in the scene (any owner's copy) a CoinDestroy.
  static void AttachToWalkers(App& app);

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
