/*
 * Sends the start menu's room requests one at a time and handles their answers. A button operation
 * passes BeginRequest, which records the kind in `pending_`, then stores what the request needs
 * and calls SendRequest. Success clears `pending_` in OnJoinedRoom; the failure callbacks meet in
 * Refused, which either sends the same request again or ends it through Fail. Because SendRequest
 * works from the stored fields, a retry needs nothing from the original press.
 */
#include "game/online/CreateRoomMenu.h"

#include "engine/App.h"
#include "game/core/ClassWideValues.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomKinds.h"
#include "game/online/LevelSequence.h"
#include "game/online/RoomListingSource.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// What the player reads when a room could not be had, by the service's reason.
const char* FailureTextKey(net::ErrorCode code) {
  // Gives text keys, which Fail looks up through GameText. Codes without a case of their own, such
  // as the Busy that SendRequest reports, share the general message.
  switch (code) {
    case net::ErrorCode::RoomFull:
      return "rooms.error.full";
    case net::ErrorCode::RoomClosed:
      return "rooms.error.closed";
    case net::ErrorCode::RoomNotFound:
      return "rooms.error.gone";
    case net::ErrorCode::RoomExists:
      return "rooms.error.exists";
    case net::ErrorCode::ServerRoomLimit:
      return "rooms.error.limit";
    default:
      return "rooms.error.other";
  }
}

}  // namespace

// Returns a reference into the app's record, so the operations below assign the mode through the
// call.
int& CreateRoomMenu::NUMBERMODE(App& app) {
  return app.Get<ClassWideValues>().createRoomMenu.NUMBERMODE;
}

const OperationTable* CreateRoomMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Onclick_CreateRoom", &CreateRoomMenu::Onclick_CreateRoom),
      OperationTable::Op("OnClick_CreateOrJoinRandomRoom",
                         &CreateRoomMenu::OnClick_CreateOrJoinRandomRoom),
      OperationTable::Op("Onclick_CreateRoomOffline", &CreateRoomMenu::Onclick_CreateRoomOffline),
      OperationTable::Op("OnClick_CreateOrJoinModes", &CreateRoomMenu::OnClick_CreateOrJoinModes),
      OperationTable::Op("OnClick_JoinRoom", &CreateRoomMenu::OnClick_JoinRoom),
  };
  return &table;
}

net::Client* CreateRoomMenu::ConnectedClient() const {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsConnected()) return nullptr;
  return &session->client();
}

// A missing field reads as an empty name, which the senders treat as nothing typed and answer with
// a drawn name.
std::string CreateRoomMenu::TypedRoomName() const {
  const InputField* field = _roomname.Get();
  return field ? field->text() : std::string();
}

void CreateRoomMenu::ShowLoadPanel() {
  if (GameObject* panel = loadPanel.Get()) panel->SetActive(true);
}

void CreateRoomMenu::CallModesMenu(const char* operation) {
  if (Component* menu = _modesMenu.Get()) menu->CallOperation(operation);
}

void CreateRoomMenu::FirstInitialize(Component* canvases) { _roomsCanvases = canvases; }

net::Client* CreateRoomMenu::BeginRequest(Request request) {
  net::Client* client = ConnectedClient();
  // A second press while a room is on its way waits for the first answer.
  if (!client || pending_ != Request::None) return nullptr;
  pending_ = request;
  // Reset here and not in SendRequest, which Refused calls again for a retry: resetting there
  // would lose the count and let retries go on without limit.
  retries_ = 0;
  if (Text* notice = failureNotice.Get()) notice->SetText("");
  return client;
}

void CreateRoomMenu::Onclick_CreateRoom() {
  net::Client* client = BeginRequest(Request::CreateRoom);
  if (!client) return;
  ShowLoadPanel();
  // Set only after BeginRequest has accepted the press, so an ignored press cannot change the mode
  // while another request is under way.
  NUMBERMODE(app()) = Modes::kMix;
  SendRequest(*client);
}

void CreateRoomMenu::OnClick_CreateOrJoinRandomRoom() {
  net::Client* client = BeginRequest(Request::QuickGame);
  if (!client) return;
  CallModesMenu("Menu0");
  ShowLoadPanel();
  NUMBERMODE(app()) = Modes::kMix;
  SendRequest(*client);
}

void CreateRoomMenu::Onclick_CreateRoomOffline() {
  net::Client* client = BeginRequest(Request::Offline);
  if (!client) return;
  NUMBERMODE(app()) = Modes::kMix;
  SendRequest(*client);
}

void CreateRoomMenu::OnClick_CreateOrJoinModes(int mode) {
  net::Client* client = BeginRequest(Request::ByMode);
  if (!client) return;
  ShowLoadPanel();
  CallModesMenu("Menu0");
  NUMBERMODE(app()) = mode;
  // Kept apart from the app-wide NUMBERMODE, so SendByMode searches for the mode this request was
  // made with.
  pendingMode_ = mode;
  SendRequest(*client);
}

void CreateRoomMenu::OnClick_JoinRoom(const std::string& name) {
  // Checked before BeginRequest, so an empty name does not leave `pending_` set with no answer to
  // clear it.
  if (name.empty()) return;
  net::Client* client = BeginRequest(Request::Listed);
  if (!client) return;
  ShowLoadPanel();
  pendingName_ = name;
  SendRequest(*client);
}

