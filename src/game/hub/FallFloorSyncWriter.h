#pragma once

#include <set>
#include <string>

#include "game/core/NetworkListener.h"

namespace romp::game {

// Marks broken falling-floor tiles in the room's "FallFoorsSync" without losing anyone's break:
// each write is a compare-and-set against the layout this client last saw, and a refused write
// (another player's break landed first) is made again on the layout as it now stands. The
// walking character adds it to itself the first time it breaks a tile.
class FallFloorSyncWriter : public NetworkListener<> {
 public:
  // Gives up on a tile after this many refused writes in a row (logged), so a room that keeps
  // refusing cannot make it write for ever.
  static constexpr int kMaxRetries = 16;

  // Marks tile `num`; false (and a warning) when the room holds no layout with that tile.
  bool Mark(int num);

  // Tiles sent but not yet seen broken in the room.
  const std::set<int>& pending() const { return pending_; }
  int refusals() const { return refusals_; }

  void OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t writer) override;
  void OnPropertiesFailed(uint32_t target, net::ErrorCode code) override;

 private:
  void Send();
  std::set<int> pending_;
  int refusals_ = 0;
  int retriesInRow_ = 0;
};

}  // namespace romp::game
