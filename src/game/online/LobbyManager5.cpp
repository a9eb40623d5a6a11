#include "game/online/LobbyManager5.h"

#include "engine/App.h"
#include "game/core/ClassWideValues.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomKinds.h"
#include "game/core/RoomValues.h"
#include "game/online/GameSettings.h"
#include "game/online/LevelSequence.h"
#include "game/online/MasterManager.h"
#include "game/online/StatusNotice.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Button.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::game {

int& LobbyManager5::NUMBERMODE(App& app) {
  return app.Get<ClassWideValues>().lobbyManager5.NUMBERMODE;
}

const OperationTable* LobbyManager5::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ConnectReconnect", &LobbyManager5::ConnectReconnect),
      OperationTable::Op("ChooseRegion", &LobbyManager5::ChooseRegion),
      OperationTable::Op("StartedRandomRoom", &LobbyManager5::StartedRandomRoom),
      OperationTable::Op("CloseLoading", &LobbyManager5::CloseLoading),
      OperationTable::Op("OfflineMode", &LobbyManager5::OfflineMode),
      OperationTable::Op("EnterNickname", &LobbyManager5::EnterNickname),
      OperationTable::Op("CloseNicknamePanel", &LobbyManager5::CloseNicknamePanel),
      OperationTable::Op("JumpPers", &LobbyManager5::JumpPers),
      OperationTable::Op("SetEmotion", &LobbyManager5::SetEmotion),
      OperationTable::Op("ButtonSound", &LobbyManager5::ButtonSound),
      OperationTable::Op("StartReclam", &LobbyManager5::StartReclam),
      OperationTable::Op("ConnectToPortal", &LobbyManager5::ConnectToPortal),
      OperationTable::Op("ConnectToPortalFullGames", &LobbyManager5::ConnectToPortalFullGames),
      OperationTable::Op("InvokeToPortaeld", &LobbyManager5::InvokeToPortaeld),
      OperationTable::Op("InvokeToStratGame", &LobbyManager5::InvokeToStratGame),
      OperationTable::Op("OnClick_StartGame", &LobbyManager5::OnClick_StartGame),
      OperationTable::Op("SetCustomParametrs", &LobbyManager5::SetCustomParametrs),
      OperationTable::Op("NumbersOfLevels", &LobbyManager5::NumbersOfLevels),
      OperationTable::Op("OnClick_CreateOrJoinModes", &LobbyManager5::OnClick_CreateOrJoinModes),
      OperationTable::Op("OnClick_CreateOrJoinModesFull",
                         &LobbyManager5::OnClick_CreateOrJoinModesFull),
      OperationTable::Op("OnClick_CreateRandomMode", &LobbyManager5::OnClick_CreateRandomMode),
  };
  return &table;
}

net::Client* LobbyManager5::ClientOrNull() const {
  auto* session = net::NetworkSession::Of(app());
  return session ? &session->client() : nullptr;
}

