#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace romp {
class App;
}

namespace romp::game {

// The obstacles the "Fly" course is made of, as networked templates the host creates as room
// objects. Every obstacle's origin is where the course generator puts it; its gap (the way
// through) is centred kGapRise above that and kGapHeight high. Solid parts are "trap"
// triggers (a touch kills), each gap holds a "score" gate: a trigger with a gold rim and coin.
namespace FlyObstacles {

inline constexpr float kGapRise = 3;
inline constexpr float kGapHeight = 3;
// The long obstacles are flown through for over three seconds: their way is higher.
inline constexpr float kTunnelHeight = 3.6f;
// Walls reach from this far below to this far above the origin, so with any gap height they
// meet the killing floor and ceiling of the course.
inline constexpr float kWallBottom = -8;
inline constexpr float kWallTop = 14;
inline constexpr float kWidth = 2.4f;     // across the course (the flyer stays at x = 0)
inline constexpr float kLongLength = 20;  // the long obstacles' extent along z

struct Kind {
  const char* name;
  int gates;  // its "score" gates, in the order of its children
  void (*build)(GameObject&);
};
// The three obstacles with a gap and the long ones, in the generator's index order.
const std::vector<Kind>& GapKinds();
const std::vector<Kind>& LongKinds();
std::vector<std::string> GapNames();
std::vector<std::string> LongNames();
// Gates of an obstacle template; 0 for a name that is none of these.
int GateCount(std::string_view templateName);

void Register(App& app);

}  // namespace FlyObstacles

// On every obstacle, on every client: switches off the gates the host chose to leave without
// points, so every player's copy of the course pays the same gates. The choice travels with
// the object's creation data ([kind, mask of gates off]); a locally made obstacle takes the
// fields the generator set.
class FlyObstacleGates : public Component {
 public:
  int kind = 0;           // the generator's kind: 0 long, 1 or 2 a gap obstacle
  uint32_t gateMask = 0;  // bit i: the i-th gate is off
  int gatesOff = 0;       // how many were switched off here

  void Start() override;
};

}  // namespace romp::game
