#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
class Image;
}  // namespace romp

namespace romp::game {

class DuelsLevelManager;
class InitializationObjects;

// The waiting room's panel: the table of the players in the room, the Start button (shown
// while there is someone to play against) and the solo Start button (while there is not).
class InterfaceWaitingRoom : public NetworkListener<> {
 public:
  std::vector<ObjectRef<Image>> playersIcons;  // one per player slot
  std::vector<Color> spriteCharacters;         // each character's look, by "NumberOfHero"
  ObjectRef<GameObject> buttonStart;
  ObjectRef<DuelsLevelManager> duelsLevelMabaager;
  ObjectRef<InitializationObjects> initializationObjects;

  void Refresh();
  void OnClickButtonStart();
  void OnClickButtonStartSolo();

  void OnEnable() override;
  void OnPlayerEntered(const net::Player& player) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  const OperationTable* Operations() const override;

 private:
  void PressStart(net::PropertyMap properties);
};

}  // namespace romp::game
