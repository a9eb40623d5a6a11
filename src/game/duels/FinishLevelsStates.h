#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
#include "present/render/Material.h"

namespace romp {
class Animator;
class GameObject;
class MeshRenderer;
class Text;
}  // namespace romp

namespace romp::game {

class InitializationObjects;

// The results of each duel: once every player has finished the running duel (or its time is
// up) it shows the ranking with the characters, moves the phase clock to its results and
// takes the players' duel characters away.
//
// A finish counts for the duel it was made in: a player's "Finish" only counts when its
// "FinishDuel" names the duel this client is running, so a finish of the last duel that
// arrives late never ends the next one.
class FinishLevelsStates : public NetworkListener<> {
 public:
  std::vector<ObjectRef<GameObject>> characterPanels;  // one per player slot
  std::vector<ObjectRef<Animator>> characterAnimations;
  std::vector<ObjectRef<MeshRenderer>> characterMesh;  // the character model per slot
  std::vector<ObjectRef<GameObject>> characterModels;  // each model's object, shown with it
  std::vector<Material> materislSkins;                 // by "NumberOfHero"
  std::vector<ObjectRef<Text>> characterNicknames;
  std::vector<ObjectRef<Text>> characterNumbers;
  std::vector<ObjectRef<Text>> characterTotalScore;
  ObjectRef<GameObject> finishPanel;
  ObjectRef<Animator> finishTitle;  // its animated title ("Go")
  bool LevelIsFinished = false;
  std::array<int, 4> playersPosition{};
  ObjectRef<InitializationObjects> initializationObjects;
  ObjectRef<GameObject> waitingRoom;  // while it is active, finishing is ignored

  // Every player with a "Finish" has finished the running duel: show the results; otherwise
  // hide them.
  void CheckFinish();
  // The results of the running duel, once.
  void FinishStateGo();
  // The local player has not finished the duel that is starting.
  void CancelFinishPropertie();
  void HideResults();

  void OnEnable() override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  const OperationTable* Operations() const override;

 private:
  void HideCharacters();
  void ShowCharacter(size_t slot, const net::Player& player, int rank);
};

}  // namespace romp::game
