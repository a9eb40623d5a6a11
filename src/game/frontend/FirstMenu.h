#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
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
// `ClassWideValues::firstMenu.offlineMode`. It hears the network so that a room joined from
// the menu gets the starting properties too (outside a room the service holds none).
class FirstMenu : public NetworkListener<> {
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
  // Opens the older three-page menu ("Menu 2"), with its links to the test scenes.
  void OpenOlderMenus();
  void ChangeNickname();
  void SetFps();
  void QualitySelection();
  void AnalyticsDisable();
  void ToogleChangeCookies();
  void CloseSettingsMenu();
  void BackToModesSelectionMenu();
  void CloseNicknamePanel();

  // The first-run name: "Noname" and a number from 0 to 9998.
  static constexpr const char* kFirstRunNicknamePrefix = "Noname";
  static constexpr int kFirstRunNicknameNumbers = 9999;
  // No start-up advert on this hub visit.
  static constexpr int kNoAdvertVisit = 3;
  static constexpr float kAdvertDelaySeconds = 0.2f;
  // "vozrast" above this shows the cookies switch on; the switch stores these two ages.
  static constexpr int kCookiesAge = 17;
  static constexpr int kCookiesOnAge = 19;
  static constexpr int kCookiesOffAge = 9;

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnJoinedRoom() override;

 private:
  void EnsureNickname();
  void ShowStoredNickname();
  void ApplyQuality();
  void ApplyFrameRate();
  void ShowConsentToggles();
  // The nickname goes to the profile, the settings record and the service, and on the label.
  void UseNickname(const std::string& nick);
  bool InRoom() const;
  void ConfirmPanelsByKeys();
};

}  // namespace romp::game
