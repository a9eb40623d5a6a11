#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "game/match/PodiumRanking.h"
#include "net/Value.h"
#include "present/audio/AudioClip.h"

namespace romp::game {

// The final results of a party game (scene 1): ranks the room's players by their party total
// "FullScore", shows the first four on the podium, adds the place bonuses and pays the local
// player's bonus as coins. The local player's place is marked ("You" over it, its character
// outlined) and the coins it was paid are shown ("+N coins").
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
  PodiumTexts textsYou;               // per place, shown over the local player's place only
  ObjectRef<Text> textReward;         // what the local player was paid, or its place off the podium
  ObjectRef<GameObject> panelReward;  // holds textReward; hidden until there is something to say
  std::vector<uint32_t> numbersPlayers;  // the ranked players' numbers, parallel to the names

  static constexpr Color kLocalPlayerColor{0.5f, 1, 0.5f, 1};  // as in the score tables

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
  // The local player's index in the ranking, or -1 when it is not listed.
  int LocalPlace() const;
  void MarkLocalPlayer();
  void ShowReward(const std::string& text);
};

}  // namespace romp::game
