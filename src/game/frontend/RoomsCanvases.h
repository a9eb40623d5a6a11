#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class CreateJoinRoomCanvas;
class CurrentRoomCanvas;

// Wires the two room pages together as the start menu opens: the create-or-join page (room
// list and matchmaking) and the current-room page (roster and leave button).
class RoomsCanvases : public Component {
 public:
  ObjectRef<CreateJoinRoomCanvas> createJoinRoomCanvas;
  ObjectRef<CurrentRoomCanvas> currentRoomCanvas;

  CreateJoinRoomCanvas* GetCreateJoinRoomCanvas() const { return createJoinRoomCanvas.Get(); }
  CurrentRoomCanvas* GetCurrentRoomCanvas() const { return currentRoomCanvas.Get(); }
  void FirstInitialize();
  // Opens the current-room page; the matchmaking (a layer below) calls it by this name.
  void ShowCurrentRoomCanvas();

  void Awake() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
