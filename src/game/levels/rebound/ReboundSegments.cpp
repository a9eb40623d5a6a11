/*
 * Holds the table of segment templates and turns its entries into scene objects. Registration
 * gives the app one builder per entry, and that builder puts up the walls, back panel, gates and
 * traps from the entry's numbers. The generator draws its names from the same table through
 * GroupTemplates, so the names it asks for match the registered ones. Walls and Gate also serve
 * the foot and summit of the level, which is why they take their own half width.
 */
#include <string>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/rebound/ReboundShaft.h"

namespace romp::game::ReboundShaft {

namespace {

using SceneKit::Block;
using SceneKit::Prop;

constexpr Color kBackPanel{0.78f, 0.82f, 0.9f, 1};
constexpr Color kGateBar{1, 0.85f, 0.2f, 0.6f};
// The walls darken with the difficulty, so a climber sees the groups change.
constexpr Color kWallOfGroup[4] = {{0.3f, 0.62f, 0.78f, 1},
                                   {0.42f, 0.44f, 0.75f, 1},
                                   {0.55f, 0.36f, 0.68f, 1},
                                   {0.34f, 0.28f, 0.45f, 1}};
constexpr float kGateThickness = 0.3f;

// Traps reach further into the shaft and grow taller in the harder groups; a trap always
// reaches past the wall's trigger, so touching the wall beside it kills.
const std::vector<Segment> kTemplates = {
    {"ReboundSegment1A", 1, {3, 9}, {}},
    {"ReboundSegment1B", 1, {3, 9}, {{-1, 5, 1.2f, 0.9f}}},
    {"ReboundSegment1C", 1, {4, 10}, {{1, 6, 1.2f, 0.9f}}},
    {"ReboundSegment2A", 2, {3, 9}, {{-1, 5, 1.6f, 1.2f}}},
    {"ReboundSegment2B", 2, {2.5f, 8.5f}, {{1, 4.5f, 1.6f, 1.2f}}},
    {"ReboundSegment2C", 2, {6}, {{-1, 2.5f, 1.4f, 1.1f}, {1, 8, 1.4f, 1.1f}}},
    {"ReboundSegment3A", 3, {3, 9}, {{-1, 1.5f, 2, 1.5f}, {1, 7, 2, 1.5f}}},
    {"ReboundSegment3B", 3, {6}, {{1, 2, 2, 1.5f}, {-1, 8, 2, 1.5f}}},
    {"ReboundSegment3C", 3, {3, 9}, {{-1, 5, 2.4f, 1.6f}}},
    {"ReboundSegment4A", 4, {3, 9}, {{-1, 1, 2.4f, 1.8f}, {1, 6.5f, 2.4f, 1.8f}}},
    {"ReboundSegment4B", 4, {6}, {{1, 1.5f, 2.5f, 1.9f}, {-1, 7.5f, 2.5f, 1.9f}}},
    {"ReboundSegment4C",
     4,
     {4, 10},
     {{-1, 0.5f, 2, 1.7f}, {1, 4.5f, 2, 1.7f}, {-1, 8.5f, 2, 1.7f}}},
};

// A wall: the solid slab and, in front of its face, the trigger that turns the climber.
void Wall(App& app, GameObject* parent, int side, float halfWidth, float height, Color color) {
  const float s = static_cast<float>(side);
  const std::string name = side > 0 ? "WallPlus" : "WallMinus";
  GameObject* slab = Block(app, parent, name, {0, height / 2, s * (halfWidth + kWallThickness / 2)},
                           {kDepth, height, kWallThickness}, color);
  slab->SetTag(Tags::kWall);
  // The trigger runs from kTurnReach in front of the face to the back of the slab. With half width
  // 2.6 it is 1.1 thick and centred at 2.55, so it covers 2.0 to 3.1 while the slab covers 2.6 to
  // 3.1.
  const float reach = kWallThickness + kTurnReach;
  CourseKit::Trigger(app, parent, name + "Turn", Tags::kWall,
                     {0, height / 2, s * (halfWidth - kTurnReach + reach / 2)},
                     {kDepth, height, reach}, color, false);
}

// Sits flush with the wall's inner face and grows inward. Side -1, bottom 5, height 1.2 and depth
// 0.9 give y 5 to 6.2 and z -2.6 to -1.7, which is 0.3 past the turning trigger's edge at -2.0.
void Trap(App& app, GameObject* root, int index, const WallTrap& t) {
  const float s = static_cast<float>(t.side);
  CourseKit::Trigger(app, root, "Trap" + std::to_string(index), Tags::kTrap,
                     {0, t.bottom + t.height / 2, s * (kHalfWidth - t.depth / 2)},
                     {kDepth * 0.8f, t.height, t.depth}, CourseKit::kTrap);
}

void BuildSegment(GameObject& root, const Segment& segment) {
  App& app = root.app();
  // The group indexes a four-entry array, so it must stay within 1 to 4.
  Walls(app, &root, kHalfWidth, kSegmentHeight, kWallOfGroup[segment.group - 1]);
  // Stands against the walls' edge on the -x side, away from the camera, and spans both slabs: 6.2
  // wide.
  Prop(app, &root, "Back", PrimitiveType::Box, {-kDepth / 2 - 0.1f, kSegmentHeight / 2, 0},
       {0.2f, kSegmentHeight, 2 * (kHalfWidth + kWallThickness)}, kBackPanel);
  for (size_t i = 0; i < segment.gates.size(); ++i)
    Gate(app, &root, "Gate" + std::to_string(i), segment.gates[i], kHalfWidth);
  for (size_t i = 0; i < segment.traps.size(); ++i)
    Trap(app, &root, static_cast<int>(i), segment.traps[i]);
}

}  // namespace

void Walls(App& app, GameObject* parent, float halfWidth, float height, Color color) {
  Wall(app, parent, 1, halfWidth, height, color);
  Wall(app, parent, -1, halfWidth, height, color);
}

// `y` is the middle of the bar's thickness: a gate at 3 covers 2.85 to 3.15. It fills the whole
// gap between the walls, so a climber cannot pass beside it.
GameObject* Gate(App& app, GameObject* parent, std::string name, float y, float halfWidth) {
  GameObject* gate =
      CourseKit::Trigger(app, parent, std::move(name), Tags::kScore, {0, y, 0},
                         {kDepth, kGateThickness, 2 * halfWidth}, CourseKit::kScore, false);
  Prop(app, gate, "Bar", PrimitiveType::Box, {-0.4f, 0, 0}, {0.2f, 0.1f, 2 * halfWidth}, kGateBar);
  Prop(app, gate, "Disc", PrimitiveType::Sphere, {-0.2f, 0, 0}, {0.45f, 0.45f, 0.45f},
       CourseKit::kScore);
  return gate;
}

// The table is built during static initialization, so other files' static initializers must not
// rely on it.
const std::vector<Segment>& Segments() { return kTemplates; }

// Keeps the table's order; a group with no entries gives an empty list.
std::vector<std::string> GroupTemplates(int group) {
  std::vector<std::string> out;
  for (const Segment& s : kTemplates)
    if (s.group == group) out.push_back(s.name);
  return out;
}

void RegisterSegmentTemplates(App& app) {
  for (const Segment& s : kTemplates) {
    // Skipping known names lets this run again on the same app.
    if (app.templates().Has(s.name)) continue;
    // Capturing by reference works because the table is constant and lives as long as the program,
    // so its entries never move.
    app.templates().Register(s.name, [&s](GameObject& root) { BuildSegment(root, s); });
  }
}

}  // namespace romp::game::ReboundShaft
