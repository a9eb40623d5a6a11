#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Random.h"
#include "game/core/Tags.h"
#include "game/levels/flappy/CreateWorld1.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {
namespace {

using Placement = CreateWorld1::Placement;

// A generator as the scene sets it up, drawing from a fixed seed; nothing is laid.
struct Generator {
  App app{test::QuietApp("flygen")};
  CreateWorld1* world = nullptr;
  Random random{20260101};

  Generator() {
    world = app.CreateObject("Gen")->AddComponent<CreateWorld1>();
    world->SetEnabled(false);  // its own set-up would lay the course
    world->pregrada_easy = FlyObstacles::GapNames();
    world->pregradi_20m = FlyObstacles::LongNames();
  }
  std::vector<Placement> Draw(int n) {
    std::vector<Placement> out;
    for (int i = 0; i < n; ++i) out.push_back(world->NextObstacle(random));
    return out;
  }
};

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

TEST(CreateWorld1, LaysFourGapObstaclesFirstThenAnyKindSpacedByTheRules) {
  Generator g;
  const std::vector<Placement> course = g.Draw(400);
  std::set<int> kinds;
  std::set<std::string> used;
  Vector3 last{0, -3, -5};  // where the generator starts
  int lastKind = 0;         // the first obstacle counts as after a long one
  for (size_t i = 0; i < course.size(); ++i) {
    SCOPED_TRACE("obstacle " + std::to_string(i));
    const Placement& p = course[i];
    if (i < 4) {
      EXPECT_EQ(p.kind, 2);
    }
    kinds.insert(p.kind);
    used.insert(p.templateName);
    const float step = (lastKind == 0 ? 10.0f : 0.0f) + (p.kind == 0 ? 20.0f : 10.0f);
    EXPECT_FLOAT_EQ(p.position.z - last.z, step);
    EXPECT_FLOAT_EQ(p.position.x, 0);
    if (p.kind == 0) {
      EXPECT_TRUE(IsOneOf(p.templateName, FlyObstacles::LongNames())) << p.templateName;
      EXPECT_FLOAT_EQ(p.position.y, -2);
    } else {
      EXPECT_TRUE(IsOneOf(p.templateName, FlyObstacles::GapNames())) << p.templateName;
      EXPECT_GE(p.position.y, -4.5f);
      EXPECT_LE(p.position.y, -0.5f);
    }
    last = p.position;
    lastKind = p.kind;
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(used.size(), FlyObstacles::GapNames().size() + FlyObstacles::LongNames().size())
      << "every template is drawn";
  EXPECT_EQ(g.world->cube_col, 400);
}

TEST(CreateWorld1, AGapHeightCloseToTheLastOneIsDrawnAgain) {
  Generator g;
  const std::vector<Placement> course = g.Draw(3000);
  int pairs = 0, close = 0;
  float last = 0;  // `oldd` starts at 0
  bool first = true;
  for (const Placement& p : course) {
    if (p.kind == 0) continue;
    if (!first) {
      ++pairs;
      close += std::fabs(p.position.y - last) < 0.5f ? 1 : 0;
    }
    first = false;
    last = p.position.y;
  }
  ASSERT_GT(pairs, 1000);
  // One draw alone lands within 0.5 of the last about one time in four; after the redraws
  // about one in fifty.
  EXPECT_LT(static_cast<float>(close) / static_cast<float>(pairs), 0.06f);
}

TEST(CreateWorld1, AboutTwoGatesInTenPayNothing) {
  Random random(7);
  int gates = 0, off = 0;
  for (int i = 0; i < 4000; ++i) {
    const uint32_t mask = CreateWorld1::DrawGateMask(random, 3);
    EXPECT_EQ(mask & ~0b111u, 0u) << "only the gates there are";
    for (int b = 0; b < 3; ++b) off += (mask >> b) & 1u ? 1 : 0;
    gates += 3;
  }
  const float share = static_cast<float>(off) / static_cast<float>(gates);
  EXPECT_GT(share, 0.17f);
  EXPECT_LT(share, 0.23f);
  EXPECT_EQ(CreateWorld1::DrawGateMask(random, 0), 0u);
}

// The obstacles as a flyer meets them: at x = 0 along +z, a body in the gap passes, above or
// below it meets a "trap"; each gap holds its gates.
struct Obstacles {
  App app{test::QuietApp("flyobstacles")};
  Obstacles() { FlyObstacles::Register(app); }

  std::vector<GameObject*> Gates(GameObject& block) {
    std::vector<GameObject*> out;
    for (BoxCollider* box : block.GetComponentsInChildren<BoxCollider>(true))
      if (box->gameObject().CompareTag(Tags::kScore)) out.push_back(&box->gameObject());
    return out;
  }
  // What a ray along +z at height y through the whole obstacle meets first of the solid kind.
  std::string FirstMet(float y, float z0, float length) {
    PhysicsWorld::Of(app).SyncTransforms();
    for (const RaycastHit& h : PhysicsWorld::Of(app).RaycastAll({0, y, z0}, {0, 0, 1}, length))
      if (!h.collider->gameObject().CompareTag(Tags::kScore)) return h.collider->gameObject().tag();
    return "";
  }
};

TEST(FlyObstacles, EveryObstacleHasItsGatesInAGapAndTrapsAboveAndBelow) {
  Obstacles o;
  const Vector3 at{0, -2, 50};
  const float gapY = at.y + FlyObstacles::kGapRise;
  float x = 0;
  for (const auto* kinds : {&FlyObstacles::GapKinds(), &FlyObstacles::LongKinds()}) {
    for (const FlyObstacles::Kind& k : *kinds) {
      SCOPED_TRACE(k.name);
      GameObject* block = o.app.Instantiate(k.name, at + Vector3{x, 0, 0});
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(static_cast<int>(o.Gates(*block).size()), k.gates);
      EXPECT_EQ(FlyObstacles::GateCount(k.name), k.gates);
      for (BoxCollider* box : block->GetComponentsInChildren<BoxCollider>(true)) {
        EXPECT_TRUE(box->isTrigger()) << box->gameObject().name() << ": a flyer passes into it";
        const std::string& tag = box->gameObject().tag();
        EXPECT_TRUE(tag == Tags::kTrap || tag == Tags::kScore) << box->gameObject().name();
      }
      o.app.Destroy(block);
      o.app.Frame(0.02);
    }
  }
  // Flown through at the gap's height every obstacle lets the body pass; above and below it
  // kills. The long obstacles' middle rises in the hill variant, so the tunnels are flown
  // along their first metres.
  struct Ray {
    const char* name;
    float length;  // from 12 before the obstacle's middle
  };
  for (const Ray r : {Ray{"FlyGapWall", 14}, Ray{"FlyGapDouble", 14}, Ray{"FlyGapPillars", 14},
                      Ray{"FlyTunnel", 32}, Ray{"FlyTunnelHill", 8}}) {
    SCOPED_TRACE(r.name);
    GameObject* block = o.app.Instantiate(r.name, at);
    const float z0 = at.z - FlyObstacles::kLongLength * 0.5f - 2;
    for (float dy : {-0.9f, 0.0f, 0.9f}) EXPECT_EQ(o.FirstMet(gapY + dy, z0, r.length), "");
    for (float dy : {-2.0f, 2.0f}) EXPECT_EQ(o.FirstMet(gapY + dy, z0, r.length), Tags::kTrap);
    o.app.Destroy(block);
    o.app.Frame(0.02);
  }
}

TEST(FlyObstacles, TheHostsGateChoiceSwitchesOffTheSameGatesOnEveryCopy) {
  struct Case {
    const char* name;
    uint32_t mask;
    std::vector<bool> on;  // per gate, in order
  };
  const Case cases[] = {
      {"FlyGapWall", 0b0, {true}},
      {"FlyGapWall", 0b1, {false}},
      {"FlyGapDouble", 0b10, {true, false}},
      {"FlyTunnel", 0b101, {false, true, false}},
      {"FlyTunnelHill", 0b1000, {true, true, true}},  // past its gates: nothing
  };
  Obstacles o;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mask " + std::to_string(c.mask));
    GameObject* block = o.app.Instantiate(c.name, {0, -2, 0});
    block->GetComponent<FlyObstacleGates>()->gateMask = c.mask;
    o.app.Frame(0.02);  // its set-up applies the choice
    const std::vector<GameObject*> gates = o.Gates(*block);
    ASSERT_EQ(gates.size(), c.on.size());
    for (size_t i = 0; i < gates.size(); ++i) EXPECT_EQ(gates[i]->activeSelf(), c.on[i]) << i;
    o.app.Destroy(block);
    o.app.Frame(0.02);
  }
}

}  // namespace
}  // namespace romp::game
