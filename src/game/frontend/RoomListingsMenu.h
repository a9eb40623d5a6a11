#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
#include "game/frontend/RoomListing.h"
#include "game/online/RoomListingSource.h"

namespace romp {
class Button;
class GameObject;
class ScrollRect;
}  // namespace romp

namespace romp::game {

class RoomsCanvases;

// The room browser's list: one row per room the lobby lists, in the order the rooms were first
// announced (the search by mode walks them in that order). Each update of the lobby (the whole
// list) removes the rows of rooms that closed or went invisible, updates the others in place
// and appends the new ones. Joining a room opens the current-room page and empties the list.
// Keys while the page shows: Up / Down pick a row, Enter joins it (with no row picked, or while
// the name field is typed in, it creates the typed room), Escape presses the back button.
class RoomListingsMenu : public NetworkListener<>, public RoomListingSource {
 public:
  ObjectRef<GameObject> _content;                   // parent of the rows
  std::string _roomlisting = kRoomListingTemplate;  // the row template
  std::vector<ObjectRef<RoomListing>> _listings;    // the rows, top first
  ObjectRef<RoomsCanvases> _roomsCanvases;
  ObjectRef<GameObject> CreateJoinMenuObject;  // the create-or-join page
  ObjectRef<GameObject> emptyNotice;           // shown while no room is listed
  ObjectRef<ScrollRect> scrollView;            // keeps the picked row in sight
  ObjectRef<Button> backButton;                // what Escape presses
  int picked = -1;                             // the row the keys picked, -1 none
  int droppedEntries = 0;  // list entries ignored (no name, a name twice), for the log

  void FirstInitialize(RoomsCanvases* canvases);
  std::vector<net::RoomListEntry> ListedRooms() const override;

  void OnEnable() override;
  void Update() override;
  void OnJoinedRoom() override;
  void OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) override;

 private:
  void ApplyList(const std::vector<net::RoomListEntry>& rooms);
  void AddRow(const net::RoomListEntry& info);
  void ClearRows();
  void HandleKeys();
  void Pick(int index);
  void KeepPickedInView() const;
};

}  // namespace romp::game