void LobbyManager5::Show(const ObjectRef<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void LobbyManager5::SetGo(const ObjectRef<Animator>& animator, bool on) {
  if (Animator* a = animator.Get()) a->SetBool("go", on);
}

// ---- set-up and frame ----

void LobbyManager5::Awake() {
  ProfileStore& store = app().store();
  if (!store.HasKey(ProfileKeys::kPlayerNick)) {
    StoreDefaultNickname();
    Show(panelNickname, true);
    EnterNickname();  // an empty name cannot be confirmed
  }
  store.SetInt(ProfileKeys::kRaziZahodov, store.GetInt(ProfileKeys::kRaziZahodov) + 1);
  if (advertOnEntry && store.GetInt(ProfileKeys::kRaziZahodov) != kNoAdvertVisit)
    Invoke("StartReclam", kEntryAdvertDelaySeconds);
  app().screen().SetSleepTimeout(Screen::kNeverSleep);
  if (net::Client* client = ClientOrNull()) {
    client->Settings().startOffline = false;
  } else {
    app().log().Warning("LobbyManager5: the app has no network session; the hub stays offline");
    return;
  }
  ConnectReconnect();
}

void LobbyManager5::Update() {
  ConfirmNicknameOnEnter();
  if (connected1) return;
  net::Client* client = ClientOrNull();
  if (!client) return;
  timeConnect += app().time().deltaTime();
  if (timeConnect <= kConnectWatchdogSeconds) return;
  timeConnect = 0;
  // Dropping the connection reconnects through the disconnect handler; a client with no
  // connection at all would never report one, so it is started here instead.
  if (client->State() == net::ClientState::Disconnected)
    ConnectReconnect();
  else
    client->Disconnect();
}

// ---- connection ----

void LobbyManager5::ConnectReconnect() {
  net::Client* client = ClientOrNull();
  if (!client) return;
  if (client->IsConnected()) {
    app().log().Info("Already Connected");
    // Entered from the start menu (or back from a game room): the connection and the lobby
    // callbacks came while another scene was open and reached no hub; carry on from where
    // the connection stands. An offline client joins the lobby only when told to.
    if (client->State() == net::ClientState::Connected && !client->OfflineMode())
      client->JoinLobby();
    else if (client->InLobby() && !client->InRoom() && !startedGame)
      StartedRandomRoom();
    return;
  }
  // The start menu's connection is still on its way: its callbacks will reach this hub, and
  // rewriting the settings now would change the identity it is connecting with.
  if (client->State() != net::ClientState::Disconnected) return;
  app().log().Info("Connecting to Server");
  Random& random = app().random();
  ProfileStore& store = app().store();
  net::ClientSettings& settings = client->Settings();
  settings.userId = std::to_string(random.Range(0, 9999999));
  net::NetworkSession::Of(app())->automaticallySyncScene = true;
  settings.nickname = store.HasKey(ProfileKeys::kPlayerNick)
                          ? store.GetString(ProfileKeys::kPlayerNick)
                          : std::to_string(random.Range(0, 93393888));
  GameSettings* gameSettings = MasterManager::Gamesettings(app());
  settings.gameVersion = std::to_string(gameSettings ? gameSettings->GameVersion() : 1);
  ChooseRegion();
  client->Connect();
}

void LobbyManager5::ChooseRegion() {
  net::Client* client = ClientOrNull();
  if (!client) return;
  net::ClientSettings& settings = client->Settings();
  std::string stored = app().store().GetString(ProfileKeys::kRegion);
  settings.fixedRegion.clear();
  if (stored.empty()) return;
  // The service refuses a fixed region it does not serve, and the refusal would reconnect at
  // once, every frame: an unknown code falls back to the best region instead.
  for (const net::RegionAddress& r : settings.regions)
    if (r.code == stored) {
      settings.fixedRegion = stored;
      return;
    }
  app().log().Warning("LobbyManager5: region \"" + stored +
                      "\" is not served here; connecting to the best region");
}

void LobbyManager5::OnConnected() {
  app().log().Info("OnConnected to Server");
  net::Client* client = ClientOrNull();
  if (client && !client->InLobby()) client->JoinLobby();
}

void LobbyManager5::OnJoinedLobby() {
  app().log().Info("Joined Lobby");
  if (!startedGame) StartedRandomRoom();
}

void LobbyManager5::OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) {
  roomList1 = rooms;
}

void LobbyManager5::OnDisconnected(net::DisconnectCause cause) {
  app().log().Info("Disconnect from server " + std::string(net::DisconnectCauseName(cause)));
  if (auto* registry = app().scenes().FindObjectOfType<InitializationObjects>())
    if (GameObject* island = registry->menuIslandWorld.Get()) island->SetActive(false);
  const bool wasInHub = connected1;  // the first connection has its own cover
  connected1 = false;
  timeConnect = 0;
  SetGo(animatorConnecting, true);
  SetRoomLabel("");  // the room went with the connection
  // A loss nobody asked for (not the watchdog, the cancel or the offline button) is told, and
  // its way back leads to the hub room, also from the middle of a portal trip.
  if (wasInHub && cause != net::DisconnectCause::ClientRequest) {
    StopPortalTrip();
    SetGo(animatorLoading, false);
    Show(jumpButton, false);  // the character went with the connection
    Show(panelEmotions, false);
    reconnecting_ = true;
    SayNotice(kNoticeReconnecting, 0);
  }
  ConnectReconnect();
}

