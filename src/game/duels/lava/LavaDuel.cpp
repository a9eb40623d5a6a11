/*
 * Assembles the lava duel from plain blocks and wires its components together. The surface is
 * built before LavaAnim, which needs the object and its mesh, and BuildLavaLook comes after it,
 * because it fills in the component's flows, animator and ash. The tower itself is not built here:
 * AddTowerBuilder only hands the piece names and sizes to LavaWorldCreate.
 */
#include "game/duels/lava/LavaDuel.h"

#include "engine/App.h"
#include "game/core/DuelScoreHook.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/lava/LavaAnim.h"
#include "game/duels/lava/LavaPieces.h"
#include "game/duels/lava/LavaSpawnHeroes.h"
#include "game/duels/lava/LavaWorldCreate.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"

namespace romp::game {

namespace {

// The tower stands around the origin, so the overview the finishes show (from (0, 11.11,
// 0.21), looking down) has it in the middle. It starts 25 units below the top mark.
constexpr Vector3 kTowerStart{-3, -22, -3};
constexpr float kGroundTop = -22;
// 4 units below the ground at LavaAnim's default 0.5 per second is 8 s of rising, after the 10 s
// wait.
constexpr float kLavaStartY = -26;  // the lava reaches the start ground about 18 s in
constexpr float kLavaSize = 80;
constexpr Color kGround{0.3f, 0.27f, 0.27f, 1};
constexpr Color kRock{0.22f, 0.2f, 0.21f, 1};
constexpr Color kLava{0.85f, 0.22f, 0.04f, 1};

// Returns the mesh it was given, so the call can wrap the creation of a prop.
MeshRenderer* Glowing(MeshRenderer* mesh) {
  Material& m = mesh->EditMaterial();
  m.pattern = TexturePattern::Stripes;
  m.patternColor = {1, 0.8f, 0.2f, 0.45f};
  m.emission = {0.45f, 0.12f, 0.01f, 1};
  return mesh;
}

void BuildTowerFoot(App& app, GameObject* arena) {
  // The start ground where the first ramp sets off, and the core the spiral winds around.
  SceneKit::Block(app, arena, "StartGround", {-6, kGroundTop - 0.25f, -4}, {8, 0.5f, 6}, kGround);
  // Reaches from y -24, below the ground, up to 0.
  SceneKit::Block(app, arena, "TowerCore", {0, -12, 0}, {2, 24, 2}, kRock);
}

GameObject* BuildLavaSurface(App& app, GameObject* arena) {
  GameObject* surface = app.CreateObject("LavaFloor", arena);
  // This object's height is the lava's surface: the trigger (centre -1, height 2) and the mesh
  // (centre -0.1, height 0.2) both have their top at local 0. LavaAnim moves only this object, and
  // both follow.
  surface->transform().SetLocalPosition({0, kLavaStartY, 0});
  auto* trigger = surface->AddComponent<BoxCollider>();
  trigger->SetCenter({0, -1, 0});
  trigger->SetSize({kLavaSize, 2, kLavaSize});
  trigger->SetIsTrigger(true);
  // Must stay the first child, since BuildLavaDuel fetches the mesh with GetChild(0).
  Glowing(SceneKit::Prop(app, surface, "Surface", PrimitiveType::Box, {0, -0.1f, 0},
                         {kLavaSize, 0.2f, kLavaSize}, kLava));
  return surface;
}

void BuildLavaLook(App& app, GameObject* arena, LavaAnim& lava) {
  // Two lava falls down the cliffs behind the tower; their texture scrolls.
  for (float x : {-14.0f, 14.0f}) {
    SceneKit::Block(app, arena, "Cliff", {x, -14, 12}, {8, 30, 4}, kRock, false);
    // The flow is 0.2 thick at z 9.9, so its back touches the cliff's front face at z 10. Being in
    // mat is what makes LavaAnim scroll it.
    lava.mat.push_back(Glowing(SceneKit::Prop(app, arena, "LavaFlow", PrimitiveType::Box,
                                              {x, -14, 9.9f}, {3, 30, 0.2f}, kLava)));
  }
  // The eruption: sparks from the crater that the animator's "start" shows.
  GameObject* crater = app.CreateObject("Volcano", arena);
  crater->transform().SetLocalPosition({0, -4, 14});
  auto* animator = crater->AddComponent<Animator>();
  // The name has to match the one LavaAnim sets and the one AnimatorBoolShows reads below.
  animator->AddParameter("start", AnimatorParameterType::Bool);
  GameObject* sparks = app.CreateObject("Eruption", crater);
  auto* effect = sparks->AddComponent<ParticleEffect>();
  effect->settings.loop = true;
  effect->settings.emissionRate = 40;
  effect->settings.startSpeed = 9;
  effect->settings.gravity = 6;
  effect->settings.startColor = {1, 0.5f, 0.1f, 1};
  effect->settings.endColor = {0.3f, 0.1f, 0.05f, 0};
  // Hidden until the "start" parameter shows it.
  sparks->SetActive(false);
  auto* shows = crater->AddComponent<AnimatorBoolShows>();
  shows->animator = animator;
  shows->parameter = "start";
  shows->target = sparks;
  lava.lavaAnimat = animator;

  GameObject* ash = app.CreateObject("Ash", arena);
  auto* flakes = ash->AddComponent<ParticleEffect>();
  flakes->settings.loop = true;
  flakes->settings.emissionRate = 15;
  flakes->settings.startLifetime = 6;
  flakes->settings.startSpeed = 1;
  flakes->settings.spreadAngle = 180;
  flakes->settings.startColor = {0.6f, 0.6f, 0.6f, 0.8f};
  // LavaAnim sets its height from the camera each frame and leaves x and z alone, so no position
  // is given here.
  lava.snow = ash;
}

void AddTowerBuilder(GameObject* block) {
  App& app = block->app();
  GameObject* center = app.CreateObject("CenterMatrix", block);
  center->transform().SetLocalPosition(kTowerStart);
  auto* world = app.CreateObject("LavaWorld", block)->AddComponent<LavaWorldCreate>();
  // Names and sizes come from the same ramp table in the same order, so index i means the same
  // piece in pref and prefSize.
  for (const char* name : LavaPieces::RampTemplates()) world->pref.emplace_back(name);
  world->prefSize = LavaPieces::RampSizes();
  world->prefEnd = LavaPieces::kTopTemplate;
  world->centerMatrix = center;
}

void AddSpawner(DuelSceneParts& parts) {
  App& app = parts.app;
  auto* spawn = app.CreateObject("LavaSpawnHeroes", parts.block)->AddComponent<LavaSpawnHeroes>();
  spawn->spawnY = kGroundTop + 1;
  spawn->spawnX0 = -9;
  spawn->spawnX1 = -5;
  spawn->spawnY0 = -6;
  spawn->spawnY1 = -2;
  spawn->falldeep = -60;
  // Without a registry or a board, duelsInterface simply stays unset.
  GameObject* board = parts.registry ? parts.registry->duelsInterface.Get() : nullptr;
  if (board) spawn->duelsInterface = board->GetComponent<DuelScoreHook>();
  spawn->duelBlock = parts.block;
}

}  // namespace

void BuildLavaDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* arena = app.CreateObject("LavaArena", parts.block);
  BuildTowerFoot(app, arena);
  GameObject* surface = BuildLavaSurface(app, arena);

  GameObject* lavaObject = app.CreateObject("Lava", parts.block);
  auto* loop = lavaObject->AddComponent<AudioSource>();
  loop->SetClip("lavaburst");
  loop->SetLoop(true);
  // LavaAnim starts the loop itself when the lava begins to rise, and stops it when the duel ends.
  loop->SetPlayOnAwake(false);
  auto* lava = lavaObject->AddComponent<LavaAnim>();
  lava->lava2 = surface;
  lava->lava2Mesh = surface->GetChild(0)->GetComponent<MeshRenderer>();
  lava->lavaLoopAudio = loop;
  lava->cam = parts.camera;
  lava->soundController = parts.bank;
  BuildLavaLook(app, arena, *lava);

  AddTowerBuilder(parts.block);
  AddSpawner(parts);
}

// Can be called again: names that are already registered are skipped.
void RegisterLavaTemplates(App& app) { LavaPieces::Register(app); }

}  // namespace romp::game
