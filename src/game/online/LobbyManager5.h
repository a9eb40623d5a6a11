#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/NetworkListener.h"
#include "game/online/LobbyWalkerHook.h"
#include "present/audio/AudioClip.h"

namespace romp {
class Animator;
class AudioSource;
class Button;
class Random;
class GameObject;
class InputField;
namespace net {
class Client;
}
}  // namespace romp

namespace romp::game {

class StatusNotice;

// The hub's lobby controller. It connects as soon as the hub opens and keeps at it until the
// player stands in a shared hub room of up to seven, where it creates the player's walking
// character. A connection that has not got there in 15 seconds is dropped and started again,
// and every disconnect reconnects: the hub never shows a connection error.
//
// Transform fields hold the object whose transform they mean.
class LobbyManager5 : public NetworkListener<> {
 public:
  static constexpr float kConnectWatchdogSeconds = 15;
  static constexpr float kSpawnHeight = 4;
  static constexpr float kFallDeep = -2;
  // A room made through a portal starts its first level this long after creation.
  static constexpr float kStartGameDelaySeconds = 1;
  // Back in the lobby, the room list gets this long before the search.
  static constexpr float kLobbySettleSeconds = 0.1f;
  // A refused portal search is made again after this long.
  static constexpr float kSearchRetrySeconds = 0.5f;
  // Text keys of what the notice says when the lobby acts by itself.
  static constexpr const char* kNoticeGameNotAvailable = "hub.gameNotAvailable";
  static constexpr const char* kNoticeReconnecting = "hub.reconnecting";
  static constexpr const char* kNoticeReconnected = "hub.reconnected";

  // The walking character, created over the network by this template name.
  std::string characterTemplate = kHubCharacterTemplate;
  ObjectRef<LobbyWalkerHook> menuController;  // the local walking character
  // The size of the shared room it looks for and makes. Matchmaking matches by size, so a
  // scene with a size of its own (the menu stage) never mixes its players into the hub's.
  int sharedRoomMaxPlayers = 7;
  LobbyWalkerSpawner spawnWalker = nullptr;   // set by the hub scene
  std::string numbers;                        // level sequence of a new game room
  bool startedGame = false;                   // on the way into a game room through a portal
  std::vector<net::RoomListEntry> roomList1;  // the latest lobby room list, whole
  ObjectRef<Animator> animatorLoading;        // bool "go": a portal is being entered
  ObjectRef<Animator> animatorConnecting;     // bool "go": connecting
  ObjectRef<GameObject> onStartGamePanel;     // covers the hub until the hub room is joined
  ObjectRef<GameObject> jumpButton;
  std::vector<ObjectRef<GameObject>> spawns;
  ObjectRef<GameObject> panelNickname;
  ObjectRef<InputField> inputField;  // the nickname panel's input
  ObjectRef<AudioSource> audioSource;
  AudioClipPtr buttonSound;
  ObjectRef<GameObject> panelEmotions;
  bool connected1 = false;  // in the hub room: the watchdog rests
  float timeConnect = 0;    // seconds spent connecting
  int ttl = 3000;           // player time-to-live of rooms made here, ms
  // Tells the player what the lobby does by itself (reconnecting, a game that cannot start).
  ObjectRef<StatusNotice> notice;
  // While the hub is the entry scene it asks for an advert as it opens, as the start menu
  // does, except on the visit the start menu skips.
  bool advertOnEntry = false;
  static constexpr int kNoAdvertVisit = 3;
  static constexpr float kEntryAdvertDelaySeconds = 0.2f;

  // The mode chosen in the hub, one value per app for the whole run.
  static int& NUMBERMODE(App& app);

  // The name of a player who has not chosen one: "Player" and five digits. The hub stores it
  // as "PlayerNick" the first time, so it stays the player's name until the panel changes it.
  static constexpr const char* kDefaultNicknamePrefix = "Player";
  static std::string DefaultNickname(Random& random);

  // ---- operations ----
  void ConnectReconnect();
  void ChooseRegion();
  void StartedRandomRoom();
  void CloseLoading();
  void OfflineMode();
  void EnterNickname();
  void CloseNicknamePanel();
  void JumpPers();
  void SetEmotion(int e);
  void SetController(LobbyWalkerHook* controller);
  void ButtonSound();
  void StartReclam();  // asks the run's advert object for an interstitial

  // ---- portals and matchmaking ----
  // A portal takes the player out of the hub room, back to the lobby, and into a game room of
  // the mode (−1: any game room). A room made here starts its first level 1 s after creation.
  void ConnectToPortal(int portal);
  void ConnectToPortalFullGames(int portal);  // the checkpoint courses, rooms of eight
  void InvokeToPortaeld();
  void InvokeToStratGame();
  void OnClick_StartGame();
  void SetCustomParametrs();
  void NumbersOfLevels();
  void OnClick_CreateOrJoinModes(int mode);
  void OnClick_CreateOrJoinModesFull(int mode);
  void OnClick_CreateRandomMode();

  // ---- engine hooks ----
  void Awake() override;
  void Update() override;
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnConnected() override;
  void OnDisconnected(net::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) override;
  void OnCreatedRoom() override;
  void OnJoinedRoom() override;
  void OnOperationFailed(net::OpCode op, net::ErrorCode code, const std::string& message) override;
  void OnCreateRoomFailed(net::ErrorCode code, const std::string& message) override;
  void OnJoinRoomFailed(net::ErrorCode code, const std::string& message) override;
  void OnJoinRandomFailed(net::ErrorCode code, const std::string& message) override;

 private:
  net::Client* ClientOrNull() const;
  void StoreDefaultNickname();
  Button* NicknameButton() const;
  void ConfirmNicknameOnEnter();  // Return presses the nickname panel's button
  void WriteLocalPlayerProperties(net::Client& client);
  void CreateCharacter(net::Client& client);
  // Waits in the lobby after leaving the hub room, then looks for the game room.
  Routine InvokeToPortaeld2();
  Routine InvokeToPortaeld3();
  void LeaveHubForPortal(int portal);
  void StopPortalTrip();
  // A game room whose first scene cannot be loaded here: say so, leave it, back to the hub.
  void LeaveUnplayableGame(const std::string& why);
  void SayNotice(const char* key, float seconds);  // a text key
  void SetRoomLabel(const std::string& text);  // the "TRN" label: hub room and region
  void CreateOrJoinMode(int mode, net::RoomOptions options);
  void SearchAgain();  // after a refused join or create, while on a portal trip
  Routine SearchAgainLater();
  void SetGo(const ObjectRef<Animator>& animator, bool on);
  static void Show(const ObjectRef<GameObject>& object, bool on);

  // The player's properties, written once the room is ours (the service keeps no player
  // properties outside a room): the hub room's, and again the portal's game room's, whose
  // levels and podium dress each player by its "NumberOfHero".
  net::PropertyMap pendingPlayerProperties_;
  RoutineId portalRoutine_;       // the wait for the lobby after entering a portal
  bool fullGamesSearch_ = false;  // the trip looks for a checkpoint-course room of eight
  // A lost connection is coming back: the notice says so until a room is joined.
  bool reconnecting_ = false;
};

}  // namespace romp::game