// ---- the hub room ----

void LobbyManager5::StartedRandomRoom() {
  net::Client* client = ClientOrNull();
  if (!client || !client->IsConnected()) return;
  Random& random = app().random();
  std::string name = RoomKinds::HubRoomName(random);
  net::JoinRandomRequest request;
  net::RoomOptions options = RoomKinds::HubRoom(static_cast<uint32_t>(ttl < 0 ? 0 : ttl));
  options.maxPlayers = static_cast<uint8_t>(sharedRoomMaxPlayers);
  request.expectedMaxPlayers = options.maxPlayers;
  request.matching = net::MatchingType::Serial;
  client->JoinRandomOrCreateRoom(request, name, options);
  ProfileStore& store = app().store();
  pendingPlayerProperties_ = {
      {PlayerKeys::kNumberOfHero, net::Value(store.GetInt(ProfileKeys::kCharacterN))},
      {PlayerKeys::kHeroHeadItem, net::Value(store.GetInt(ProfileKeys::kHeroHeadItem))},
      {PlayerKeys::kHeroFaceItem, net::Value(store.GetInt(ProfileKeys::kHeroFaceItem))},
      {PlayerKeys::kHeroBackItem, net::Value(store.GetInt(ProfileKeys::kHeroBackItem))},
      {PlayerKeys::kReadyToStart, net::Value(false)},
      {PlayerKeys::kFullScore, net::Value(0)},
      {PlayerKeys::kScore, net::Value(0)},
  };
}

void LobbyManager5::OnCreatedRoom() {
  app().log().Info("Room Created");
  // Game-room properties and the start of the first level belong only to a game room entered
  // through a portal (startedGame, set by the portals); the player who opens a new hub room
  // stays in the hub like everyone after them.
  if (!startedGame) return;
  SetCustomParametrs();
  Invoke("InvokeToStratGame", kStartGameDelaySeconds);
}

void LobbyManager5::OnJoinedRoom() {
  net::Client* client = ClientOrNull();
  if (!client) return;
  WriteLocalPlayerProperties(*client);
  if (reconnecting_) {
    reconnecting_ = false;
    SayNotice(kNoticeReconnected, StatusNotice::kBriefSeconds);
  }
  if (startedGame) return;  // a portal's game room: matchmaking takes over
  connected1 = true;
  timeConnect = 0;
  CreateCharacter(*client);
  if (const net::ClientRoom* room = client->Room())
    SetRoomLabel(room->name + " " + client->ConnectedRegion());
  Show(onStartGamePanel, false);
  Show(jumpButton, true);
  Show(panelEmotions, true);
  SetGo(animatorConnecting, false);
}

void LobbyManager5::WriteLocalPlayerProperties(net::Client& client) {
  if (pendingPlayerProperties_.empty()) return;
  client.SetLocalPlayerProperties(pendingPlayerProperties_);
}

