#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "net/Messages.h"
#include "present/ui/UiTypes.h"

namespace romp {
class App;
class Image;
class Text;
}  // namespace romp

namespace romp::game {

class CreateRoomMenu;

// The template every room row is made from.
inline constexpr const char* kRoomListingTemplate = "RoomListing";
// Registers kRoomListingTemplate (once per app): a row 600 wide and kRoomListingHeight tall.
inline constexpr float kRoomListingWidth = 600;
inline constexpr float kRoomListingHeight = 56;
void RegisterRoomListingTemplate(App& app);

// One row of the room browser: the room's name, "[players/max]", whether its game is under way
// and its mode. A tap (or Enter on the picked row) joins the room by name. Everything shown
// comes from the room's creator, so the labels take no markup and the name is bounded.
class RoomListing : public Component {
 public:
  ObjectRef<Text> _textNick;
  ObjectRef<Text> _textPlayers;
  ObjectRef<Image> imagePlay;  // shows inMenu or inGame once the room announces "Start"
  Sprite inMenu;
  Sprite inGame;
  ObjectRef<Text> _textMode;
  ObjectRef<Image> background;  // lit while the keys pick this row
  net::RoomListEntry RoomInfo;
  // The matchmaking that joins for the row (its wait panel and its answer to a refusal); set
  // by the list. Without it the row asks the service itself.
  ObjectRef<CreateRoomMenu> createRoomMenu;

  void SetRoomInfo(const net::RoomListEntry& info);
  void OnClickButton();
  void SetPicked(bool picked);

  const OperationTable* Operations() const override;
};

}  // namespace romp::game
