#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "present/audio/AudioClip.h"
#include "present/ui/UiTypes.h"

namespace romp {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace romp

namespace romp::game {

class CreateRoomMenu;
class FirstMenu;

// The mode and character menu: every page of the start menu stands side by side on one 3D
// stage and the one camera flies between them. It owns the page state (0 busy, 1 modes,
// 2 rooms, 3 characters, 4 shop, 5 settings), the vertically dragged mode list, the character
// carousel with a buy box under each locked character, the tab outlines, and the two one-time
// bonuses. Characters are owned as `core/OwnedCharacters` says.
class ModesMenu : public Component {
 public:
  std::vector<ObjectRef<Transform>> cubePodium;  // one per character, index = character
  std::vector<ObjectRef<GameObject>> buyBoxes;   // box i belongs to character i + 1
  std::vector<ObjectRef<Button>> buyButtons;
  std::vector<ObjectRef<GameObject>> buyEffects;
  ObjectRef<Transform> camera1;
  ObjectRef<Transform> podiumFirst, podiumLast;
  ObjectRef<Image> iconHero;
  std::vector<Sprite> icons;                       // by character number
  ObjectRef<GameObject> CreateJoinRoomConvasMenu;  // the room page (set by the room pages)
  ObjectRef<GameObject> settingsMenu;              // set by the start menu's panels
  ObjectRef<FirstMenu> firstMenu;                  // set by the start menu's panels
  ObjectRef<CreateRoomMenu> createRoom;
  std::vector<ObjectRef<GameObject>> outline;  // entry k marks page k + 1
  ObjectRef<GameObject> shopMenu;
  ObjectRef<Text> coinText;
  ObjectRef<AudioSource> audioSource;
  AudioClipPtr buySound;
  ObjectRef<GameObject> bonusWindow;
  ObjectRef<Text> textBonus;
  ObjectRef<Text> textBonusCoins;  // what this entry's bonuses paid, under the caption
  AudioClipPtr soundBonus;
  AudioClipPtr buttonSound;
  Vector3 startPosition;
  int intMenu = 1;
  int oldIntMenu = 1;
  int speedCamPos = 6;
  int currentNumberPers = 0;
  int currentNumberPersold = -1;
  float cameraDeltaPosition = 0;
  float floatNumberPers = 0;
  float oldMousePos = 0;
  float camposY = 0;
  bool ifDrag = false;
  bool buttonSoundOn = false;

  static constexpr int kCharacterPrice = 500;
  static constexpr int kBonusCoins = 500;  // each of the two one-time bonuses

  // ---- operations ----
  void Menu0();
  void Menu1();
  void Menu2();
  void Menu3();
  void Menu4();
  void Menu5();
  void LastMenu();
  void ButtonDown1();
  void ButtonDrag1();
  void ButtonUp1(int buttonNumber);
  void BuyCharaccter(int buyPers);
  void CloseBonusWindow();
  void ButtonSound();
  void ButtonSoundBonus();
  void CheckBoughtCharacters();
  // The mode list's hub card: into the online hub unless the press was a drag.
  void ButtonUpHub();
  // The bonus pop-up's close button after its sound (what Enter and Escape do too).
  void CloseBonusWindowQuietly();

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

  // Steps the carousel by `step` characters (the arrow keys) and lets go there, as a release
  // of the pointer does.
  void StepCarousel(int step);

 private:
  // ModesMenu.cpp: pages, the camera, the keys.
  void OpenPage(int page);
  void ShowBuyButtons(bool shown);
  void ApplyFieldOfView();
  void MoveCameraToward(Vector3 target, float rate);
  void UpdateModeList();
  void HandleKeys();
  void PlayOneShot(const AudioClipPtr& clip);
  // ModesMenuCarousel.cpp: the carousel.
  void UpdateCarousel();
  void ReleaseCarousel(int step);
  void SetAnimationCurrentPersonage();
  void SelectedPersToPos();
  void OutlineSelectedCharacter();
  bool CheckCurrentPers() const;
  void ShowHeroIcon();
  // ModesMenuShop.cpp: the stored character, purchases, bonuses and the coin label.
  void ReadStoredCharacter();
  void GreyBuyButtons();
  void PayBonuses();
  void ShowBonus(const char* captionKey);
  void ShowCoins();
  float lastAspect_ = 0;
  int bonusPaid_ = 0;
  // The press under way bought a character: its release is the button's, not a selection.
  bool boughtThisPress_ = false;
};

}  // namespace romp::game
