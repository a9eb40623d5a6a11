/*
 * Keeps the waiting room's panel in step with the room and starts the series. Refresh redraws
 * icons and buttons from the current player list whenever the panel opens, a player comes or goes,
 * or a character changes. Both start buttons end in PressStart, which writes the start flag into
 * the room's properties.
 */
#include "game/duels/InterfaceWaitingRoom.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/IndexClamp.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelsLevelManager.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Image.h"

namespace romp::game {

void InterfaceWaitingRoom::OnEnable() {
  NetworkListener::OnEnable();
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
  Refresh();
}

// Rebuilds the whole panel from the room's state and keeps no count between calls, so repeated or
// reordered events do no harm.
void InterfaceWaitingRoom::Refresh() {
  const net::ClientRoom* room = CurrentRoom(app());
  const size_t count = room ? room->PlayerCount() : 0;
  size_t slot = 0;
  if (room)
    for (const auto& [number, player] : room->players) {
      Image* icon = slot < playersIcons.size() ? playersIcons[slot].Get() : nullptr;
      // Advances before the null check, so a missing icon does not shift the players after it.
      ++slot;
      if (!icon) continue;
      icon->gameObject().SetActive(true);
      const int hero = IntOr(player.properties, PlayerKeys::kNumberOfHero, 0);
      if (!spriteCharacters.empty())
        icon->SetColor(spriteCharacters[IndexOrFirst(app().log(), "waiting room icon", hero,
                                                     spriteCharacters.size())
                                            .value_or(0)]);
    }
  // Carries on from the first slot without a player: with two players and four icons, slots 2 and
  // 3 go dark. Without a room they all do.
  for (; slot < playersIcons.size(); ++slot)
    if (Image* icon = playersIcons[slot].Get()) icon->gameObject().SetActive(false);
  DuelsLevelManager* manager = duelsLevelMabaager.Get();
  // A missing manager counts as not started. While open, two or more players get the Start button
  // and one alone gets the solo button, so the two are not shown together.
  const bool open = !manager || !manager->started;
  if (GameObject* start = buttonStart.Get()) start->SetActive(open && count > 1);
  if (InitializationObjects* registry = initializationObjects.Get())
    if (GameObject* solo = registry->ButtonStartSolo.Get()) solo->SetActive(open && count <= 1);
}

void InterfaceWaitingRoom::OnPlayerEntered(const net::Player&) { Refresh(); }
void InterfaceWaitingRoom::OnPlayerLeft(const net::Player&, bool) { Refresh(); }
// A player's character may arrive after the player.
void InterfaceWaitingRoom::OnPlayerPropertiesChanged(const net::Player&,
                                                     const net::PropertyMap& changed, uint32_t) {
  // Other properties do not change this panel, so their updates are skipped.
  if (FindValue(changed, PlayerKeys::kNumberOfHero)) Refresh();
}

// Any player may start the series; the host, seeing "Start", takes the room out of the lists.
void InterfaceWaitingRoom::PressStart(net::PropertyMap properties) {
  auto* session = net::NetworkSession::Of(app());
  DuelsLevelManager* manager = duelsLevelMabaager.Get();
  if (!session || !session->client().InRoom() || (manager && manager->started)) return;
  if (InitializationObjects* registry = initializationObjects.Get()) {
    if (GameObject* controls = registry->ControlPanelFreeWalk.Get()) controls->SetActive(false);
    if (GameObject* solo = registry->ButtonStartSolo.Get()) solo->SetActive(false);
  }
  // Hidden at once, without waiting for the room's answer, so that the button does not invite a
  // second press.
  if (GameObject* start = buttonStart.Get()) start->SetActive(false);
  // Added to the caller's properties so that a solo block list and the start flag travel in one
  // update; sent apart, the start could be seen before its levels.
  properties[RoomKeys::kStart] = net::Value(true);
  session->client().SetRoomProperties(properties);
}

void InterfaceWaitingRoom::OnClickButtonStart() { PressStart({}); }

// Needs the manager, which supplies the solo levels. The ordinary start passes no block list and
// leaves the room's own as it is.
void InterfaceWaitingRoom::OnClickButtonStartSolo() {
  DuelsLevelManager* manager = duelsLevelMabaager.Get();
  if (!manager) return;
  PressStart({{RoomKeys::kBlock, net::Value(manager->NumbersOfLevelsSolo())}});
}

const OperationTable* InterfaceWaitingRoom::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OnClickButtonStart", &InterfaceWaitingRoom::OnClickButtonStart),
      OperationTable::Op("OnClickButtonStartSolo", &InterfaceWaitingRoom::OnClickButtonStartSolo),
  };
  return &table;
}

}  // namespace romp::game
