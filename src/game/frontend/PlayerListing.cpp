/*
 * Shows one player's state in a roster row and refreshes it when that player's properties change.
 * Both SetPlayerInfo and the property callback store the player first and then redraw through
 * SetPlayerText, because the host test reads the stored copy and not the argument.
 */
#include "game/frontend/PlayerListing.h"

#include "engine/App.h"
#include "game/core/IndexClamp.h"
#include "game/core/NetworkKeys.h"
#include "game/core/PlainNickname.h"
#include "game/core/RoomValues.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

// False without a session or outside a room, so such a row is drawn as an ordinary player's.
bool PlayerListing::IsHostRow() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().InRoom() && session->client().HostNumber() == Player.number;
}

void PlayerListing::SetPlayerInfo(const net::Player& player) {
  Player = player;
  SetPlayerText(player);
}

void PlayerListing::SetPlayerText(const net::Player& player) {
  if (Image* icon = playerHero.Get(); icon && !heroesIcons.empty()) {
    // Any number a peer sends that names no icon shows the first character.
    const int hero = IntOr(player.properties, PlayerKeys::kNumberOfHero, 0);
    if (auto at = IndexOrFirst(app().log(), "roster icon", hero, heroesIcons.size()))
      icon->SetSprite(heroesIcons[*at]);
  }
  if (Text* label = _text.Get()) {
    label->SetRichText(false);
    label->SetText(PlainNickname(player.nickname));
  }
  // The host's row stops here, so its Ready field is left untouched by the player's properties.
  if (IsHostRow()) {
    if (Graphic* plate = rowImage.Get()) plate->SetColor(kHostRowColor);
    if (Toggle* mark = ready.Get()) mark->gameObject().SetActive(false);
    return;
  }
  const net::Value* value = FindValue(player.properties, PlayerKeys::kReadyToStart);
  // A missing value, or one that is not a bool, leaves both Ready and the mark as they were.
  if (const bool* on = value ? value->Get<bool>() : nullptr) {
    Ready = *on;
    // Set without notifying, so showing a received state does not fire the toggle's change
    // handlers.
    if (Toggle* mark = ready.Get()) mark->SetIsOnWithoutNotify(*on);
  }
}

void PlayerListing::OnPlayerPropertiesChanged(const net::Player& player,
                                              const net::PropertyMap& changed, uint32_t) {
  if (player.number != Player.number) return;
  // The character too: it is often written just after the row was made.
  if (!changed.count(PlayerKeys::kReadyToStart) && !changed.count(PlayerKeys::kNumberOfHero))
    return;
  Player = player;
  SetPlayerText(player);
}

}  // namespace romp::game
