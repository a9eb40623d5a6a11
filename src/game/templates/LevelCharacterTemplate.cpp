#include "game/templates/LevelCharacterTemplate.h"

#include <string>
#include <vector>

#include "engine/App.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/PlayerSkinShanger_1.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerSynchronizationPosition.h"
#include "game/templates/HubCharacterModel.h"
#include "game/templates/ModelParts.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

ParticleEffect* Burst(GameObject& o, Color start, Color end) {
  auto* effect = o.AddComponent<ParticleEffect>();
  effect->settings.burst = 40;
  effect->settings.emissionRate = 0;
  effect->settings.startSpeed = 4;
  effect->settings.startSize = 0.25f;
  effect->settings.startColor = start;
  effect->settings.endColor = end;
  effect->settings.spreadAngle = 180;
  return effect;
}

// One body material per character number, as many as the shop sells.
constexpr int kCharacters = 28;

std::vector<Material> SkinMaterials() {
  // Eight colours, and a pattern for each further round of them, so every character differs.
  constexpr TexturePattern kRounds[] = {TexturePattern::None, TexturePattern::Stripes,
                                        TexturePattern::Dots, TexturePattern::Checker};
  std::vector<Material> out;
  for (int n = 0; n < kCharacters; ++n) {
    Material m;
    m.name = "Character" + std::to_string(n);
    m.color = HubCharacterModel::CharacterColor(n);
    m.pattern = kRounds[(n / 8) % 4];
    out.push_back(m);
  }
  return out;
}

// A wearable item: hidden until the skin puts it on.
ObjectRef<GameObject> Item(GameObject& slot, const char* name, PrimitiveType type, Color color,
                           Vector3 at, Vector3 scale) {
  GameObject* item = &Mesh(slot, name, type, color, at, scale)->gameObject();
  item->SetActive(false);
  return item;
}

// The body's look: material by character, the cloak, and the items of the three slots (in the
// order of the shop's item lists).
void BuildSkin(GameObject& root, GameObject& model, GameObject& torso) {
  auto* skin = root.AddComponent<PlayerSkinShanger_1>();
  skin->telo = &torso;
  skin->materislSkins = SkinMaterials();

  GameObject* cloak = Child(model, "Cloak");
  Mesh(*cloak, "Clasp", PrimitiveType::Box, {0.85f, 0.75f, 0.2f, 1}, {0, 1.45f, -0.3f},
       {0.3f, 0.12f, 0.12f});
  Mesh(*cloak, "Cloth", PrimitiveType::Box, {0.7f, 0.15f, 0.2f, 1}, {0, 0.9f, -0.5f},
       {1.0f, 1.1f, 0.06f});
  skin->cloak = cloak;

  GameObject* head = Child(model, "HeadItems");
  skin->itemsOnHead = {
      Item(*head, "Hat", PrimitiveType::Cylinder, {0.2f, 0.2f, 0.25f, 1}, {0, 2.45f, 0},
           {0.6f, 0.2f, 0.6f}),
      Item(*head, "Cap", PrimitiveType::Sphere, {0.9f, 0.2f, 0.2f, 1}, {0, 2.25f, 0.05f},
           {0.85f, 0.35f, 0.9f}),
      Item(*head, "Crown", PrimitiveType::Box, {1, 0.84f, 0.2f, 1}, {0, 2.4f, 0},
           {0.5f, 0.25f, 0.5f}),
  };
  GameObject* face = Child(model, "FaceItems");
  skin->itemsOnFace = {
      Item(*face, "Glasses", PrimitiveType::Box, Color::Black(), {0, 2.0f, 0.42f},
           {0.6f, 0.12f, 0.05f}),
      Item(*face, "Mask", PrimitiveType::Box, {0.95f, 0.95f, 0.95f, 1}, {0, 1.8f, 0.4f},
           {0.55f, 0.3f, 0.05f}),
  };
  GameObject* back = Child(model, "BackItems");
  skin->itemsOnBack = {
      Item(*back, "Backpack", PrimitiveType::Box, {0.45f, 0.3f, 0.15f, 1}, {0, 0.95f, -0.55f},
           {0.7f, 0.8f, 0.35f}),
      Item(*back, "Wings", PrimitiveType::Box, {0.95f, 0.95f, 1, 0.9f}, {0, 1.2f, -0.55f},
           {1.8f, 0.6f, 0.05f}),
  };
}

