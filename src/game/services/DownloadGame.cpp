/*
 * Counts the presses of an invitation button in the profile store and opens the sibling game's
 * store page on each one. The button's object switches itself off in OnEnable once the stored
 * count has reached kUsesShown.
 */
#include "game/services/DownloadGame.h"

#include <cstdint>
#include <limits>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/ProfileKeys.h"
#include "game/services/StoreLinks.h"

namespace romp::game {

const OperationTable* DownloadGame::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OpenMarket", &DownloadGame::OpenMarket),
  };
  return &table;
}

void DownloadGame::OnEnable() {
  if (app().store().GetInt(ProfileKeys::kZapuscalChallenge, 0) >= kUsesShown)
    gameObject().SetActive(false);
}

void DownloadGame::OpenMarket() {
  ProfileStore& store = app().store();
  int used = store.GetInt(ProfileKeys::kZapuscalChallenge, 0);
  // Stops at the largest 32-bit value, because adding one there would overflow.
  if (used < std::numeric_limits<int32_t>::max())
    store.SetInt(ProfileKeys::kZapuscalChallenge, used + 1);
  store.Flush();
  StoreLinks::OpenSiblingPage(app());
}

}  // namespace romp::game
