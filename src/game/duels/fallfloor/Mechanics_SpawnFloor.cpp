/*
 * Turns a layout string held in the room's properties into tiles that hold, break or fall.
 * OnEnable lays the tiles first and then applies the room's layout, or one the host makes, and
 * later property changes go through the same check and the same Apply. Apply can run any number of
 * times with the same layout: the tags are given once, and a tile that is already falling is left
 * alone.
 */
#include "game/duels/fallfloor/Mechanics_SpawnFloor.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/duels/DuelRules.h"
#include "game/kit/SceneKit.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {

constexpr float kThickness = 0.3f;
constexpr Color kTileColor{0.6f, 0.85f, 0.95f, 0.85f};

}  // namespace

std::optional<std::string> Mechanics_SpawnFloor::CheckedFloors(const net::Value* value) {
  if (!value || value->Type() != net::ValueType::String) return std::nullopt;
  std::string floors = value->AsString();
  if (floors.size() != static_cast<size_t>(kTiles)) return std::nullopt;
  for (char c : floors)
    if (c < '0' || c > '2') return std::nullopt;
  return floors;
}

// Even tiles are on the left, odd ones on the right: tile 5 is in row 2, at x 1.2 and z 1.4 + 2 *
// 2.4 = 6.2.
Vector3 Mechanics_SpawnFloor::TileCentre(int i) {
  const float side = i % 2 == 0 ? -1.0f : 1.0f;
  const float row = static_cast<float>(i / 2);
  return {side * (kTileWidth + kTileGap) * 0.5f, kTop, kFirstRowZ + row * (kTileDepth + kTileGap)};
}

void Mechanics_SpawnFloor::LayTiles() {
  ClearTiles();
  floor_ = app().CreateObject("Floor", &gameObject());
  for (int i = 0; i < kTiles; ++i) {
    const Vector3 c = TileCentre(i);
    GameObject* tile =
        SceneKit::Block(app(), floor_, std::to_string(i), {c.x, c.y - kThickness * 0.5f, c.z},
                        {kTileWidth, kThickness, kTileDepth}, kTileColor);
    // Kinematic holds the tile in the air; Drop switches it off and also reads it to tell a
    // standing tile from a falling one.
    tile->AddComponent<Rigidbody>()->SetIsKinematic(true);
    blocks.push_back(tile);
  }
}

void Mechanics_SpawnFloor::ClearTiles() {
  // The tiles are children of floor_, so they go with it.
  if (floor_) app().Destroy(floor_);
  floor_ = nullptr;
  blocks.clear();
  // An empty sync is what lets the next Apply tag the new tiles.
  sync.clear();
}

void Mechanics_SpawnFloor::OnEnable() {
  NetworkListener::OnEnable();
  // Must come before Apply, which tags and drops through blocks.
  LayTiles();
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return;
  if (auto floors = RoomFloors(FindValue(room->properties, RoomKeys::kFallFoorsSync))) {
    Apply(*floors);
    return;
  }
  // No layout in the room yet: the host makes one, so the floor is never left without rules.
  auto* session = net::NetworkSession::Of(app());
  // Also reached when the room's layout is malformed, so the host replaces a bad one.
  if (session && session->client().IsHost()) {
    const std::string fresh = DuelRules::FallFloorLayout(app().random());
    session->client().SetRoomProperties({{RoomKeys::kFallFoorsSync, net::Value(fresh)}});
    Apply(fresh);
  }
}

void Mechanics_SpawnFloor::OnDisable() {
  NetworkListener::OnDisable();
  ClearTiles();
}

std::optional<std::string> Mechanics_SpawnFloor::RoomFloors(const net::Value* value) {
  std::optional<std::string> floors = CheckedFloors(value);
  // A missing value is no error, so only one that is present and malformed is counted.
  if (!floors && value) {
    ++droppedLayouts;
    app().log().Warning(
        "Mechanics_SpawnFloor: \"FallFoorsSync\" is not 14 tiles of 0 to 2; "
        "ignored");
  }
  return floors;
}

void Mechanics_SpawnFloor::OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t) {
  const net::Value* value = FindValue(changed, RoomKeys::kFallFoorsSync);
  if (!value) return;
  if (auto floors = RoomFloors(value)) Apply(*floors);
}

void Mechanics_SpawnFloor::Apply(const std::string& floors) {
  // Only the first layout sets tags. A "2" in it is tagged like a "1" and then untagged by Drop
  // below, so a client that comes late ends up with the same tiles.
  if (sync.empty()) {
    sync = floors;
    for (size_t i = 0; i < blocks.size() && i < floors.size(); ++i)
      if (GameObject* tile = blocks[i].Get())
        tile->SetTag(floors[i] != '0' ? Tags::kScore10 : Tags::kEnd);
  }
  for (size_t i = 0; i < blocks.size() && i < floors.size(); ++i)
    if (floors[i] == '2')
      if (GameObject* tile = blocks[i].Get()) Drop(*tile);
}

void Mechanics_SpawnFloor::Drop(GameObject& tile) {
  auto* body = tile.GetComponent<Rigidbody>();
  // Without this, each further layout still holding the "2" would schedule the destruction again.
  if (body && !body->isKinematic()) return;  // already falling
  tile.SetTag(Tags::kUntagged);
  if (body) body->SetIsKinematic(false);
  app().Destroy(&tile, kFallenLifeSeconds);
}

}  // namespace romp::game
