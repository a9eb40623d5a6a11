#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// The rating prompt: on the fourth entry of its scene it asks whether the player likes the
// game and, on a yes, invites them to rate it on the store. Shown once per profile.
class rate : public Component {
 public:
  // The entry (counted from 1) on which the prompt shows.
  static constexpr int kShowOnEntry = 4;

  ObjectRef<GameObject> panel_Osnova;     // the whole prompt
  ObjectRef<GameObject> Panel_nravitsya;  // step 1: the question
  ObjectRef<GameObject> Panel_ocenit;     // step 2: the invitation
  ObjectRef<Text> Doyoulikethisgame;
  ObjectRef<Text> yes_text;
  ObjectRef<Text> no_text;
  ObjectRef<Text> RatethegameonGooglePlay;
  ObjectRef<Text> Ifyoudothisthedeveloperswillbeveryhappy;
  ObjectRef<Text> rateGame;
  ObjectRef<Text> closeGame;

  void YesLike();
  void NoLike();
  void OpenMarket();
  void PanelClose();
  // The labels in the device language; a language the game lacks keeps the scene's texts.
  void PerevodTexta();

  void OnEnable() override;
  const OperationTable* Operations() const override;

 private:
  void Hide();
};

}  // namespace romp::game
