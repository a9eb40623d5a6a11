#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
#include "net/client/ClientRoom.h"
#include "present/ui/UiTypes.h"

namespace romp {
class Graphic;
class Image;
class Text;
class Toggle;
}  // namespace romp

namespace romp::game {

// One row of the room roster: the player's character icon, nickname and ready mark. The
// host's row is tinted and shows no mark. It follows the player's "ReadyToStart".
class PlayerListing : public NetworkListener<> {
 public:
  static constexpr Color kHostRowColor{0.99f, 0.99f, 0.8f, 1};

  ObjectRef<Text> _text;  // the nickname, shown as plain text
  net::Player Player;     // a copy: the room's own entry goes when the player leaves
  bool Ready = false;
  ObjectRef<Image> playerHero;
  std::vector<Sprite> heroesIcons;  // by character number
  ObjectRef<Toggle> ready;
  ObjectRef<Graphic> rowImage;  // the row's plate, tinted for the host

  void SetPlayerInfo(const net::Player& player);
  void SetPlayerText(const net::Player& player);

  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;

 private:
  bool IsHostRow() const;
};

}  // namespace romp::game
