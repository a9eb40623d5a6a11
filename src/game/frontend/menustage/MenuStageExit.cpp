/*
 * Leaves the room if the client is in one, then loads the entry scene; Escape and the operation
 * "ToStartMenu" both lead to the same method.
 */
#include "game/frontend/menustage/MenuStageExit.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

const OperationTable* MenuStageExit::Operations() const {
  // Built once, on the first call, and shared by all instances.
  static const OperationTable table{
      OperationTable::Op("ToStartMenu", &MenuStageExit::ToStartMenu),
  };
  return &table;
}

void MenuStageExit::Update() {
  if (app().input().GetKeyDown(KeyCode::Escape)) ToStartMenu();
}

void MenuStageExit::ToStartMenu() {
  App& a = app();  // this object goes with the scene
  if (auto* session = net::NetworkSession::Of(a); session && session->client().InRoom())
    session->client().LeaveRoom(false);
  a.scenes().LoadScene(Scenes::kEntry);
}

}  // namespace romp::game
