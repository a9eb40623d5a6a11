#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "net/Value.h"

namespace romp {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace romp

namespace romp::game {

class CreateRoomMenu;
class ModesMenu;

// The start menu's controller: on entry it makes sure the player has a nickname, applies the
// stored quality and frame rate, publishes the player's starting properties and may ask for an
// advert; its operations are the menu's buttons (quick game, play alone, offline, quit, the
// hub), the settings panel and the first-run nickname panel. Its class-wide `offlineMode` is
// `ClassWideValues::firstMenu.offlineMode`.
class FirstMenu : public Component {
 public:
  ObjectRef<GameObject> CurrentRoomConvas;
  ObjectRef<GameObject> CreateJoinRoomConvasMenu;
  ObjectRef<GameObject> ModesSelectionMenu;
  ObjectRef<CreateRoomMenu> _createRoomMenu;
  ObjectRef<InputField> inputText;  // the settings panel's nickname
  ObjectRef<GameObject> settingsMenu;
  ObjectRef<Dropdown> fpsSelection;  // 0 = 60 frames a second, 1 = 120
  ObjectRef<Text> nickText;
  ObjectRef<Toggle> toggleUseKookies;
  ObjectRef<Dropdown> qualitySelection;
  ObjectRef<Toggle> analyticsAnable;
  ObjectRef<GameObject> connectPanel;
  ObjectRef<ModesMenu> modesMenu;
  ObjectRef<Button> buttonCreateRoomMenu;  // off in offline play
  ObjectRef<GameObject> offlinePanel;
  ObjectRef<GameObject> modesSelectionConvas;
  ObjectRef<GameObject> nicknamePanel;
  ObjectRef<InputField> inputTextNicknamePanel;
  ObjectRef<Text> textForTest;
  net::PropertyMap _myCustomProperties;  // refilled on each publication

  // ---- operations ----
  void SetCustomNuber();
  void ChoiceCharacter();
  void StartReclam();
  void QuickGameButton();
  void SingleplayerGameButton();
  void SingleplayerButton();
  void QuitGameButton();
  // Walks into the online hub ("SUPER Online"), when not in a room.
  void OpenHub();
  void ChangeNickname();
  void SetFps();
  void QualitySelection();
  void AnalyticsDisable();
  void ToogleChangeCookies();
  void CloseSettingsMenu();
  void BackToModesSelectionMenu();
  void CloseNicknamePanel();

  // ---- engine hooks ----
  void Start() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
