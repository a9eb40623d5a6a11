// The roster's room set-up, ready-up, countdown and start (the rows are in
// PlayerListingsMenu.cpp).
#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/frontend/PlayerListing.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/LevelSequence.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Graphic.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

// Puts the room and the local player into their state before a game. The host writes fresh room
// properties; then host and guest alike clear their own ready mark and scores. OnEnable calls it
// last, once the mode list holds the stored mode.
void PlayerListingsMenu::SetCustomParametrs() {
  net::Client* client = RoomClient();
  if (!client) return;
  if (client->IsHost()) {
    const int mode = CreateRoomMenu::NUMBERMODE(app());
    // A stored mix stays a mix whatever the list shows; for another mode the list decides.
    const int levelMode = mode != Modes::kMix ? ModeListValue() : Modes::kMix;
    net::PropertyMap properties =
        LevelSequence::NewGameRoomProperties(app().random(), mode, levelMode, false);
    // Read back from the map about to be sent, so the host's copy matches what the room receives.
    numbers = StringOr(properties, RoomKeys::kNumbersLevelsInGame, "");
    client->SetRoomProperties(properties);
    if (Button* b = buttonStart.Get()) b->gameObject().SetActive(true);
    if (Button* b = buttonReadyToStart.Get()) b->gameObject().SetActive(false);
  }
  _ready = false;
  ShowReady(false);  // a guest back in a room after a ready one starts unready again
  _myCustomProperties = {
      {PlayerKeys::kReadyToStart, net::Value(false)},
      {PlayerKeys::kFullScore, net::Value(0)},
      {PlayerKeys::kScore, net::Value(0)},
  };
  client->SetLocalPlayerProperties(_myCustomProperties);
}

void PlayerListingsMenu::ChangeMode() {
  net::Client* client = RoomClient();
  if (!client || !client->IsHost()) return;
  const int value = ModeListValue();
  // The sequence follows the mode picked now: a mix room turned into a single level must not
  // keep the mix's five levels after the first.
  numbers = LevelSequence::SequenceFor(app().random(), value);
  // NUMBERMODE gives a reference, so this stores the pick for the next SetCustomParametrs and for
  // ModeListValue when there is no list.
  CreateRoomMenu::NUMBERMODE(app()) = value;
  // Sequence and mode go out in one call, so they are announced as a pair.
  client->SetRoomProperties({
      {RoomKeys::kNumbersLevelsInGame, net::Value(numbers)},
      {RoomKeys::kMode, net::Value(value)},
  });
  // The host has to switch its own preview here, because FollowRoomMode does nothing on the host.
  ChangePreviewLVL(value);
}

void PlayerListingsMenu::ChangePreviewLVL(int n) {
  // FollowRoomMode calls this every frame, so an unchanged mode must cost nothing. As oldPreview
  // begins at 0, preview 0 is expected to be the one showing at first.
  if (n == oldPreview) return;
  // A mode another client wrote that has no preview leaves the one shown.
  if (n < 0 || static_cast<size_t>(n) >= previewLvls.size()) return;
  for (const auto& preview : previewLvls)
    if (GameObject* o = preview.Get()) o->SetActive(false);
  if (GameObject* o = previewLvls[static_cast<size_t>(n)].Get()) o->SetActive(true);
  oldPreview = n;
}

// ---- ready-up ----

void PlayerListingsMenu::OnClick_ReadyUp() {
  if (IsHost()) return;
  SetReadyUp(!_ready);
}

void PlayerListingsMenu::SetReadyUp(bool state) {
  _ready = state;
  // Outside a room only the local flag and the button change.
  if (net::Client* client = RoomClient())
    client->SetLocalPlayerProperties({{PlayerKeys::kReadyToStart, net::Value(state)}});
  ShowReady(state);
}

void PlayerListingsMenu::ShowReady(bool state) {
  Button* button = buttonReadyToStart.Get();
  if (!button) return;
  if (Graphic* face = button->targetGraphic()) face->SetColor(state ? kReadyColor : kUnreadyColor);
  // The label is looked up as the Text on the button's first child, so the order of the button's
  // children matters.
  GameObject* child = button->gameObject().GetChild(0);
  if (Text* label = child ? child->GetComponent<Text>() : nullptr)
    label->SetText(GameText(app(), state ? "roster.unready" : "roster.ready"));
}

// ---- every frame ----

void PlayerListingsMenu::Update() {
  ReadyCountdown();
  FollowRoomMode();
  KeysOfFocusedPlayer();
}

