#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"

namespace romp {
class App;
class GameObject;
class MeshRenderer;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

// What the duels' spawners share: each player makes its own duel character over the network
// at the start point of its place in the player list, and removes it when its duel's root is
// switched off.

// Creates `templateName` for the local player at its start point among `spawns`; null outside
// a room or with no start point (logged). A place beyond the points takes the last one.
GameObject* SpawnAtLocalPlace(App& app, const std::string& templateName,
                              const std::vector<ObjectRef<GameObject>>& spawns);
// Removes the local player's object made by a spawner (if it is still there) and forgets it.
void RemoveOwn(App& app, ObjectRef<GameObject>& made);

// The duel characters wear their owner's character colours. The owner's "NumberOfHero" comes
// from a peer, so it is kept to the characters there are (0 when the owner has none).
int OwnerCharacter(const net::NetworkView& view);
void PaintAsOwnerCharacter(const net::NetworkView& view, MeshRenderer& body);
// A hidden holder with a nickname label for `NicknameControllerInDuels`, which it adds to
// `root`: the owner's nickname shows over the other players' copies at `height`.
void AddDuelNickname(GameObject& root, float height);

}  // namespace romp::game
