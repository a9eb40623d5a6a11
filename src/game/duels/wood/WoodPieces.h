#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The wood duel's pieces from primitives: the tree blocks (templates), a tree's foot with its
// two chopping spots, and a woodcutter.
namespace WoodPieces {

// The block templates by pattern digit: plain trunk, branch on the left, branch on the right.
// A block lies along its z (it stands up when turned -90 about x): child 0 the log (a branch
// block's log carries the branch with its "end" trigger), 1 and 2 two heaps of chips, 3 and 4
// a knot and a patch of moss.
inline constexpr const char* kTrunk = "WoodTrunk";
inline constexpr const char* kBranchLeft = "WoodBranchLeft";
inline constexpr const char* kBranchRight = "WoodBranchRight";
void RegisterBlocks(App& app);

// A tree's foot at `at`: children 0 to 4 the stump, roots and ground, 5 the left chopping
// spot and 6 the right one.
GameObject* BuildFoot(App& app, GameObject* parent, Vector3 at);

struct Woodcutter {
  GameObject* root = nullptr;  // child 0 knocked out (hidden), 1 shadow, 2 hit box, 3 model
  GameObject* hitBox = nullptr;
  std::vector<ObjectRef<GameObject>> head, face, back;  // worn items, hidden
};
// A woodcutter standing at `at`, facing the tree from its left. The model (child 3) has the
// animator with "chop" and the body mesh as its child 1.
Woodcutter BuildWoodcutter(App& app, GameObject* parent, Vector3 at);

}  // namespace WoodPieces

}  // namespace romp::game