void LobbyManager5::CreateCharacter(net::Client& client) {
  std::vector<GameObject*> points;
  for (const auto& s : spawns)
    if (GameObject* o = s.Get()) points.push_back(o);
  Random& random = app().random();
  Vector3 at{0, 0, 0};
  if (!points.empty())
    at = points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))]
             ->transform()
             .position();
  else
    app().log().Warning("LobbyManager5: no spawn points; the character starts at the origin");
  // Anywhere within a unit of the point, not on a grid of whole units: two characters that
  // land on the same spot are pushed apart the same way on both clients, each by the other's
  // copy, and chase each other across the hub (into a portal) for ever.
  Vector3 position{at.x + random.Range(-1.0f, 1.0f), kSpawnHeight,
                   at.z + random.Range(-1.0f, 1.0f)};
  if (!spawnWalker) {
    app().log().Error("LobbyManager5: no walking character to spawn (the hub scene sets it)");
    return;
  }
  LobbyWalkerHook* controller = spawnWalker(app(), characterTemplate, position, "LobbyManager5");
  if (!controller) return;
  menuController = controller;
  controller->SetFallBack(kFallDeep, position);
}

// ---- portals and matchmaking ----

void LobbyManager5::ConnectToPortal(int portal) {
  LeaveHubForPortal(portal);
  fullGamesSearch_ = false;
  portalRoutine_ = StartRoutine(InvokeToPortaeld2());
}

void LobbyManager5::ConnectToPortalFullGames(int portal) {
  LeaveHubForPortal(portal);
  fullGamesSearch_ = true;
  portalRoutine_ = StartRoutine(InvokeToPortaeld3());
}

void LobbyManager5::StopPortalTrip() {
  startedGame = false;
  // A trip given up must not go on searching once the lobby is back: that player returns to
  // the hub room, and a game room joined without startedGame would get a hub character.
  StopRoutine(portalRoutine_);
  portalRoutine_ = {};
  CancelInvoke("InvokeToPortaeld");
  CancelInvoke("InvokeToStratGame");
}

void LobbyManager5::LeaveHubForPortal(int portal) {
  StopRoutine(portalRoutine_);  // one search at a time: the latest portal counts
  // Set first: the lobby join that follows the leave must not put the player back in the hub.
  startedGame = true;
  NUMBERMODE(app()) = portal;
  // The seat waits out the room's time-to-live, as for any player who walks away.
  if (net::Client* client = ClientOrNull()) client->LeaveRoom(true);
  SetGo(animatorLoading, true);
}

Routine LobbyManager5::InvokeToPortaeld2() {
  co_await WaitUntil{[this] {
    net::Client* client = ClientOrNull();
    return client && client->InLobby();
  }};
  CancelInvoke("InvokeToPortaeld");  // one search at a time
  Invoke("InvokeToPortaeld", kLobbySettleSeconds);
}

Routine LobbyManager5::InvokeToPortaeld3() {
  co_await WaitUntil{[this] {
    net::Client* client = ClientOrNull();
    return client && client->InLobby();
  }};
  co_await WaitSeconds{kLobbySettleSeconds};
  OnClick_CreateOrJoinModesFull(NUMBERMODE(app()));
}

void LobbyManager5::InvokeToPortaeld() {
  const int mode = NUMBERMODE(app());
  if (mode == Modes::kAnyOpenRoom)
    OnClick_CreateRandomMode();
  else
    OnClick_CreateOrJoinModes(mode);
}

void LobbyManager5::OnClick_CreateOrJoinModes(int mode) {
  CreateOrJoinMode(mode, RoomKinds::HubGameRoom());
}

void LobbyManager5::OnClick_CreateOrJoinModesFull(int mode) {
  CreateOrJoinMode(mode, RoomKinds::CheckpointCourseRoom());
}

void LobbyManager5::CreateOrJoinMode(int mode, net::RoomOptions options) {
  net::Client* client = ClientOrNull();
  if (!client) return;
  // The server walks its own room list (oldest first, as the lobby list is ordered) and joins
  // the first room of the mode with a seat, or makes ours, in one step: searches that overlap
  // meet in one room instead of each making its own from a list that is already stale.
  net::JoinRandomRequest request;
  request.expectedMaxPlayers = options.maxPlayers;
  request.expectedProperties = {{RoomKeys::kMode, net::Value(mode)}};
  request.matching = net::MatchingType::FillRoom;
  // Findable by its mode from its first moment, before the creator writes the rest.
  options.initialProperties[RoomKeys::kMode] = net::Value(mode);
  client->JoinRandomOrCreateRoom(request, RoomKinds::HubGameRoomName(app().random()), options);
}

