/*
 * Keeps the roster's rows in step with the players in the room and switches between the host's
 * controls and the others'. OnEnable resets the countdown, makes rows for the players already
 * present and ends with SetCustomParametrs; from then on OnPlayerEntered and OnPlayerLeft adjust
 * _listings until OnDisable destroys the rows. A row belongs to a player by number, and its
 * reference can go empty, so it is checked at each use. A change of host is passed on to the
 * page's leave action.
 */
#include "game/frontend/PlayerListingsMenu.h"

#include "engine/App.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/LeaveRoomMenu.h"
#include "game/frontend/PlayerListing.h"
#include "game/frontend/RoomsCanvases.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

template <class T>
void Show(const ObjectRef<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject().SetActive(on);
}

}  // namespace

// Bindings name these methods by string, so a renamed entry breaks whatever is bound to the old
// spelling.
const OperationTable* PlayerListingsMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SetCustomParametrs", &PlayerListingsMenu::SetCustomParametrs),
      OperationTable::Op("ChangeMode", &PlayerListingsMenu::ChangeMode),
      OperationTable::Op("ChangePreviewLVL", &PlayerListingsMenu::ChangePreviewLVL),
      OperationTable::Op("OnClick_ReadyUp", &PlayerListingsMenu::OnClick_ReadyUp),
      OperationTable::Op("SetReadyUp", &PlayerListingsMenu::SetReadyUp),
      OperationTable::Op("OnClick_StartGame", &PlayerListingsMenu::OnClick_StartGame),
  };
  return &table;
}

// Null without a session or outside a room, so a caller's one null check covers both cases.
net::Client* PlayerListingsMenu::RoomClient() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().InRoom() ? &session->client() : nullptr;
}

bool PlayerListingsMenu::IsHost() const {
  net::Client* client = RoomClient();
  return client && client->IsHost();
}

// The list's value wins while the list exists; otherwise the mode stored in NUMBERMODE stands in.
int PlayerListingsMenu::ModeListValue() const {
  const Dropdown* list = _dropdownLvLNumber.Get();
  return list ? list->value() : CreateRoomMenu::NUMBERMODE(app());
}

void PlayerListingsMenu::FirstInitialize(RoomsCanvases* canvases) { _roomsCanvases = canvases; }

// ---- becoming active and inactive ----

void PlayerListingsMenu::OnEnable() {
  NetworkListener::OnEnable();
  started_ = false;
  timeToStart = RosterCountdown::kSeconds;
  fTimeToStart = RosterCountdown::kSeconds;
  if (Text* label = textToStart.Get()) label->SetText("");
  net::Client* client = RoomClient();
  if (!client) return;
  // Players who are already in the room get their rows here; OnPlayerEntered adds those who come
  // afterwards.
  for (const net::Player* player : client->Room()->ActivePlayers()) AddPlayerListing(*player);
  const bool host = client->IsHost();
  ShowHostControls(host);
  // This has to precede SetCustomParametrs, which reads the list through ModeListValue when it
  // makes the host's room properties. The value is set without notifying, so it does not count as
  // a pick by the host.
  if (host)
    if (Dropdown* list = _dropdownLvLNumber.Get())
      list->SetValueWithoutNotify(CreateRoomMenu::NUMBERMODE(app()));
  SetCustomParametrs();
}

void PlayerListingsMenu::OnDisable() {
  NetworkListener::OnDisable();
  ClearRows();
}

void PlayerListingsMenu::ShowHostControls(bool host) {
  Show(_dropdownLvLNumber, host);
  Show(ModeName, !host);
  Show(buttonStart, host);
  Show(buttonReadyToStart, !host);
}

void PlayerListingsMenu::ClearRows() {
  for (const auto& row : _listings)
    if (PlayerListing* listing = row.Get()) app().Destroy(&listing->gameObject());
  _listings.clear();
}

// ---- rows ----

void PlayerListingsMenu::AddPlayerListing(const net::Player& player) {
  // A player number that already has a row refreshes that row, so announcing a player twice does
  // not make a second one.
  for (const auto& row : _listings)
    if (PlayerListing* listing = row.Get(); listing && listing->Player.number == player.number) {
      listing->SetPlayerInfo(player);
      return;
    }
  Transform* content = _content.Get();
  GameObject* parent = content ? &content->gameObject() : nullptr;
  GameObject* o = app().templates().Instantiate(_playerlisting, {}, {}, parent);
  auto* listing = o ? o->GetComponent<PlayerListing>() : nullptr;
  // Covers both a template that makes nothing and one whose object lacks a PlayerListing; the
  // latter is destroyed so it does not stay in the list as a blank row.
  if (!listing) {
    app().log().Error("PlayerListingsMenu: template '" + _playerlisting + "' makes no row");
    if (o) app().Destroy(o);
    return;
  }
  listing->SetPlayerInfo(player);
  _listings.emplace_back(listing);
}

void PlayerListingsMenu::OnPlayerEntered(const net::Player& player) { AddPlayerListing(player); }

void PlayerListingsMenu::OnPlayerLeft(const net::Player& player, bool) {
  // Rows whose reference has gone empty are swept out in the same pass.
  std::erase_if(_listings, [&](const ObjectRef<PlayerListing>& row) {
    PlayerListing* listing = row.Get();
    if (!listing) return true;
    if (listing->Player.number != player.number) return false;
    app().Destroy(&listing->gameObject());
    return true;
  });
}

LeaveRoomMenu* PlayerListingsMenu::LeaveMenu() const {
  RoomsCanvases* canvases = _roomsCanvases.Get();
  CurrentRoomCanvas* page = canvases ? canvases->GetCurrentRoomCanvas() : nullptr;
  return page ? page->GetLeaveRoomMenu() : nullptr;
}

void PlayerListingsMenu::OnHostChanged(uint32_t) {
  // A roster without the host who set the room up is not played: everyone leaves.
  if (LeaveRoomMenu* leave = LeaveMenu())
    leave->OnClick_LeaveRoom();
  else
    app().log().Error("PlayerListingsMenu: no leave action to follow the host out");
}

}  // namespace romp::game
