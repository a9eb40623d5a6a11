#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "game/core/NetworkListener.h"
#include "game/frontend/RosterCountdown.h"

namespace romp {
class Button;
class Dropdown;
class GameObject;
class Text;
class Transform;
}  // namespace romp

namespace romp::game {

class LeaveRoomMenu;
class PlayerListing;
class RoomsCanvases;

// The room roster: a row per player, the host's mode list and Start button, the others' Ready
// button and the mode's name, a preview of the mode, and the countdown that starts the game
// once at least half of the players are ready. It runs while the current-room page is shown.
// When the host changes, everyone leaves the room.
class PlayerListingsMenu : public NetworkListener<> {
 public:
  static constexpr Color kReadyColor{0.99f, 0.8f, 0.8f, 1};    // the button reads "Unready"
  static constexpr Color kUnreadyColor{0.8f, 0.99f, 0.8f, 1};  // the button reads "Ready"

  ObjectRef<Transform> _content;  // parent of the rows
  std::string _playerlisting;     // the row's template name
  ObjectRef<Button> buttonStart;
  ObjectRef<Button> buttonReadyToStart;            // its face and child 0's label show the state
  ObjectRef<Text> textToStart;                     // "Start Game: N"
  ObjectRef<Text> ModeName;                        // the mode, for everyone but the host
  std::vector<ObjectRef<GameObject>> previewLvls;  // one per mode 0 to 7
  int oldPreview = 0;
  int timeToStart = RosterCountdown::kSeconds;
  float fTimeToStart = RosterCountdown::kSeconds;
  std::vector<ObjectRef<PlayerListing>> _listings;
  ObjectRef<RoomsCanvases> _roomsCanvases;
  bool _ready = false;
  net::PropertyMap _myCustomProperties;
  ObjectRef<Dropdown> _dropdownLvLNumber;  // the host's mode list: its value is the mode
  std::string numbers;                     // the room's sequence, as this host made it
  // Countdown events dropped: from anyone but the host, or a count outside 0..20.
  int ignoredCountdowns = 0;

  // ---- operations ----
  void FirstInitialize(RoomsCanvases* canvases);
  void SetCustomParametrs();
  void ChangeMode();
  void ChangePreviewLVL(int n);
  void OnClick_ReadyUp();
  void SetReadyUp(bool state);
  void OnClick_StartGame();
  void AddPlayerListing(const net::Player& player);

  // ---- engine hooks ----
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnPlayerEntered(const net::Player& player) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  void OnHostChanged(uint32_t newHost) override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  net::Client* RoomClient() const;
  bool IsHost() const;
  int ModeListValue() const;
  void ShowHostControls(bool host);
  void ReadyCountdown();
  void FollowRoomMode();
  void KeysOfFocusedPlayer();
  void ShowCountdown(int seconds);
  void ShowReady(bool state);  // the Ready button's colour and label
  void ClearRows();
  LeaveRoomMenu* LeaveMenu() const;

  bool started_ = false;  // this host has sent the room into its first scene
};

}  // namespace romp::game
