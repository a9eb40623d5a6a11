#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// The falling floor duel's 14 tiles, in seven rows of two (tiles 2k and 2k + 1 form row k),
// named "0" to "13". The room's "FallFoorsSync" says which hold ("1": tagged "score10") and
// which break ("0": tagged "end"); a "2" is a tile somebody broke, and every client drops it.
// The tiles are laid fresh each time the duel starts and taken away when it ends.
class Mechanics_SpawnFloor : public NetworkListener<> {
 public:
  static constexpr int kTiles = 14;
  static constexpr float kFallenLifeSeconds = 3;
  static constexpr float kTileWidth = 2.1f;
  static constexpr float kTileDepth = 2.1f;
  static constexpr float kTileGap = 0.3f;
  static constexpr float kFirstRowZ = 1.4f;  // the middle of row 0
  static constexpr float kTop = -128;        // the tiles' standing height

  std::vector<ObjectRef<GameObject>> blocks;  // tile i at index i
  std::string sync;                           // the layout read at start ("" until there is one)
  // Layouts dropped as malformed (not 14 characters of 0 to 2).
  int droppedLayouts = 0;

  // The layout when it is 14 characters each 0, 1 or 2; none otherwise.
  static std::optional<std::string> CheckedFloors(const net::Value* value);
  // Where tile i's standing surface is centred.
  static Vector3 TileCentre(int i);

  void OnEnable() override;
  void OnDisable() override;
  void OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t writer) override;

 private:
  void LayTiles();
  void ClearTiles();
  // Tags from a valid layout (once), then drops every tile it marks broken.
  void Apply(const std::string& floors);
  void Drop(GameObject& tile);
  // The room's layout; a malformed one is logged and counted.
  std::optional<std::string> RoomFloors(const net::Value* value);
  GameObject* floor_ = nullptr;
};

}  // namespace romp::game
