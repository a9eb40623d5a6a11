#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp {
class Random;
}

namespace romp::game {

// The side range and extra rise of a block template, the values its LvLJumpBlockPositions
// carries (the builder needs them before the block exists).
struct JumpBlockLayout {
  float L = 0;
  float R = 0;
  float plusY = 0;
};

// One template the tower is stacked from: its name in the app's templates, and its layout when
// it is a side block (none: it stands on the centre line).
struct JumpBlockTemplate {
  std::string name;
  std::optional<JumpBlockLayout> positions;
};

// Where the next block of the tower goes.
struct JumpBlockPlacement {
  int index = 0;  // into `blocks`
  Vector3 position;
};

// Stacks the jump tower once, on the host, as room objects every client receives: 100 blocks
// drawn from `blocks`, never the same template twice in a row, side blocks alternating
// between the two sides of the centre line, 3 (plus the block's `plusY`) apart in height.
class LvLJumpWorldCreate : public Component {
 public:
  static constexpr int kBlockCount = 100;
  static constexpr float kTowerX = 3.79f;
  static constexpr float kRise = 3;
  // A side offset this close to the previous one is tripled, so two blocks never stand on
  // top of each other.
  static constexpr float kTooClose = 0.1f;

  float posY = -1;  // height of the next block
  std::vector<JumpBlockTemplate> blocks;
  float oldZ = 0;          // z of the last side block
  int oldblockNumber = 0;  // template index used last

  void Start() override;
  void CreateWorld();
  // Draws the next block and moves the tower's state past it; none without templates.
  std::optional<JumpBlockPlacement> PlaceNext(Random& random);
  // The side offset of a block drawn as r, given the previous side block's z.
  static float SideOffset(float r, float previousZ);
  const OperationTable* Operations() const override;

 private:
  int DrawTemplate(Random& random);
  bool warnedFewTemplates_ = false;
};

}  // namespace romp::game
