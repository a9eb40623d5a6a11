#include "game/levels/flappy/FlyObstacles.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/flappy/CreateWorld1.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace FlyObstacles {

namespace {

constexpr Color kWall{0.78f, 0.16f, 0.14f, 1};
constexpr Color kCap{0.98f, 0.36f, 0.22f, 1};
constexpr Color kTunnel{0.66f, 0.1f, 0.2f, 1};
constexpr Color kPillar{0.85f, 0.28f, 0.12f, 1};
constexpr float kCapHeight = 0.3f;

// A solid-looking part the flyer dies in.
void TrapPart(GameObject& root, const std::string& name, Vector3 centre, Vector3 size,
              Color color) {
  GameObject* part = SceneKit::Block(root.app(), &root, name, centre, size, color);
  part->GetComponent<BoxCollider>()->SetIsTrigger(true);
  part->SetTag(Tags::kTrap);
}

// The gate in a gap: invisible trigger filling it, a gold rim along its edges and a coin in
// the middle, all hidden with the gate once it is passed or switched off.
void Gate(GameObject& root, const std::string& name, float centreY, float z, float depth,
          float height = kGapHeight) {
  App& app = root.app();
  GameObject* gate = CourseKit::Trigger(app, &root, name, Tags::kScore, {0, centreY, z},
                                        {2, height, depth}, {}, false);
  const float edge = height * 0.5f - 0.06f;
  for (float side : {-1.0f, 1.0f})
    SceneKit::Prop(app, gate, side < 0 ? "RimLow" : "RimHigh", PrimitiveType::Box,
                   {0, side * edge, 0}, {kWidth * 0.6f, 0.12f, depth + 0.08f}, CourseKit::kScore);
  GameObject* coin = &SceneKit::Prop(app, gate, "Coin", PrimitiveType::Cylinder, {},
                                     {0.6f, 0.04f, 0.6f}, CourseKit::kCoin)
                          ->gameObject();
  coin->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
}

// One wall with a gap whose centre is `gapY` above the origin, `depth` thick at z.
void GapWall(GameObject& root, const std::string& name, float gapY, float z, float depth,
             Color color) {
  const float low = gapY - kGapHeight * 0.5f;
  const float high = gapY + kGapHeight * 0.5f;
  TrapPart(root, name + "Low", {0, (kWallBottom + low) * 0.5f, z},
           {kWidth, low - kWallBottom, depth}, color);
  TrapPart(root, name + "High", {0, (high + kWallTop) * 0.5f, z}, {kWidth, kWallTop - high, depth},
           color);
  // Lighter caps on the gap's edges, so the way through reads from afar.
  SceneKit::Prop(root.app(), &root, name + "CapLow", PrimitiveType::Box,
                 {0, low - kCapHeight * 0.5f, z}, {kWidth + 0.1f, kCapHeight, depth + 0.1f}, kCap);
  SceneKit::Prop(root.app(), &root, name + "CapHigh", PrimitiveType::Box,
                 {0, high + kCapHeight * 0.5f, z}, {kWidth + 0.1f, kCapHeight, depth + 0.1f}, kCap);
}

void BuildGapWall(GameObject& root) {
  GapWall(root, "Wall", kGapRise, 0, 1.2f, kWall);
  Gate(root, "Gate", kGapRise, 0, 0.4f);
}

// Two thinner walls one behind the other: two gates, a little longer in the gap.
void BuildGapDouble(GameObject& root) {
  for (int i = 0; i < 2; ++i) {
    const float z = i == 0 ? -1.2f : 1.2f;
    GapWall(root, "Wall" + std::to_string(i), kGapRise, z, 0.8f, kWall);
    Gate(root, "Gate" + std::to_string(i), kGapRise, z, 0.3f);
  }
}

// Two narrow pillars, one from below and one from above, with the gap between them.
void BuildGapPillars(GameObject& root) {
  const float low = kGapRise - kGapHeight * 0.5f;
  const float high = kGapRise + kGapHeight * 0.5f;
  TrapPart(root, "PillarLow", {0, (kWallBottom + low) * 0.5f, 0}, {1.4f, low - kWallBottom, 1.4f},
           kPillar);
  TrapPart(root, "PillarHigh", {0, (high + kWallTop) * 0.5f, 0}, {1.4f, kWallTop - high, 1.4f},
           kPillar);
  for (float y : {low - kCapHeight * 0.5f, high + kCapHeight * 0.5f})
    SceneKit::Prop(root.app(), &root, "PillarCap", PrimitiveType::Box, {0, y, 0},
                   {1.8f, kCapHeight, 1.8f}, kCap);
  Gate(root, "Gate", kGapRise, 0, 0.4f);
}

// A stretch of tunnel from z0 to z1 whose gap is centred `gapY` above the origin.
void TunnelPiece(GameObject& root, const std::string& name, float gapY, float z0, float z1) {
  const float low = gapY - kTunnelHeight * 0.5f;
  const float high = gapY + kTunnelHeight * 0.5f;
  const float mid = (z0 + z1) * 0.5f;
  const float length = z1 - z0;
  TrapPart(root, name + "Floor", {0, (kWallBottom + low) * 0.5f, mid},
           {kWidth, low - kWallBottom, length}, kTunnel);
  TrapPart(root, name + "Roof", {0, (high + kWallTop) * 0.5f, mid},
           {kWidth, kWallTop - high, length}, kTunnel);
  SceneKit::Prop(root.app(), &root, name + "EdgeLow", PrimitiveType::Box,
                 {0, low - kCapHeight * 0.5f, mid}, {kWidth + 0.1f, kCapHeight, length + 0.02f},
                 kCap);
  SceneKit::Prop(root.app(), &root, name + "EdgeHigh", PrimitiveType::Box,
                 {0, high + kCapHeight * 0.5f, mid}, {kWidth + 0.1f, kCapHeight, length + 0.02f},
                 kCap);
}

constexpr float kHalfLong = kLongLength * 0.5f;

void BuildTunnel(GameObject& root) {
  TunnelPiece(root, "Tunnel", kGapRise, -kHalfLong, kHalfLong);
  for (int i = 0; i < 3; ++i)
    Gate(root, "Gate" + std::to_string(i), kGapRise, -6.0f + 6.0f * static_cast<float>(i), 0.4f,
         kTunnelHeight);
}

// A tunnel whose middle third rises: the flyer climbs and drops back inside it.
void BuildTunnelHill(GameObject& root) {
  constexpr float kRise = 0.5f;
  constexpr float kMid = 3;
  TunnelPiece(root, "In", kGapRise, -kHalfLong, -kMid);
  TunnelPiece(root, "Hill", kGapRise + kRise, -kMid, kMid);
  TunnelPiece(root, "Out", kGapRise, kMid, kHalfLong);
  Gate(root, "Gate0", kGapRise, -6.5f, 0.4f, kTunnelHeight);
  Gate(root, "Gate1", kGapRise + kRise, 0, 0.4f, kTunnelHeight);
  Gate(root, "Gate2", kGapRise, 6.5f, 0.4f, kTunnelHeight);
}

std::vector<std::string> NamesOf(const std::vector<Kind>& kinds) {
  std::vector<std::string> out;
  for (const Kind& k : kinds) out.emplace_back(k.name);
  return out;
}

}  // namespace