void LobbyManager5::OnCreateRoomFailed(net::ErrorCode, const std::string&) { SearchAgain(); }
void LobbyManager5::OnJoinRoomFailed(net::ErrorCode, const std::string&) { SearchAgain(); }
void LobbyManager5::OnJoinRandomFailed(net::ErrorCode, const std::string&) { SearchAgain(); }

void LobbyManager5::SearchAgain() {
  // A refused search (the room filled or closed on the way, the drawn name was taken) must
  // not leave the player between rooms: look again, from the lobby, with a fresh name.
  if (!startedGame) return;
  StopRoutine(portalRoutine_);
  portalRoutine_ = StartRoutine(SearchAgainLater());
}

Routine LobbyManager5::SearchAgainLater() {
  co_await WaitSeconds{kSearchRetrySeconds};  // a refusal that lasts is not asked every frame
  portalRoutine_ = StartRoutine(fullGamesSearch_ ? InvokeToPortaeld3() : InvokeToPortaeld2());
}

void LobbyManager5::OnClick_CreateRandomMode() {
  net::Client* client = ClientOrNull();
  if (!client) return;
  if (const net::RoomListEntry* room = LevelSequence::FindAnyGameRoom(roomList1)) {
    client->JoinRoom(room->name);
    return;
  }
  // Mix or one of the single levels; the island level (7) is not drawn.
  NUMBERMODE(app()) = app().random().Range(Modes::kMix, Modes::kDash);
  net::RoomOptions options = RoomKinds::RandomModeRoom();
  options.initialProperties[RoomKeys::kMode] = net::Value(NUMBERMODE(app()));
  client->CreateRoom(RoomKinds::RandomModeRoomName(app().random()), options);
}

void LobbyManager5::SetCustomParametrs() {
  net::Client* client = ClientOrNull();
  if (!client || !client->IsHost()) return;
  const int mode = NUMBERMODE(app());
  net::PropertyMap properties =
      LevelSequence::NewGameRoomProperties(app().random(), mode, mode, /*withBlock=*/true);
  numbers = StringOr(properties, RoomKeys::kNumbersLevelsInGame, "");
  client->SetRoomProperties(properties);
}

void LobbyManager5::NumbersOfLevels() { numbers = LevelSequence::NumbersOfLevels(app().random()); }

void LobbyManager5::InvokeToStratGame() { OnClick_StartGame(); }

void LobbyManager5::OnClick_StartGame() {
  net::Client* client = ClientOrNull();
  if (!client || !client->IsHost()) return;
  const net::ClientRoom* room = client->Room();
  if (!room) return;
  const int scene = LevelSequence::StartScene(NUMBERMODE(app()), room->properties);
  if (!net::NetworkSession::Of(app())->LoadScene(scene)) {
    LeaveUnplayableGame("scene " + std::to_string(scene) + " cannot be loaded");
    return;
  }
  app().log().Info("Started Game");
}

void LobbyManager5::OnOperationFailed(net::OpCode op, net::ErrorCode, const std::string& message) {
  // The room's scene could not be loaded here (or its load was refused): the game cannot start.
  if (op == net::OpCode::LoadScene && startedGame) LeaveUnplayableGame(message);
}

void LobbyManager5::LeaveUnplayableGame(const std::string& why) {
  app().log().Warning("LobbyManager5: the game cannot start (" + why + "); back to the hub");
  StopPortalTrip();  // the lobby that follows the leave puts the player back in the hub room
  SetGo(animatorLoading, false);
  SayNotice(kNoticeGameNotAvailable, StatusNotice::kBriefSeconds);
  net::Client* client = ClientOrNull();
  if (!client || !client->InRoom()) return;
  if (client->IsHost()) {  // nobody else walks into a room that cannot be played
    client->SetRoomOpen(false);
    client->SetRoomVisible(false);
  }
  client->LeaveRoom(false);  // no seat to come back to
}

