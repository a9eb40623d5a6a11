/*
 * Runs the start menu from the profile store: Start fills in missing values and pushes the stored
 * ones to the widgets, the settings and the network client, and the panel operations write the
 * player's changes back and flush them. The starting properties take a second path: SetCustomNuber
 * builds them in _myCustomProperties and sends them at once when in a room, otherwise OnJoinedRoom
 * sends them later. The room-entering and scene-loading buttons do nothing while the client is in
 * a room. Widgets, menus and the network session may each be absent, so they are tested before
 * use.
 */
#include "game/frontend/FirstMenu.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "game/core/ClassWideValues.h"
#include "game/core/NetworkKeys.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/PlainNickname.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/OlderMenuScenes.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/GameSettings.h"
#include "game/online/MasterManager.h"
#include "game/online/TestConnect.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

namespace {

// An unset reference is skipped, so callers can switch optional panels without testing them.
void Show(const ObjectRef<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// Null when there is no network session; callers test for that and carry on with their local work.
net::Client* ClientOf(App& app) {
  auto* session = net::NetworkSession::Of(app);
  return session ? &session->client() : nullptr;
}

}  // namespace

const OperationTable* FirstMenu::Operations() const {
  using F = FirstMenu;
  // Built on the first call and shared by all instances, which works because it holds member
  // pointers and no object.
  static const OperationTable table{
      OperationTable::Op("SetCustomNuber", &F::SetCustomNuber),
      OperationTable::Op("ChoiceCharacter", &F::ChoiceCharacter),
      OperationTable::Op("StartReclam", &F::StartReclam),
      OperationTable::Op("QuickGameButton", &F::QuickGameButton),
      OperationTable::Op("SingleplayerGameButton", &F::SingleplayerGameButton),
      OperationTable::Op("SingleplayerButton", &F::SingleplayerButton),
      OperationTable::Op("QuitGameButton", &F::QuitGameButton),
      OperationTable::Op("OpenHub", &F::OpenHub),
      OperationTable::Op("OpenOlderMenus", &F::OpenOlderMenus),
      OperationTable::Op("ChangeNickname", &F::ChangeNickname),
      OperationTable::Op("SetFps", &F::SetFps),
      OperationTable::Op("QualitySelection", &F::QualitySelection),
      OperationTable::Op("AnalyticsDisable", &F::AnalyticsDisable),
      OperationTable::Op("ToogleChangeCookies", &F::ToogleChangeCookies),
      OperationTable::Op("CloseSettingsMenu", &F::CloseSettingsMenu),
      OperationTable::Op("BackToModesSelectionMenu", &F::BackToModesSelectionMenu),
      OperationTable::Op("CloseNicknamePanel", &F::CloseNicknamePanel),
  };
  return &table;
}

// ---- entry ----

void FirstMenu::Start() {
  // The room page is the room browser's; the mode menu holds it for both of us.
  if (!CreateJoinRoomConvasMenu.Get())
    if (ModesMenu* menu = modesMenu.Get())
      CreateJoinRoomConvasMenu = menu->CreateJoinRoomConvasMenu;
  // Fills _myCustomProperties before anything else, so that a join finds the properties ready to
  // send.
  SetCustomNuber();
  // Must come before ShowStoredNickname, which reads the stored name back; on a first run it would
  // otherwise show and send a name that was not there yet.
  EnsureNickname();
  ShowStoredNickname();
  ApplyQuality();
  ApplyFrameRate();
  // A stored count of 3 skips the advert; other values ask for one 0.2 seconds after entry.
  if (app().store().GetInt(ProfileKeys::kRaziZahodov) != kNoAdvertVisit)
    Invoke("StartReclam", kAdvertDelaySeconds);
  ShowConsentToggles();
  // ApplyFrameRate may have stored its default without flushing, and this writes it out.
  app().store().Flush();
}

void FirstMenu::EnsureNickname() {
  ProfileStore& store = app().store();
  // The presence of the key marks a returning player, not its content, so a stored empty name does
  // not reopen the panel.
  if (store.HasKey(ProfileKeys::kNick)) return;
  const std::string generated =
      kFirstRunNicknamePrefix + std::to_string(app().random().Range(0, kFirstRunNicknameNumbers));
  // Stored before the panel opens, so the player has a name even if the panel is closed blank or
  // the game ends while it is open.
  store.SetString(ProfileKeys::kNick, generated);
  store.Flush();
  // The panel's hint is the name the player keeps if it types none.
  if (InputField* field = inputTextNicknamePanel.Get())
    if (auto* hint = dynamic_cast<Text*>(field->placeholder())) hint->SetText(generated);
  Show(nicknamePanel, true);
}

void FirstMenu::ShowStoredNickname() {
  const std::string nick = app().store().GetString(ProfileKeys::kNick);
  // The label gets the name through PlainNickname, while the input field below gets the stored
  // text itself, so editing starts from exactly what was saved.
  if (Text* label = nickText.Get()) label->SetText(PlainNickname(nick));
  if (InputField* field = inputText.Get()) field->SetTextWithoutNotify(nick);
  if (GameSettings* settings = MasterManager::Gamesettings(app())) settings->SetNickname(nick);
  // The connection started a moment ago, before this name was copied: it says it to the
  // service (in its hello, or at once when already connected).
  if (net::Client* client = ClientOf(app())) client->SetNickname(nick);
}

// A stored choice wins over the level the settings already have. With none stored, the current
// level becomes the stored choice, so the next entry takes the first branch.
void FirstMenu::ApplyQuality() {
  ProfileStore& store = app().store();
  AppSettings& settings = app().settings();
  Dropdown* dropdown = qualitySelection.Get();
  if (store.HasKey(ProfileKeys::kGraphics)) {
    const int stored = store.GetInt(ProfileKeys::kGraphics);
    if (dropdown) dropdown->SetValueWithoutNotify(stored);
    settings.SetQualityLevel(stored);
    return;
  }
  if (dropdown) dropdown->SetValueWithoutNotify(settings.qualityLevel());
  store.SetInt(ProfileKeys::kGraphics, settings.qualityLevel());
  store.Flush();
}

void FirstMenu::ApplyFrameRate() {
  ProfileStore& store = app().store();
  Dropdown* dropdown = fpsSelection.Get();
  // Entry 1, which is 120 frames a second, is the default when nothing is stored.
  int index = 1;
  if (store.HasKey(ProfileKeys::kFPS))
    index = store.GetInt(ProfileKeys::kFPS);
  else
    store.SetInt(ProfileKeys::kFPS, index);
  if (dropdown) {
    dropdown->SetValueWithoutNotify(index);
    index = dropdown->value();  // the list keeps a stored value within its two entries
  }
  // Without a dropdown the stored value is not brought into range, so anything but 1 gives 60
  // here.
  app().settings().SetTargetFrameRate(index == 1 ? 120 : 60);
}

// A switch whose key is missing is left as the scene set it. The cookies switch waits for the
// kRaziZahodov key but takes its position from the age in kVozrast, where 17 itself still shows
// off.
void FirstMenu::ShowConsentToggles() {
  const ProfileStore& store = app().store();
  if (store.HasKey(ProfileKeys::kRaziZahodov))
    if (Toggle* cookies = toggleUseKookies.Get())
      cookies->SetIsOnWithoutNotify(store.GetInt(ProfileKeys::kVozrast) > kCookiesAge);
  if (store.HasKey(ProfileKeys::kAnal))
    if (Toggle* analytics = analyticsAnable.Get())
      analytics->SetIsOnWithoutNotify(store.GetInt(ProfileKeys::kAnal) != 0);
}

// ---- the player's properties and the advert ----

void FirstMenu::SetCustomNuber() {
  // Clamped because the stored character number goes out to the other players.
  const int hero = OwnedCharacters::Clamp(app().store().GetInt(ProfileKeys::kCharacterN));
  // Both scores are set to zero on each call, so calling this inside a room resets them there as
  // well.
  _myCustomProperties[PlayerKeys::kFullScore] = net::Value(int32_t{0});
  _myCustomProperties[PlayerKeys::kScore] = net::Value(int32_t{0});
  _myCustomProperties[PlayerKeys::kNumberOfHero] = net::Value(int32_t{hero});
  if (net::Client* client = ClientOf(app()); client && client->InRoom())
    client->SetLocalPlayerProperties(_myCustomProperties);
}

void FirstMenu::OnJoinedRoom() {
  // Sends what the last SetCustomNuber built, so a character chosen before the join goes along
  // with it.
  if (net::Client* client = ClientOf(app())) client->SetLocalPlayerProperties(_myCustomProperties);
}

// Takes no argument and rereads the stored character, so the new choice must be in the profile
// before this runs.
void FirstMenu::ChoiceCharacter() { SetCustomNuber(); }

void FirstMenu::StartReclam() {
  // Shows one only when an advert is loaded and adverts are on; otherwise the menu goes on.
  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ZapuskInInvoke();
}

// ---- the menu's buttons ----

bool FirstMenu::InRoom() const {
  // Having no session counts as not being in a room.
  net::Client* client = ClientOf(app());
  return client && client->InRoom();
}

void FirstMenu::QuickGameButton() {
  // Once in a room, a repeated click must not start a second create or join.
  if (InRoom()) return;
  if (CreateRoomMenu* rooms = _createRoomMenu.Get()) rooms->OnClick_CreateOrJoinRandomRoom();
}

void FirstMenu::SingleplayerGameButton() {
  if (InRoom()) return;
  if (CreateRoomMenu* rooms = _createRoomMenu.Get()) rooms->Onclick_CreateRoomOffline();
}

// Switches the menu to offline play in two parts: the panels and the offlineMode flag change in
// any case, and the connection follows only if there is a client.
void FirstMenu::SingleplayerButton() {
  Show(connectPanel, false);
  if (ModesMenu* menu = modesMenu.Get()) menu->LastMenu();
  app().Get<ClassWideValues>().firstMenu.offlineMode = true;
  if (Button* createRoom = buttonCreateRoomMenu.Get()) createRoom->SetInteractable(false);
  Show(offlinePanel, true);
  Show(modesSelectionConvas, true);
  net::Client* client = ClientOf(app());
  if (!client) return;
  // Set before the disconnect or reconnect below, since the connect that follows has to find it
  // already on. A client that is already connected keeps its connection; one that is fully
  // disconnected has no drop left to trigger a reconnect, so TestConnect is asked directly.
  client->Settings().startOffline = true;
  if (client->IsConnected()) return;
  // Still trying to reach the service: stop waiting for it, so the next connect (the
  // connection reconnects on every drop) starts the offline service now.
  if (client->State() != net::ClientState::Disconnected)
    client->Disconnect();
  else if (auto* connection = app().scenes().FindObjectOfType<TestConnect>())
    connection->ConnectReconnect();
}

void FirstMenu::QuitGameButton() { app().settings().Quit(); }

void FirstMenu::OpenHub() {
  if (InRoom()) return;
  app().scenes().LoadScene(Scenes::kHubName);
}

void FirstMenu::OpenOlderMenus() {
  if (InRoom()) return;
  app().scenes().LoadScene(kOlderMultiplayerSceneName);
}

void FirstMenu::BackToModesSelectionMenu() {
  Show(CreateJoinRoomConvasMenu, false);
  // Later connects go to the online service again; the present connection is not touched.
  if (net::Client* client = ClientOf(app())) client->Settings().startOffline = false;
}

// ---- the settings panel ----

void FirstMenu::UseNickname(const std::string& nick) {
  // Does not flush. Each caller does so afterwards, which lets CloseSettingsMenu write its several
  // values out together.
  app().store().SetString(ProfileKeys::kNick, nick);
  if (GameSettings* settings = MasterManager::Gamesettings(app())) settings->SetNickname(nick);
  if (net::Client* client = ClientOf(app())) client->SetNickname(nick);
  if (Text* label = nickText.Get()) label->SetText(PlainNickname(nick));
}

void FirstMenu::ChangeNickname() {
  const InputField* field = inputText.Get();
  UseNickname(field ? field->text() : std::string());
  app().store().Flush();
}

void FirstMenu::SetFps() {
  const Dropdown* dropdown = fpsSelection.Get();
  if (!dropdown) return;
  // Only stored here; ApplyFrameRate turns it into a frame rate the next time Start runs.
  app().store().SetInt(ProfileKeys::kFPS, dropdown->value());
  app().store().Flush();
}

void FirstMenu::QualitySelection() {
  const Dropdown* dropdown = qualitySelection.Get();
  if (!dropdown) return;
  // Any entry but the first applies level 1, while the store keeps the entry's own index.
  app().settings().SetQualityLevel(dropdown->value() == 0 ? 0 : 1);
  app().store().SetInt(ProfileKeys::kGraphics, dropdown->value());
  app().store().Flush();
}

void FirstMenu::AnalyticsDisable() {
  const Toggle* toggle = analyticsAnable.Get();
  if (!toggle) return;
  // ShowConsentToggles reads this back as on for any value but 0.
  app().store().SetInt(ProfileKeys::kAnal, toggle->isOn() ? 1 : 0);
  app().store().Flush();
}

void FirstMenu::ToogleChangeCookies() {
  const Toggle* toggle = toggleUseKookies.Get();
  if (!toggle) return;
  // The two ages, 19 and 9, lie on either side of the threshold of 17, so ShowConsentToggles can
  // tell the switch position from the age alone.
  app().store().SetInt(ProfileKeys::kVozrast, toggle->isOn() ? kCookiesOnAge : kCookiesOffAge);
  app().store().Flush();
  // The advert already loaded was asked for under the old consent; fetch one under the new.
  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ReRequest();
}

// Saves the whole panel on closing, so frame rate, nickname and quality are kept even if their own
// operations never ran.
void FirstMenu::CloseSettingsMenu() {
  if (const Dropdown* fps = fpsSelection.Get())
    app().store().SetInt(ProfileKeys::kFPS, fps->value());
  const InputField* field = inputText.Get();
  // Without the field, the stored name is read and written back unchanged.
  UseNickname(field ? field->text() : app().store().GetString(ProfileKeys::kNick));
  Show(settingsMenu, false);
  // Returns before its own flush when there is no quality dropdown, so the flush below is still
  // needed for the frame rate and nickname.
  QualitySelection();
  app().store().Flush();
  if (ModesMenu* menu = modesMenu.Get()) menu->Menu1();  // off the empty settings page
}

// ---- the first-run nickname panel ----

void FirstMenu::CloseNicknamePanel() {
  // Hidden before the text is looked at, so the panel closes for a blank entry too.
  Show(nicknamePanel, false);
  const InputField* field = inputTextNicknamePanel.Get();
  if (!field || field->text().empty()) return;  // the generated name stays
  const std::string nick = field->text();
  UseNickname(nick);
  app().store().Flush();
  // ShowStoredNickname put the generated name in this field at the start. Left there, it would
  // replace the new name when CloseSettingsMenu next reads the field.
  if (InputField* settingsField = inputText.Get()) settingsField->SetTextWithoutNotify(nick);
}

void FirstMenu::Update() { ConfirmPanelsByKeys(); }

// Enter confirms the nickname panel; Escape (or Enter) closes the settings panel, as its
// close button does.
void FirstMenu::ConfirmPanelsByKeys() {
  const Input& input = app().input();
  const bool enter = input.GetKeyDown(KeyCode::Return);
  const bool escape = input.GetKeyDown(KeyCode::Escape);
  if (!enter && !escape) return;
  GameObject* nickname = nicknamePanel.Get();
  // The nickname panel takes the keys first. While it is open Escape does nothing, and the return
  // keeps one key press from closing the settings panel as well.
  if (nickname && nickname->activeInHierarchy()) {
    if (enter) CloseNicknamePanel();
    return;
  }
  GameObject* settings = settingsMenu.Get();
  // Tests the whole hierarchy, so a settings panel under a hidden parent does not react to the
  // keys.
  if (settings && settings->activeInHierarchy()) CloseSettingsMenu();
}

}  // namespace romp::game