const std::vector<Kind>& GapKinds() {
  static const std::vector<Kind> kinds{{"FlyGapWall", 1, BuildGapWall},
                                       {"FlyGapDouble", 2, BuildGapDouble},
                                       {"FlyGapPillars", 1, BuildGapPillars}};
  return kinds;
}

const std::vector<Kind>& LongKinds() {
  static const std::vector<Kind> kinds{{"FlyTunnel", 3, BuildTunnel},
                                       {"FlyTunnelHill", 3, BuildTunnelHill}};
  return kinds;
}

std::vector<std::string> GapNames() { return NamesOf(GapKinds()); }
std::vector<std::string> LongNames() { return NamesOf(LongKinds()); }

int GateCount(std::string_view templateName) {
  for (const auto* kinds : {&GapKinds(), &LongKinds()})
    for (const Kind& k : *kinds)
      if (templateName == k.name) return k.gates;
  return 0;
}

void Register(App& app) {
  for (const auto* kinds : {&GapKinds(), &LongKinds()})
    for (const Kind& k : *kinds) {
      if (app.templates().Has(k.name)) continue;
      app.templates().Register(k.name, [build = k.build](GameObject& root) {
        root.AddComponent<net::NetworkView>();
        root.AddComponent<FlyObstacleGates>();
        build(root);
      });
    }
}

}  // namespace FlyObstacles

void FlyObstacleGates::Start() {
  if (const auto* view = GetComponent<net::NetworkView>()) {
    const net::ValueArray& data = view->creationData().AsArray();
    if (data.size() >= 2) {
      kind = data[0].AsInt(kind);
      // Only the host writes it; a mask of another type keeps every gate.
      gateMask = static_cast<uint32_t>(data[1].AsInt(0));
    }
  }
  gatesOff = CreateWorld1::ScoreDisabler(gameObject(), gateMask);
}

}  // namespace romp::game
