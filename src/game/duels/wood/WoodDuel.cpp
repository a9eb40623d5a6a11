/*
 * Assembles the wood duel under the block it is given: it registers the tree block templates, lays
 * out the scenery, creates the WoodSpawn and fills in its references. The trees themselves are not
 * built here; WoodSpawn instantiates them from the template names in woodShablon. The feet and
 * woodcutters are added in slot order, and slot 0 gets the extra wiring of the local player.
 */
#include "game/duels/wood/WoodDuel.h"

#include "engine/App.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/wood/WoodEndGameTrigger.h"
#include "game/duels/wood/WoodPieces.h"
#include "game/duels/wood/WoodSpawn.h"
#include "game/hub/HubCharacterModel.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

constexpr Color kGround{0.42f, 0.66f, 0.3f, 1};
constexpr Color kHill{0.3f, 0.52f, 0.28f, 1};
constexpr Color kFarTrunk{0.4f, 0.27f, 0.15f, 1};
constexpr Color kFarCrown{0.2f, 0.45f, 0.22f, 1};
// The local tree stands where the camera's two views (from either chopping side) meet; the
// others stand beside it, nearest first.
constexpr float kFootX[] = {-0.691f, 2.2f, -3.58f, 5.09f};
constexpr float kFootZ = 0.6f;

void BuildClearing(App& app, GameObject* root) {
  // The slab is 0.1 thick and centred at -0.05, so its upper face lies at y 0, where the feet and
  // woodcutters are placed.
  SceneKit::Block(app, root, "Ground", {0.8f, -0.05f, 8}, {40, 0.1f, 30}, kGround, false);
  for (float x : {-14.0f, 2.0f, 16.0f})
    SceneKit::Prop(app, root, "Hill", PrimitiveType::Sphere, {x, -2, 22}, {18, 10, 8}, kHill);
  for (float x : {-9.0f, -6.5f, 8.5f, 11.0f, 13.5f}) {
    SceneKit::Prop(app, root, "FarTrunk", PrimitiveType::Cylinder, {x, 1.5f, 9}, {0.4f, 1.5f, 0.4f},
                   kFarTrunk);
    SceneKit::Prop(app, root, "FarCrown", PrimitiveType::Sphere, {x, 3.6f, 9}, {2.2f, 2.6f, 2.2f},
                   kFarCrown);
  }
}

void PlaceWoodcutters(App& app, GameObject* root, WoodSpawn& spawn) {
  // One foot and one woodcutter are added per pass, so the same index in woodBase and pers means
  // the same slot; WoodSpawn relies on that.
  for (size_t i = 0; i < std::size(kFootX); ++i) {
    GameObject* foot = WoodPieces::BuildFoot(app, root, {kFootX[i], 0, kFootZ});
    spawn.woodBase.emplace_back(foot);
    // Starts on the left chopping spot: for slot 0 that is x -0.691 - 0.709 = -1.4.
    WoodPieces::Woodcutter cutter =
        WoodPieces::BuildWoodcutter(app, root, {kFootX[i] - WoodSpawn::kSpotOffset, 0, kFootZ});
    spawn.pers.emplace_back(cutter.root);
    if (i != 0) continue;
    // Only the local woodcutter (slot 0) is hit by its branches and wears the items.
    auto* box = cutter.hitBox->AddComponent<BoxCollider>();
    box->SetSize({0.3f, 0.4f, 0.3f});
    box->SetIsTrigger(true);
    cutter.hitBox->AddComponent<WoodEndGameTrigger>()->woodSpawn = &spawn;
    spawn.woodcutterAnim = cutter.root->GetChild(WoodSpawn::kModel)->GetComponent<Animator>();
    spawn.itemsOnHead = cutter.head;
    spawn.itemsOnFace = cutter.face;
    spawn.itemsOnBack = cutter.back;
  }
}

}  // namespace

void BuildWoodDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  WoodPieces::RegisterBlocks(app);
  BuildClearing(app, parts.block);
  GameObject* spawnObject = app.CreateObject("WoodSpawn", parts.block);
  auto* spawn = spawnObject->AddComponent<WoodSpawn>();
  // The order is the pattern digit, as BuildTree uses the digit as the index: 0 trunk, 1 left
  // branch, 2 right branch.
  spawn->woodShablon = {WoodPieces::kTrunk, WoodPieces::kBranchLeft, WoodPieces::kBranchRight};
  spawn->cam = parts.camera;
  spawn->soundController2 = parts.bank;
  // Entry n must be the material of character n, because ChangeSkin uses the hero number as the
  // index.
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    spawn->materislSkins.push_back(HubCharacterModel::CharacterMaterial(n));
  PlaceWoodcutters(app, parts.block, *spawn);
}

}  // namespace romp::game
