#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class LobbyManager5;

// On the local menu-stage character: gives meaning to the trigger volumes it walks into, by
// the trigger's name. "-3" a far ledge, "99" back to where the character started, "-2" to
// "10" a game of that portal through the hub lobby; any other name nothing.
// Transform fields hold the object whose transform they mean.
class TriggersInMenu : public Component {
 public:
  static constexpr float kLedgeX = 26.7f, kLedgeY = 276, kLedgeZ = 1371;
  static constexpr int kFirstPortal = -2;
  static constexpr int kLastPortal = 10;
  static constexpr int kFirstFullGamesPortal = 8;  // the checkpoint courses, rooms of eight

  ObjectRef<GameObject> bonusPos;
  ObjectRef<LobbyManager5> lobbyManager5;
  Vector3 startPos;

  // The portal a trigger name stands for, written exactly ("07" and "+1" are none); false
  // when it names no portal.
  static bool PortalOf(std::string_view name, int& portal);
  void Enter(std::string_view triggerName);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void StartPortal(int portal);
};

}  // namespace romp::game
