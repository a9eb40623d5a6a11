#include "game/levels/spider/SpiderSections.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "present/render/MeshRenderer.h"

namespace romp::game::SpiderSections {

namespace {

constexpr Color kCeiling{0.42f, 0.47f, 0.6f, 1};
constexpr Color kDepth{0.16f, 0.12f, 0.28f, 1};  // the kill floor: a dark pit, not a trap red
constexpr Color kGatePane{1, 0.85f, 0.2f, 0.35f};
constexpr Color kGateBar{1, 0.8f, 0.15f, 1};
constexpr float kGateDepth = 0.4f;
constexpr float kGateWidth = 2;
// The pane and bars stand behind the swing line as the side camera sees it, so a character
// passing a gate stays in front of it.
constexpr float kGateBehind = -0.6f;
// A gate the swing cannot miss, and the narrower windows of the harder sections.
constexpr float kHigh = 5.5f;
constexpr float kLow = -2.5f;

std::vector<SectionPlan> BuildPlans() {
  const float h = kLength / 2;
  return {
      // The start: a roof over the start pad and two easy gates ahead.
      {"SpiderStart", {{-h, h}}, {{6, kLow, kHigh}, {12, kLow, kHigh}}, {}, {}},
      // Easy: one long roof, wide gates, rests to land on, one short gap.
      {"SpiderHall", {{-h, h}}, {{-8, kLow, kHigh}, {0, kLow, kHigh}, {8, kLow, kHigh}}, {}, {}},
      {"SpiderLedges",
       {{-h, h}},
       {{-4, kLow, kHigh}, {10, kLow, kHigh}},
       {},
       {{{0, -1.5f, -9.5f}, {2, 1, 5}}, {{0, -2, 5.5f}, {2, 1, 5}}}},
      {"SpiderGap",
       {{-h, -3}, {3, h}},
       {{-9, kLow, kHigh}, {0, kLow, kHigh}, {9, kLow, kHigh}},
       {},
       {}},
      // Medium: traps hang from the roof or stand up from the depth; two gaps.
      {"SpiderStalactites",
       {{-h, h}},
       {{-10, kLow, kHigh}, {0, kLow, kHigh}, {11, kLow, 3.5f}},
       {Hanging(-6, 3.5f), Hanging(6, 3.5f)},
       {}},
      {"SpiderPillars",
       {{-h, h}},
       {{-5, 1.5f, kHigh}, {1, kLow, kHigh}, {7, 1.5f, kHigh}},
       {Pillar(-5, 1), Pillar(7, 1)},
       {}},
      {"SpiderBroken",
       {{-h, -8}, {-4, 4}, {8, h}},
       {{-6, kLow, kHigh}, {0, kLow, kHigh}, {6, kLow, kHigh}},
       {},
       {}},
      // High: narrow windows between a hanging trap and a standing one, a long gap.
      {"SpiderGauntlet",
       {{-h, h}},
       {{-7, 0.8f, 3.2f}, {5, 1.3f, 3.7f}, {12, kLow, kHigh}},
       {Hanging(-7, 3.5f), Pillar(-7, 0.5f), Hanging(5, 4), Pillar(5, 1)},
       {}},
      {"SpiderChasm",
       {{-h, -3.5f}, {3.5f, h}},
       {{-10, kLow, kHigh}, {0, 0, kHigh}, {10, kLow, kHigh}},
       {Pillar(0, -1)},
       {}},
      {"SpiderTeeth",
       {{-h, h}},
       {{-4.5f, 1.2f, 4.8f}, {4.5f, 1.2f, 4.8f}, {13, kLow, kHigh}},
       {Hanging(-9, 3.6f), Pillar(-4.5f, 0.6f), Hanging(0, 3.6f), Pillar(4.5f, 0.6f),
        Hanging(9, 3.6f)},
       {}},
  };
}

void Gate(App& app, GameObject& parent, int index, const Window& w) {
  using namespace SceneKit;
  const std::string name = "Gate" + std::to_string(index);
  const float height = w.y1 - w.y0;
  const Vector3 centre{0, (w.y0 + w.y1) * 0.5f, w.z};
  // The trigger is the whole window; a pale pane shows it and gold bars mark its edges.
  CourseKit::Trigger(app, &parent, name, Tags::kScore, centre, {kGateWidth, height, kGateDepth},
                     kGatePane, false);
  Prop(app, &parent, name + "Pane", PrimitiveType::Box, centre + Vector3{kGateBehind, 0, 0},
       {0.1f, height, kGateWidth * 0.4f}, kGatePane);
  for (float y : {w.y0, w.y1})
    Prop(app, &parent, name + "Bar", PrimitiveType::Box, {kGateBehind, y, w.z},
         {0.25f, 0.2f, kGateWidth * 0.8f}, kGateBar);
}

}  // namespace

Piece Hanging(float z, float bottom, float depth) {
  const float height = kCeilingBottom - bottom;
  return {{0, bottom + height * 0.5f, z}, {1.5f, height, depth}};
}

Piece Pillar(float z, float top, float depth) {
  const float height = top - kFloorTop;
  return {{0, kFloorTop + height * 0.5f, z}, {1.5f, height, depth}};
}

const std::vector<SectionPlan>& Plans() {
  static const std::vector<SectionPlan> plans = BuildPlans();
  return plans;
}

const SectionPlan* FindPlan(const std::string& name) {
  for (const SectionPlan& p : Plans())
    if (p.name == name) return &p;
  return nullptr;
}

Groups DefaultGroups() {
  // Element 0 of every group is never drawn (the easy group's is the start section), so the
  // medium and high groups lead with the hardest section of the group before them.
  return {{"SpiderStart", "SpiderHall", "SpiderLedges", "SpiderGap"},
          {"SpiderGap", "SpiderStalactites", "SpiderPillars", "SpiderBroken"},
          {"SpiderBroken", "SpiderGauntlet", "SpiderChasm", "SpiderTeeth"}};
}

void Lay(App& app, GameObject& parent, const SectionPlan& plan, float length) {
  using namespace SceneKit;
  int n = 0;
  for (const Span& s : plan.ceilings)
    Block(app, &parent, "Ceiling" + std::to_string(n++),
          {0, kCeilingBottom + kCeilingThickness * 0.5f, (s.z0 + s.z1) * 0.5f},
          {kWidth, kCeilingThickness, s.z1 - s.z0}, kCeiling);
  n = 0;
  for (const Window& w : plan.gates) Gate(app, parent, n++, w);
  n = 0;
  for (const Piece& t : plan.traps)
    CourseKit::Trigger(app, &parent, "Trap" + std::to_string(n++), Tags::kTrap, t.centre, t.size,
                       CourseKit::kTrap);
  n = 0;
  for (const Piece& l : plan.ledges)
    Block(app, &parent, "Ledge" + std::to_string(n++), l.centre, l.size, CourseKit::kBlocker);
  CourseKit::Trigger(app, &parent, "End", Tags::kEnd, {0, kFloorTop - 0.5f, 0},
                     {kWidth * 2, 1, length}, kDepth);
}

void Register(App& app) {
  for (const SectionPlan& plan : Plans()) {
    if (app.templates().Has(plan.name)) continue;
    const std::string name = plan.name;
    app.templates().Register(name, [name](GameObject& root) {
      if (const SectionPlan* p = FindPlan(name)) Lay(root.app(), root, *p);
    });
  }
}

}  // namespace romp::game::SpiderSections
