#include "game/levels/jump/JumpBlocks.h"

#include <functional>
#include <memory>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/jump/LvLJumpBlockPositions.h"
#include "game/levels/jump/LvLJumpScoreDisabled.h"
#include "game/levels/jump/LvLJump_saw1.h"
#include "game/match/LvLJumpAnimationStart.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "present/anim/AnimationClip.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

using SceneKit::Block;
using SceneKit::Prop;

constexpr Color kSideSlab{0.42f, 0.5f, 0.68f, 1};
constexpr Color kCentreSlab{0.3f, 0.66f, 0.62f, 1};
constexpr Color kMovingSlab{0.62f, 0.42f, 0.85f, 1};
constexpr Color kSawSlab{0.55f, 0.55f, 0.58f, 1};
constexpr Color kGateLook{1, 0.85f, 0.2f, 0.45f};
constexpr Color kSawBlade{0.9f, 0.18f, 0.16f, 1};

constexpr float kSlabWidth = 1.4f;  // across the view (x)
constexpr float kSlabThick = 0.4f;
constexpr float kSlabDepth = 1.6f;  // along z, the way the characters steer
constexpr float kSawSlabDepth = 3.2f;
constexpr float kCentreDepth = 1.2f;
constexpr float kSawRadius = 0.42f;

// The slab whose top is the block's y = 0.
GameObject* Slab(GameObject& root, float depth, Color color) {
  return Block(root.app(), &root, "Slab", {0, -kSlabThick * 0.5f, 0},
               {kSlabWidth, kSlabThick, depth}, color);
}

void Positions(GameObject& root, const JumpBlockLayout& layout) {
  auto* p = root.AddComponent<LvLJumpBlockPositions>();
  p->L = layout.L;
  p->R = layout.R;
  p->plusY = layout.plusY;
}

// A flat gate across the tower above the block; its look is a thin translucent band.
void ScoreGate(GameObject& root, bool disableLowDown) {
  GameObject* gate =
      CourseKit::Trigger(root.app(), &root, "ScoreGate", Tags::kScore, {0, kJumpGateRise, 0},
                         {kSlabWidth, 0.5f, kJumpGateHalfDepth * 2}, kGateLook, false);
  Prop(root.app(), gate, "Band", PrimitiveType::Box, {},
       {kSlabWidth, 0.06f, kJumpGateHalfDepth * 2}, kGateLook);
  gate->AddComponent<LvLJumpScoreDisabled>()->ifDisableOnStart = disableLowDown;
}

// The side slab's motion: from -travel to +travel and back, over and over.
std::shared_ptr<const AnimationClip> MoverClip() {
  auto clip = std::make_shared<AnimationClip>("Slide", WrapMode::Loop);
  clip->AddPosition("Mover", 0, {0, 0, -kJumpMoverTravel});
  clip->AddPosition("Mover", kJumpMoverSeconds, {0, 0, kJumpMoverTravel});
  clip->AddPosition("Mover", 2 * kJumpMoverSeconds, {0, 0, -kJumpMoverTravel});
  return clip;
}

// Waits until the host's start (bool "Start"), then slides for good.
void MoverAnimator(GameObject& root) {
  auto* animator = root.AddComponent<Animator>();
  animator->AddParameter("Start", AnimatorParameterType::Bool);
  AnimatorState wait;
  wait.name = "Wait";
  animator->AddState(wait);
  AnimatorState slide;
  slide.name = "Slide";
  slide.clip = MoverClip();
  animator->AddState(slide);
  animator->AddTransition({"Wait", "Slide", {{"Start", ConditionMode::If, 0}}, false, 1});
  root.AddComponent<LvLJumpAnimationStart>()->_animator = animator;
}

void BuildSide(GameObject& root, const JumpBlockLayout& layout) {
  Positions(root, layout);
  Slab(root, kSlabDepth, kSideSlab);
}

void BuildCentre(GameObject& root) {
  Slab(root, kCentreDepth, kCentreSlab);
  ScoreGate(root, true);
}

void BuildGate(GameObject& root, const JumpBlockLayout& layout) {
  Positions(root, layout);
  Slab(root, kSlabDepth, kSideSlab);
  ScoreGate(root, false);
}

