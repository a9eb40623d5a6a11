#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The measures of the Leap shaft that its segments, the scene around them and the tests share.
// The shaft stands on x = -1.5 (the segments' x) and rises along +y; its walls face each other
// across z. Segment i has its foot at y = -1 + 12 i.
namespace ReboundShaft {

inline constexpr int kSegments = 100;
inline constexpr float kSegmentHeight = 12;
inline constexpr Vector3 kFirstSegment{-1.5f, -1, 0};
inline constexpr float kHalfWidth = 2.6f;      // the walls' inner faces at z = ±this
inline constexpr float kWallThickness = 0.5f;  // along z
inline constexpr float kDepth = 3;             // of the walls along x
// The wall's trigger reaches this far in front of its solid face, so the character turns
// before it touches the wall at any speed a climb gives (up to 0.4 units a step).
inline constexpr float kTurnReach = 0.6f;
// The top of the last segment, where the summit deck is.
inline constexpr float kTopY = kFirstSegment.y + kSegmentHeight * kSegments;

// A trap on one wall: `side` +1 the +z wall, -1 the -z wall; from `bottom` (segment-local y)
// up `height`, reaching `depth` into the shaft.
struct WallTrap {
  int side = 1;
  float bottom = 0;
  float height = 1;
  float depth = 1;
};

// One segment template: its difficulty group (1 to 4), the heights of its score gates and its
// traps.
struct Segment {
  std::string name;
  int group = 1;
  std::vector<float> gates;
  std::vector<WallTrap> traps;
};

// The segment templates, three per group, groups in rising order.
const std::vector<Segment>& Segments();
// The names of one group's templates.
std::vector<std::string> GroupTemplates(int group);

// The two walls of a stretch `height` high from the parent's origin up, their inner faces at
// z = ±`halfWidth`: each a solid slab tagged "blok" with the turning trigger in front of it.
void Walls(App& app, GameObject* parent, float halfWidth, float height, Color color);
// A score gate across the shaft at local height `y` (an invisible trigger carrying its look).
GameObject* Gate(App& app, GameObject* parent, std::string name, float y, float halfWidth);

// Registers every segment as a template (for the room objects the host creates).
void RegisterSegmentTemplates(App& app);

}  // namespace ReboundShaft

}  // namespace romp::game