// Counts the rows whose ready mark is on, lets RosterCountdown advance by the frame's time and
// acts on the step it returns. With 5 players and 3 marks on, it passes 5 and 3. Once started_ is
// set the countdown no longer runs.
void PlayerListingsMenu::ReadyCountdown() {
  net::Client* client = RoomClient();
  if (!client || started_) return;
  int readys = 0;
  for (const auto& row : _listings)
    if (PlayerListing* listing = row.Get())
      if (Toggle* mark = listing->ready.Get(); mark && mark->isOn()) ++readys;
  const int players = static_cast<int>(client->Room()->ActivePlayers().size());
  // RosterCountdown works on copies, so both fields must be written back below or the count would
  // not progress between frames.
  RosterCountdown countdown{timeToStart, fTimeToStart};
  const RosterCountdown::Step step =
      countdown.Advance(players, readys, client->IsHost(), app().time().deltaTime());
  timeToStart = countdown.timeToStart;
  fTimeToStart = countdown.fTimeToStart;
  if (step.reset) {
    if (Text* label = textToStart.Get()) label->SetText("");
    return;
  }
  if (!step.announce) return;
  client->RaiseEvent(EventCodes::kRosterCountdown, net::Value(net::ValueArray{step.seconds}),
                     false);
  // The host's label is set directly, since OnEvent ignores countdown events on the host.
  ShowCountdown(step.seconds);
  // The countdown ends in the same method as the Start button, so both share its host and started_
  // checks.
  if (step.start) OnClick_StartGame();
}

void PlayerListingsMenu::ShowCountdown(int seconds) {
  if (Text* label = textToStart.Get())
    label->SetText(GameText(app(), "roster.startGame") + std::to_string(seconds));
}

// Guests read the mode from the room's properties each frame, so a ChangeMode by the host shows up
// without an event of its own. An empty label leaves the previous name standing.
void PlayerListingsMenu::FollowRoomMode() {
  net::Client* client = RoomClient();
  if (!client || client->IsHost()) return;
  int mode = 0;
  if (!LevelSequence::RoomMode(client->Room()->properties, mode)) return;
  ChangePreviewLVL(mode);
  const std::string label = Modes::ModeLabel(mode);
  if (Text* name = ModeName.Get(); name && !label.empty()) name->SetText(label);
}

void PlayerListingsMenu::KeysOfFocusedPlayer() {
  // Enter does what the player's own button does: Start for the host, Ready for the others.
  if (!app().input().GetKeyDown(KeyCode::Return)) return;
  Button* button = IsHost() ? buttonStart.Get() : buttonReadyToStart.Get();
  // A hidden or disabled button must not react to the key either.
  if (button && button->gameObject().activeInHierarchy() && button->interactable())
    button->onClick.Invoke();
}

// Receives what ReadyCountdown raises: an array whose first element is the number of seconds.
void PlayerListingsMenu::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kRosterCountdown) return;
  net::Client* client = RoomClient();
  if (!client || client->IsHost()) return;
  const net::Value* seconds = payload.At(0);
  const int32_t* value = seconds ? seconds->Get<int32_t>() : nullptr;
  // Only the host counts down; anyone else (or a count that is no count) could start a
  // stranger's game early or freeze the label.
  if (sender != client->HostNumber() || !value || *value < 0 ||
      *value > RosterCountdown::kSeconds) {
    ++ignoredCountdowns;
    app().log().Warning("PlayerListingsMenu: countdown " + payload.ToString() + " from player " +
                        std::to_string(sender) + " ignored");
    return;
  }
  // Stored as well as shown, so this guest's own ReadyCountdown goes on from the host's number.
  timeToStart = *value;
  ShowCountdown(*value);
}

// ---- the start ----

void PlayerListingsMenu::OnClick_StartGame() {
  // A non-null client means RoomClient found a session, which is why session is used below without
  // a check.
  net::Client* client = RoomClient();
  if (!client || !client->IsHost() || started_) return;
  auto* session = net::NetworkSession::Of(app());
  client->SetRoomProperties({{RoomKeys::kStart, net::Value(true)}});
  const int scene = LevelSequence::StartScene(ModeListValue(), client->Room()->properties);
  if (!session->LoadScene(scene)) {
    app().log().Error("PlayerListingsMenu: scene " + std::to_string(scene) + " cannot be loaded");
    return;
  }
  // Set only after the load was accepted, so a failed load leaves Start usable.
  started_ = true;
  app().log().Info("Started Game");
}

}  // namespace romp::game