// The collider that carries riders sits on an unscaled object, so a rider made its child
// keeps its own scale.
void BuildMoving(GameObject& root, const JumpBlockLayout& layout) {
  Positions(root, layout);
  App& app = root.app();
  GameObject* mover = app.CreateObject("Mover", &root);
  mover->transform().SetLocalPosition({0, 0, -kJumpMoverTravel});
  mover->SetTag(Tags::kRide);
  auto* box = mover->AddComponent<BoxCollider>();
  box->SetCenter({0, -kSlabThick * 0.5f, 0});
  box->SetSize({kSlabWidth, kSlabThick, kSlabDepth});
  Prop(app, mover, "Look", PrimitiveType::Box, {0, -kSlabThick * 0.5f, 0},
       {kSlabWidth, kSlabThick, kSlabDepth}, kMovingSlab);
  MoverAnimator(root);
}

// The saw stands in the middle of a long slab, its blade facing the camera (across x): either
// end is safe footing, so it can be reached from either side of the tower.
void BuildSaw(GameObject& root, const JumpBlockLayout& layout) {
  Positions(root, layout);
  App& app = root.app();
  Slab(root, kSawSlabDepth, kSawSlab);
  GameObject* mount = app.CreateObject("SawMount", &root);
  mount->transform().SetLocalPosition({0, 0.15f, 0});
  mount->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  GameObject* saw = app.CreateObject("Saw", mount);
  saw->SetTag(Tags::kTrap);
  auto* sphere = saw->AddComponent<SphereCollider>();
  sphere->SetRadius(kSawRadius);
  sphere->SetIsTrigger(true);
  saw->AddComponent<LvLJump_saw1>();
  MeshRenderer* blade = Prop(app, saw, "Blade", PrimitiveType::Cylinder, {},
                             {kSawRadius * 2, 0.05f, kSawRadius * 2}, kSawBlade);
  blade->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
  // Teeth, so the spin shows.
  for (int i = 0; i < 6; ++i) {
    MeshRenderer* tooth = Prop(app, saw, "Tooth", PrimitiveType::Box, {}, {0.14f, 0.14f, 0.06f},
                               {0.35f, 0.05f, 0.05f, 1});
    const float angle = 60.0f * static_cast<float>(i);
    tooth->transform().SetLocalRotation(Quaternion::Euler(0, 0, angle));
    tooth->transform().SetLocalPosition(tooth->transform().localRotation() *
                                        Vector3{0, kSawRadius, 0});
  }
}

struct BlockEntry {
  JumpBlockTemplate block;
  std::function<void(GameObject&)> build;
};

const std::vector<BlockEntry>& Entries() {
  // Side ranges keep the slabs off the centre slab (half depth 0.6) with room for a character
  // (radius 0.2) to jump straight up beside the next block; the saw slab's safe ends are each
  // about a unit long.
  static const JumpBlockLayout side{1.3f, 2.2f, 0};
  static const JumpBlockLayout gate{1.3f, 2.0f, 0.3f};
  static const JumpBlockLayout moving{1.5f, 2.0f, 0};
  static const JumpBlockLayout saw{2.1f, 2.3f, 0.2f};
  static const std::vector<BlockEntry> entries{
      {{"JumpBlockSide", side}, [](GameObject& r) { BuildSide(r, side); }},
      {{"JumpBlockCentre", std::nullopt}, [](GameObject& r) { BuildCentre(r); }},
      {{"JumpBlockGate", gate}, [](GameObject& r) { BuildGate(r, gate); }},
      {{"JumpBlockMoving", moving}, [](GameObject& r) { BuildMoving(r, moving); }},
      {{"JumpBlockSaw", saw}, [](GameObject& r) { BuildSaw(r, saw); }},
  };
  return entries;
}

}  // namespace

const std::vector<JumpBlockTemplate>& JumpTowerBlocks() {
  static const std::vector<JumpBlockTemplate> blocks = [] {
    std::vector<JumpBlockTemplate> out;
    for (const BlockEntry& e : Entries()) out.push_back(e.block);
    return out;
  }();
  return blocks;
}

void RegisterJumpBlockTemplates(App& app) {
  for (const BlockEntry& e : Entries()) {
    if (app.templates().Has(e.block.name)) continue;
    app.templates().Register(e.block.name, [build = e.build](GameObject& root) {
      // Room objects: each block is a networked view (the animated ones are numbered by it).
      root.AddComponent<net::NetworkView>();
      build(root);
    });
  }
}

}  // namespace romp::game
