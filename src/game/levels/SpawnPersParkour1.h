#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// Puts the local player's walking character on a parkour course at the furthest checkpoint
// stored under `nameScale`, a little above it with a random spread, and hands it to the flag
// panel, the progress bar and the emotion buttons. The character is created half a second
// after set-up, through the network, so every player sees it; falling deeper than `fallD`
// below the course sends it back.
//
// Transform fields hold the object whose transform they mean.
class SpawnPersParkour1 : public Component {
 public:
  static constexpr float kSpawnDelay = 0.5f;
  static constexpr float kSpread = 0.5f;  // random offset on x and z, either way
  static constexpr float kRise = 1;       // above the checkpoint

  std::string pers;                           // free-walk character template, "PersFreeWalk"
  ObjectRef<GameObject> flagsParent;          // its children, in order, are the checkpoints
  Vector3 randPos;                            // where the character appears
  std::string nameScale = "scalePosParkour";  // stored furthest checkpoint of this course
  ObjectRef<Text> textCoin;                   // shows the stored coins
  float fallD = 180;                          // fall depth that sends the character back

  // Creates the character at `randPos` and wires it to the course (delayed from set-up).
  void InvokeSpavn();

  void Start() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
