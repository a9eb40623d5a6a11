#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class FlagPanelHook;
class SyncScreept1;

// The checkpoint-course variant of the player states: no intro and no centre texts, the clock
// starts with the character, a tap only counts below 70 % of the screen height, no streak, and
// the checkpoint panel hears when the character waits and when it runs.
class PlayerStates_Full1 : public NetworkListener<> {
 public:
  int statePers = -1;
  int oldState = 0;
  ObjectRef<GameObject> nickObject;
  ObjectRef<GameObject> poscam;
  ObjectRef<Rigidbody> persRigidbody;
  Vector3 startPos;
  ObjectRef<net::NetworkView> view;
  bool IsMine1 = false;
  bool useNickLookToCam = true;
  ObjectRef<SyncScreept1> syncScreept1;
  ObjectRef<GameObject> tapObj;
  float timeToStart = 3;
  float timeOfBoom = 0;
  bool noBoomInStart = true;
  ObjectRef<FlagPanelHook> changeSpawn;

  int stateEventsSent = 0;

  void IReborn();

  void Start() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  void EnterState(int state);
  void WaitForTap();
  void ShowChild(int index, bool on);
  void ScaleBody(float s);
  void SetKinematic(bool on);
  template <class F>
  void EachHook(F&& f);
};

}  // namespace romp::game
