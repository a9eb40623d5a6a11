#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "present/audio/AudioClip.h"

namespace romp {
class Animator;
class AudioSource;
class GameObject;
class Scrollbar;
class Text;
class Transform;
}  // namespace romp

namespace romp::game {

// The hub's character shop: a stand that offers its button when the local character is close,
// a scroll list of every character with price marks, and the chosen character shown as a
// model. An owned character is selected at once (stored and published to the room); a locked
// one is bought for kPrice coins.
class Shop5 : public Component {
 public:
  static constexpr int kPrice = 1500;
  static constexpr float kShowDistance = 2.3f;
  // The list shows about this many buttons per scroll length.
  static constexpr float kButtonsPerScroll = 11;

  ObjectRef<Transform> shopObj;      // the stand
  ObjectRef<GameObject> buttonShop;  // opens the shop
  ObjectRef<GameObject> buttonJump;  // the hub's jump button, hidden while shopping
  ObjectRef<GameObject> shopPanel;
  ObjectRef<Transform> cam;                            // the hub camera
  std::vector<ObjectRef<GameObject>> personeges;       // one model per character number
  std::vector<ObjectRef<Animator>> buttonsCharacters;  // "go" highlighted, "buy" owned
  ObjectRef<Scrollbar> scrollviewValue;
  ObjectRef<Text> coinText;
  std::vector<ObjectRef<GameObject>> coinsInButton;  // price marks, hidden once owned
  ObjectRef<AudioSource> audioSource;
  AudioClipPtr buySound;
  ObjectRef<GameObject> buyButton;
  ObjectRef<GameObject> frontPanel;      // covers the shown model while it is locked
  ObjectRef<GameObject> buttonSettings;  // the hub's settings button, hidden while shopping
  Vector3 camToPos{4.635f, 8.296f, -4.517f};
  Vector3 camToRot{0, -90, 0};
  ObjectRef<Transform> pers;  // the local player's hub character
  bool openShop = false;
  int numberHero = 0;

  // Where the list scrolls to for a character: n / 11, the first and last fifth to the ends.
  static float ScrollFor(int character);

  void SetPersTransform(Transform* pers0);
  void OpenShop();
  void ChoseCharacterButtons(int numb);
  void BuyCharaccter();
  void CloseShop();
  void CheckBoughtCharacters();
  bool CheckCurrentPers();
  void RefreshCurrentPersonage();

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void FindLocalCharacter();
  void SetWalking(bool on);
  void ShowCoins();
  void ShowOwnership(bool owned);
};

}  // namespace romp::game
