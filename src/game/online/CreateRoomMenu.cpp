#include "game/online/CreateRoomMenu.h"

#include "engine/App.h"
#include "game/core/ClassWideValues.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomKinds.h"
#include "game/online/LevelSequence.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/InputField.h"

namespace romp::game {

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
  };
  return &table;
}

net::Client* CreateRoomMenu::ConnectedClient() const {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsConnected()) return nullptr;
  return &session->client();
}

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

void CreateRoomMenu::Onclick_CreateRoom() {
  net::Client* client = ConnectedClient();
  if (!client) return;
  ShowLoadPanel();
  NUMBERMODE(app()) = Modes::kMix;
  client->JoinOrCreateRoom(RoomKinds::MenuRoomName(app().random(), TypedRoomName()),
                           RoomKinds::MenuRoom());
}

void CreateRoomMenu::OnClick_CreateOrJoinRandomRoom() {
  net::Client* client = ConnectedClient();
  if (!client) return;
  CallModesMenu("Menu0");
  ShowLoadPanel();
  NUMBERMODE(app()) = Modes::kMix;
  net::JoinRandomRequest request;
  request.expectedMaxPlayers = RoomKinds::kGameRoomMaxPlayers;
  request.matching = net::MatchingType::FillRoom;
  client->JoinRandomOrCreateRoom(request, RoomKinds::MenuRoomName(app().random(), TypedRoomName()),
                                 RoomKinds::MenuRoom());
}

void CreateRoomMenu::Onclick_CreateRoomOffline() {
  net::Client* client = ConnectedClient();
  if (!client) return;
  NUMBERMODE(app()) = Modes::kMix;
  client->CreateRoom(RoomKinds::OfflineRoomName(app().random()), RoomKinds::OfflineRoom());
}

void CreateRoomMenu::OnClick_CreateOrJoinModes(int mode) {
  net::Client* client = ConnectedClient();
  if (!client) return;
  ShowLoadPanel();
  CallModesMenu("Menu0");
  NUMBERMODE(app()) = mode;
  // The room list the player sees is the lobby's latest list, which the service sends whole.
  if (const net::RoomListEntry* room = LevelSequence::FindRoomOfMode(client->RoomList(), mode)) {
    client->JoinRoom(room->name);
    return;
  }
  client->CreateRoom(RoomKinds::MenuRoomName(app().random(), ""), RoomKinds::MenuRoom());
}

void CreateRoomMenu::OnCreatedRoom() {
  app().log().Info("Room Created");
  if (Component* canvases = _roomsCanvases.Get()) canvases->CallOperation("ShowCurrentRoomCanvas");
}

void CreateRoomMenu::OnCreateRoomFailed(net::ErrorCode, const std::string& message) {
  // The load panel stays: the player leaves it by the menu's own buttons.
  app().log().Info("Room Creation Failed " + message);
}

}  // namespace romp::game
