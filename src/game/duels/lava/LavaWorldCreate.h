#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/duels/lava/LavaTower.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Builds the lava tower on the host when the duel starts: ramps chosen at random stacked into
// a square spiral from `centerMatrix`, the portal piece on top. The pieces are room objects, so
// every client sees the host's tower; the host takes them away when the duel ends.
class LavaWorldCreate : public Component {
 public:
  std::vector<std::string> pref;               // the ramp templates
  std::vector<LavaTower::PieceSize> prefSize;  // their sizes, index-aligned with pref
  std::string prefEnd;                         // the top piece
  ObjectRef<GameObject> centerMatrix;          // where the tower starts

  // Host only; a second call while a tower stands does nothing.
  void SpawnWorld();
  size_t piecesBuilt() const { return pieces_.size(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ObjectRef<GameObject>> pieces_;
};

}  // namespace romp::game