void LobbyManager5::SetRoomLabel(const std::string& text) {
  if (GameObject* label = app().scenes().Find(ObjectNames::kRoomLabel))
    if (auto* t = label->GetComponent<Text>()) t->SetText(text);
}

void LobbyManager5::SayNotice(const char* key, float seconds) {
  if (StatusNotice* n = notice.Get()) n->Show(GameText(app(), key), seconds);
}

// ---- buttons ----

void LobbyManager5::CloseLoading() {
  StopPortalTrip();
  if (net::Client* client = ClientOrNull()) client->Disconnect();
  Show(onStartGamePanel, false);
  SetGo(animatorLoading, false);
  SetGo(animatorConnecting, false);
}

void LobbyManager5::OfflineMode() {
  StopPortalTrip();
  if (net::Client* client = ClientOrNull()) {
    client->Disconnect();
    client->SetOfflineMode(true);
  }
  Show(onStartGamePanel, false);
  SetGo(animatorLoading, false);
  SetGo(animatorConnecting, false);
}

std::string LobbyManager5::DefaultNickname(Random& random) {
  return kDefaultNicknamePrefix + std::to_string(random.Range(10000, 100000));
}

void LobbyManager5::StoreDefaultNickname() {
  // A player who never names itself (or a headless run) still shows a readable name, and the
  // same one on every visit and in every room.
  const std::string nickname = DefaultNickname(app().random());
  app().store().SetString(ProfileKeys::kPlayerNick, nickname);
  app().store().Flush();
  if (InputField* field = inputField.Get())
    if (auto* placeholder = dynamic_cast<Text*>(field->placeholder()))
      placeholder->SetText(nickname);  // what the player is called until it types a name
}

Button* LobbyManager5::NicknameButton() const {
  GameObject* panel = panelNickname.Get();
  return panel ? panel->GetComponentInChildren<Button>(true) : nullptr;
}

void LobbyManager5::EnterNickname() {
  InputField* field = inputField.Get();
  Button* button = NicknameButton();
  if (field && button) button->SetInteractable(!field->text().empty());
}

void LobbyManager5::ConfirmNicknameOnEnter() {
  // Enter does what a press on the panel's button does, sound included, and nothing while the
  // button is off; the field need not have the focus.
  GameObject* panel = panelNickname.Get();
  if (!panel || !panel->activeInHierarchy()) return;
  if (!app().input().GetKeyDown(KeyCode::Return)) return;
  if (Button* button = NicknameButton(); button && button->interactable()) button->onClick.Invoke();
}

void LobbyManager5::CloseNicknamePanel() {
  InputField* field = inputField.Get();
  if (!field || field->text().empty()) return;  // the button is off while the text is empty
  const std::string nickname = field->text();
  Show(panelNickname, false);
  app().store().SetString(ProfileKeys::kPlayerNick, nickname);
  app().store().Flush();
  if (GameSettings* settings = MasterManager::Gamesettings(app())) settings->SetNickname(nickname);
  if (net::Client* client = ClientOrNull()) client->SetNickname(nickname);
}

void LobbyManager5::JumpPers() {
  if (LobbyWalkerHook* c = menuController.Get()) c->Jump();
}

void LobbyManager5::SetEmotion(int e) {
  if (LobbyWalkerHook* c = menuController.Get()) c->EmotionCharacter(e);
}

void LobbyManager5::SetController(LobbyWalkerHook* controller) { menuController = controller; }

void LobbyManager5::ButtonSound() {
  if (AudioSource* source = audioSource.Get())
    if (buttonSound) source->PlayOneShot(buttonSound);
}

void LobbyManager5::StartReclam() {
  // Shows one only when an advert is loaded and adverts are on; otherwise the hub goes on.
  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ZapuskInInvoke();
}

}  // namespace romp::game
