#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/match/PodiumRanking.h"
#include "net/Value.h"
#include "present/audio/AudioClip.h"

namespace romp::game {

// The final results of a party game (scene 1): ranks the room's players by their party total
// "FullScore", shows the first four on the podium, adds the place bonuses and pays the local
// player's bonus as coins.
class FinishMenu : public Component {
 public:
  PodiumModels pers1st;
  PodiumModels pers2nd;
  PodiumModels pers3rd;
  PodiumModels pers4th;
  PodiumTexts textsNames;
  PodiumTexts textsCoins;
  PodiumTexts textsBonus;  // hidden until BonusDefine shows them
  std::vector<ObjectRef<ParticleEffect>> saluts;
  ObjectRef<AudioSource> sourceAudio;
  AudioClipPtr clip;
  std::vector<std::string> nicknamesPlayers;
  std::vector<int> scoresPlayers;
  net::PropertyMap _myCustomProperties;
  float randomski = 0;

  // Place bonuses for a room of n players, place 1 first; empty when n earns none.
  static std::vector<int> PlaceBonuses(int n);

  void CheckNewPlayers();
  void BonusDefine();
  void BonusAddToPlayerList();

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  PodiumView View() const;
  int RoomPlayerCount() const;
};

}  // namespace romp::game