// The level character: it stands on the start area and runs its player states; the control
// shell handles its contacts with the level (gates, traps, the end) and hands the per-frame
// control and the revival to the controller of the scene's level.
void BuildLevelCharacter(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerSynchronizationPosition>();

  // The transform sits at the feet.
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(1);
  body->SetFreezeRotation(true);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.5f, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.0f);

  // Children in the order the player states rely on: 0 blast, 1 revival, 2 the body model.
  GameObject* blast = Child(root, "Blast", {0, 0.5f, 0});
  Burst(*blast, {1, 0.6f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 0});
  Mesh(*blast, "Flash", PrimitiveType::Sphere, {1, 0.55f, 0.1f, 0.8f}, {}, {1.2f, 1.2f, 1.2f});
  blast->SetActive(false);

  GameObject* revival = Child(root, "Revival", {0, 0.5f, 0});
  Burst(*revival, {0.5f, 0.9f, 1, 1}, {1, 1, 1, 0});
  revival->SetActive(false);

  // Scale 0.5 is the body's normal size (the states scale it to 0 on a blast and back).
  GameObject* model = Child(root, "PersModel");
  model->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  MeshRenderer* torso = Mesh(*model, "Torso", PrimitiveType::Capsule, {0.95f, 0.55f, 0.25f, 1},
                             {0, 0.84f, 0}, {1.1f, 0.8f, 1.0f});
  Mesh(*model, "Head", PrimitiveType::Sphere, {1, 0.86f, 0.72f, 1}, {0, 1.9f, 0},
       {0.84f, 0.84f, 0.84f});
  Mesh(*model, "EyeL", PrimitiveType::Sphere, Color::Black(), {-0.16f, 2.0f, 0.38f},
       {0.14f, 0.14f, 0.1f});
  Mesh(*model, "EyeR", PrimitiveType::Sphere, Color::Black(), {0.16f, 2.0f, 0.38f},
       {0.14f, 0.14f, 0.1f});

  BuildSkin(root, *model, torso->gameObject());

  GameObject* nick = Child(root, "Canvas", {0, 1.45f, 0});
  auto* nickLabel = nick->AddComponent<WorldLabel>();
  nickLabel->SetCharacterSize(0.25f);

  auto* states = root.AddComponent<PlayerStates_1>();

  // The seven level controllers stand side by side on every level character; the shell uses
  // the one of the scene's level. Each level adds its own here and sets the shell's slot:
  //   shell->flappySuperController  FlappySuperController  level 1 "Fly"
  //   shell->zigZagController       ZigZagController       level 2 "Turn"
  //   shell->jumpZombieController   JumpZombieController   level 3 "Jump"
  //   shell->spiderController       SpiderController       level 4 "Grab"
  //   shell->reboundController      ReboundController      level 5 "Leap"
  //   shell->betController          BetController          level 6 "Run"
  //   shell->islandController       IslandController       level 7 "Dash"
  // A slot left empty takes the object's component of that class at set-up; a level without
  // its controller still plays: the character stands, gates score and traps kill.
  auto* shell = root.AddComponent<PlayerController_1>();
  shell->playerStates_1 = states;
  shell->nickText = nickLabel;

  auto* source = root.AddComponent<AudioSource>();
  root.AddComponent<SoundControl_1>()->audsourse = source;
}

}  // namespace

void RegisterLevelCharacterTemplate(App& app) {
  app.templates().Register(kLevelCharacterTemplate, BuildLevelCharacter);
}

}  // namespace romp::game
