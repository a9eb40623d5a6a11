#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

// The sections of the "Grab" course: 30 units along +z each, around their origin (z from −15
// to 15), on x = 0 where the characters swing. Every section has its kill floor ("end") below,
// ceilings to shoot webs at (solid, grey-blue), score gates (translucent yellow windows) and,
// from the medium group on, red "trap" pieces hanging from the ceiling or standing up from the
// depth, and gaps in the ceiling to fly across.
namespace romp::game::SpiderSections {

inline constexpr float kLength = 30;
inline constexpr float kCeilingBottom = 6;
inline constexpr float kCeilingThickness = 1;
inline constexpr float kFloorTop = -4;  // the kill floor's top
inline constexpr float kWidth = 4;      // ceilings and floors across x

struct Span {
  float z0, z1;
};
struct Window {  // a score gate: the opening from y0 to y1 at z
  float z, y0, y1;
};
struct Piece {
  Vector3 centre, size;
};
// A trap hanging from the ceiling down to `bottom`, or standing up from the depth to `top`.
Piece Hanging(float z, float bottom, float depth = 1.2f);
Piece Pillar(float z, float top, float depth = 1.2f);

struct SectionPlan {
  std::string name;  // the template's name
  std::vector<Span> ceilings;
  std::vector<Window> gates;
  std::vector<Piece> traps;
  std::vector<Piece> ledges;  // solid rests (grey-blue)
};

// Every section template: the start section first, then the easy, medium and high ones.
const std::vector<SectionPlan>& Plans();
const SectionPlan* FindPlan(const std::string& name);

// The template names of the three groups; element 0 of the easy group is the start section.
struct Groups {
  std::vector<std::string> easy, medium, high;
};
Groups DefaultGroups();

// Lays a plan's pieces under `parent`, positions local to it; `length` is the kill floor's.
void Lay(App& app, GameObject& parent, const SectionPlan& plan, float length = kLength);

// Registers every section as a template (once), so every client makes the host's sections.
void Register(App& app);

}  // namespace romp::game::SpiderSections