// Every request that is sent sets `drawnName_` afresh, because Refused reads it to decide whether
// another name may be tried.
void CreateRoomMenu::SendRequest(net::Client& client) {
  bool sent = false;
  switch (pending_) {
    case Request::CreateRoom:
      sent = SendCreateRoom(client);
      break;
    case Request::QuickGame:
      sent = SendQuickGame(client);
      break;
    case Request::ByMode:
      sent = SendByMode(client);
      break;
    case Request::Offline:
      drawnName_ = true;
      sent =
          client.CreateRoom(RoomKinds::OfflineRoomName(app().random()), RoomKinds::OfflineRoom());
      break;
    case Request::Listed:
      drawnName_ = false;
      sent = client.JoinRoom(pendingName_);
      break;
    case Request::None:
      return;
  }
  // Refused on the spot (already in a room, say): told like a refusal of the service.
  if (!sent) Fail(net::ErrorCode::Busy);
}

bool CreateRoomMenu::SendCreateRoom(net::Client& client) {
  const std::string typed = TypedRoomName();
  drawnName_ = typed.empty();
  // A typed name is join-or-create: two friends typing the same name meet. A drawn name must
  // make a new room: joining a stranger's room that happens to have it is not what was asked.
  if (!drawnName_) return client.JoinOrCreateRoom(typed, RoomKinds::MenuRoom());
  return client.CreateRoom(RoomKinds::MenuRoomName(app().random(), ""), RoomKinds::MenuRoom());
}

bool CreateRoomMenu::SendQuickGame(net::Client& client) {
  const std::string typed = TypedRoomName();
  drawnName_ = typed.empty();
  net::JoinRandomRequest request;
  request.expectedMaxPlayers = RoomKinds::kGameRoomMaxPlayers;
  request.matching = net::MatchingType::FillRoom;
  // The name counts only when no open room fits and a new one is made; the typed text is passed
  // along for building it.
  return client.JoinRandomOrCreateRoom(request, RoomKinds::MenuRoomName(app().random(), typed),
                                       RoomKinds::MenuRoom());
}

bool CreateRoomMenu::SendByMode(net::Client& client) {
  // The rooms in the order the player sees them, so the pick is the top row that fits.
  const std::vector<net::RoomListEntry> rooms = ListedRooms(client);
  // `room` points into the local list, so the list has to live until JoinRoom has been given the
  // name. If the room fills up in the meantime, the refusal is not retried, since `drawnName_` is
  // false.
  if (const net::RoomListEntry* room = LevelSequence::FindRoomOfMode(rooms, pendingMode_)) {
    drawnName_ = false;
    return client.JoinRoom(room->name);
  }
  drawnName_ = true;
  return client.CreateRoom(RoomKinds::MenuRoomName(app().random(), ""), RoomKinds::MenuRoom());
}

std::vector<net::RoomListEntry> CreateRoomMenu::ListedRooms(const net::Client& client) const {
  // The cast gives null both for an unset reference and for a component that is not a
  // RoomListingSource, so both cases use the lobby list.
  if (const auto* source = dynamic_cast<const RoomListingSource*>(listingsMenu.Get()))
    return source->ListedRooms();
  return client.RoomList();  // no room pages: the lobby's latest list, sent whole
}

// Leaves `pending_` set: the request counts as finished only in OnJoinedRoom, and until then
// further presses are ignored.
void CreateRoomMenu::OnCreatedRoom() {
  app().log().Info("Room Created");
  if (Component* canvases = _roomsCanvases.Get()) canvases->CallOperation("ShowCurrentRoomCanvas");
}

void CreateRoomMenu::OnJoinedRoom() { pending_ = Request::None; }

// A request lost with the connection gets no answer: its wait panel goes (the connection's
// own panel takes over) and the next press must not wait for one.
void CreateRoomMenu::OnDisconnected(net::DisconnectCause) {
  if (pending_ == Request::None) return;
  pending_ = Request::None;
  if (GameObject* panel = loadPanel.Get()) panel->SetActive(false);
}

void CreateRoomMenu::OnCreateRoomFailed(net::ErrorCode code, const std::string& message) {
  app().log().Info("Room Creation Failed " + message);
  Refused(code, message);
}

void CreateRoomMenu::OnJoinRoomFailed(net::ErrorCode code, const std::string& message) {
  app().log().Info("Room Join Failed " + message);
  Refused(code, message);
}

void CreateRoomMenu::OnJoinRandomFailed(net::ErrorCode code, const std::string& message) {
  app().log().Info("Room Join Failed " + message);
  Refused(code, message);
}

// Only a taken name that was drawn is worth repeating, since a typed or picked name would be
// refused again. With kNameRetries at 3, the first three RoomExists answers each send a new
// request and the fourth goes to Fail, so at most four are sent.
void CreateRoomMenu::Refused(net::ErrorCode code, const std::string&) {
  if (pending_ == Request::None) return;  // not a request of this menu
  // Looked up again because the connection may have gone since the press; without a client the
  // request ends in Fail.
  net::Client* client = ConnectedClient();
  if (client && code == net::ErrorCode::RoomExists && drawnName_ && retries_ < kNameRetries) {
    ++retries_;
    SendRequest(*client);
    return;
  }
  Fail(code);
}

// The common end of a failed request, whether the service refused it or the client would not send
// it. Clearing `pending_` is what lets the player's next press through BeginRequest.
void CreateRoomMenu::Fail(net::ErrorCode code) {
  pending_ = Request::None;
  if (GameObject* panel = loadPanel.Get()) panel->SetActive(false);
  if (Text* notice = failureNotice.Get()) notice->SetText(GameText(app(), FailureTextKey(code)));
  CallModesMenu("Menu2");
}

}  // namespace romp::game
