/*
 * Makes the tree blocks, tree feet and woodcutters from coloured primitives. RegisterBlocks stores
 * templates that BuildBlock fills in when they are instantiated, while BuildFoot and
 * BuildWoodcutter create their objects at once and return them. The order in which children are
 * created is a contract, since WoodSpawn finds the log, chips, spots, model and body by child
 * index; a new child belongs after the existing ones. Parts that appear later in the duel are
 * created hidden and switched on by WoodSpawn.
 */
#include "game/duels/wood/WoodPieces.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/hub/ModelParts.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"

namespace romp::game::WoodPieces {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kBark{0.45f, 0.29f, 0.16f, 1};
constexpr Color kBranch{0.38f, 0.24f, 0.12f, 1};
constexpr Color kLeaves{0.24f, 0.6f, 0.22f, 1};
constexpr Color kChips{0.93f, 0.78f, 0.52f, 1};
constexpr Color kKnot{0.25f, 0.15f, 0.08f, 1};
constexpr Color kMoss{0.35f, 0.55f, 0.2f, 1};
constexpr Color kStone{0.55f, 0.55f, 0.58f, 1};
constexpr Color kGrey{0.6f, 0.6f, 0.62f, 1};
constexpr Color kSteel{0.78f, 0.8f, 0.85f, 1};

// Returns the object it was given, so a creation call can be wrapped in it directly.
GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// A heap of chips around the chopped log, on the ground side (-y of the lying block).
void BuildChips(GameObject& block, const char* name, float spread) {
  // The spread sets how far the outer two chips lie from the middle: 0.35 puts them 0.7 apart, 0.5
  // puts them 1.0 apart.
  GameObject* chips = Hidden(Child(block, name));
  const Vector3 at[] = {{-spread, -0.35f, -0.12f}, {spread, -0.3f, -0.14f}, {0, -0.45f, -0.16f}};
  for (const Vector3& p : at)
    Mesh(*chips, "Chip", PrimitiveType::Box, kChips, p, {0.16f, 0.1f, 0.05f});
}

// `side` -1 left, 1 right, 0 none (plain trunk).
void BuildBlock(GameObject& block, float side) {
  // Created first so that it is child 0. The branch, leaves and end trigger hang under it, so
  // WoodSpawn::Chips removes them all by switching off this one object.
  GameObject* log = Child(block, "Log");
  Mesh(*log, "Bark", PrimitiveType::Cylinder, kBark, {}, {0.9f, 0.2f, 0.9f})
      ->transform()
      .SetLocalEulerAngles({90, 0, 0});
  // The side is both a switch and a sign: -1 mirrors the x offsets, putting the branch at -0.8 and
  // the trigger at -0.75. A plain trunk gets no trigger, so it cannot knock anyone out.
  if (side != 0) {
    Mesh(*log, "Branch", PrimitiveType::Box, kBranch, {side * 0.8f, 0, 0}, {0.7f, 0.14f, 0.14f});
    Mesh(*log, "Leaves", PrimitiveType::Sphere, kLeaves, {side * 1.18f, 0, 0.08f},
         {0.4f, 0.35f, 0.35f});
    GameObject* end = Child(*log, "End", {side * 0.75f, 0, 0});
    end->SetTag(Tags::kEnd);
    auto* box = end->AddComponent<BoxCollider>();
    // Across x the trigger reaches from 0.45 to 1.05 off the trunk's axis. A woodcutter stands
    // 0.709 off it with a hit box 0.3 wide, 0.559 to 0.859, so a branch coming down on that side
    // meets the box and one on the other side does not.
    box->SetSize({0.6f, 0.3f, 0.2f});
    box->SetIsTrigger(true);
  }
  BuildChips(block, "Chips", 0.35f);
  BuildChips(block, "Chips2", 0.5f);
  // The knot and the moss come after the log and two chip heaps, as children 3 and 4. BuildTree
  // shows one of them on some plain blocks.
  Hidden(
      &Mesh(block, "Knot", PrimitiveType::Sphere, kKnot, {-0.44f, -0.1f, 0}, {0.12f, 0.12f, 0.12f})
           ->gameObject());
  Hidden(
      &Mesh(block, "Moss", PrimitiveType::Box, kMoss, {0.42f, -0.12f, -0.05f}, {0.08f, 0.3f, 0.2f})
           ->gameObject());
}

// The builder is a plain function pointer, so a lambda passed here must not capture anything.
void RegisterOnce(App& app, const char* name, void (*build)(GameObject&)) {
  if (!app.templates().Has(name)) app.templates().Register(name, build);
}

void BuildItems(GameObject& model, Woodcutter& cutter) {
  // Creates one worn item, hidden. Its place in the list is its item number minus one, as
  // PutOnItems reads it: head item 2 is the Cap. Reordering a list would change what players wear.
  auto item = [](GameObject& slot, const char* name, PrimitiveType type, Color color, Vector3 at,
                 Vector3 scale) {
    return ObjectRef<GameObject>(Hidden(&Mesh(slot, name, type, color, at, scale)->gameObject()));
  };
  GameObject* head = Child(model, "HeadItems");
  cutter.head = {item(*head, "Hat", PrimitiveType::Cylinder, {0.2f, 0.2f, 0.25f, 1}, {0, 1.22f, 0},
                      {0.34f, 0.1f, 0.34f}),
                 item(*head, "Cap", PrimitiveType::Sphere, {0.9f, 0.2f, 0.2f, 1}, {0, 1.12f, 0.03f},
                      {0.4f, 0.2f, 0.42f}),
                 item(*head, "Crown", PrimitiveType::Box, {1, 0.84f, 0.2f, 1}, {0, 1.2f, 0},
                      {0.28f, 0.12f, 0.28f})};
  GameObject* face = Child(model, "FaceItems");
  cutter.face = {item(*face, "Glasses", PrimitiveType::Box, Color::Black(), {0, 1.0f, 0.21f},
                      {0.3f, 0.07f, 0.03f}),
                 item(*face, "Mask", PrimitiveType::Box, {0.95f, 0.95f, 0.95f, 1}, {0, 0.9f, 0.2f},
                      {0.28f, 0.12f, 0.03f})};
  GameObject* back = Child(model, "BackItems");
  cutter.back = {item(*back, "Backpack", PrimitiveType::Box, {0.45f, 0.3f, 0.15f, 1},
                      {0, 0.5f, -0.3f}, {0.35f, 0.4f, 0.15f}),
                 item(*back, "Wings", PrimitiveType::Box, {0.95f, 0.95f, 1, 0.9f}, {0, 0.6f, -0.3f},
                      {0.8f, 0.3f, 0.04f})};
}

}  // namespace

void RegisterBlocks(App& app) {
  RegisterOnce(app, kTrunk, [](GameObject& b) { BuildBlock(b, 0); });
  RegisterOnce(app, kBranchLeft, [](GameObject& b) { BuildBlock(b, -1); });
  RegisterOnce(app, kBranchRight, [](GameObject& b) { BuildBlock(b, 1); });
}

GameObject* BuildFoot(App& app, GameObject* parent, Vector3 at) {
  GameObject* foot = app.CreateObject("WoodBase", parent);
  foot->transform().SetPosition(at);
  Mesh(*foot, "Stump", PrimitiveType::Cylinder, kBark, {0, 0.1f, 0}, {1.05f, 0.1f, 1.05f});
  Mesh(*foot, "RootL", PrimitiveType::Box, kBark, {-0.5f, 0.04f, 0.1f}, {0.4f, 0.08f, 0.16f});
  Mesh(*foot, "RootR", PrimitiveType::Box, kBark, {0.48f, 0.04f, -0.12f}, {0.36f, 0.08f, 0.16f});
  Mesh(*foot, "Grass", PrimitiveType::Cylinder, kMoss, {0, 0.005f, 0}, {2.2f, 0.005f, 1.6f});
  Mesh(*foot, "Stone", PrimitiveType::Sphere, kStone, {0.3f, 0.03f, -0.6f}, {0.2f, 0.1f, 0.16f});
  // Five meshes come before the spots, which makes them children 5 and 6. Their offset has to
  // equal WoodSpawn::kSpotOffset: the local woodcutter is moved to these objects, the others by
  // that constant.
  Child(*foot, "LeftSpot", {-0.709f, 0, 0});
  Child(*foot, "RightSpot", {0.709f, 0, 0});
  return foot;
}

Woodcutter BuildWoodcutter(App& app, GameObject* parent, Vector3 at) {
  Woodcutter cutter;
  GameObject* root = app.CreateObject("Woodcutter", parent);
  root->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 90, 0));
  cutter.root = root;
  // Stands in for the model after a knock-out, when EndGame1 hides the one and shows the other.
  // The shadow is under the root, so it stays in both cases.
  GameObject* out = Hidden(Child(*root, "KnockedOut"));
  Mesh(*out, "Body", PrimitiveType::Capsule, kGrey, {0, 0.15f, 0}, {0.4f, 0.35f, 0.35f})
      ->transform()
      .SetLocalEulerAngles({90, 0, 0});
  Mesh(*out, "Head", PrimitiveType::Sphere, kGrey, {0, 0.15f, 0.5f}, {0.3f, 0.3f, 0.3f});
  Mesh(*root, "Shadow", PrimitiveType::Cylinder, {0.1f, 0.12f, 0.08f, 1}, {0, 0.012f, 0},
       {0.6f, 0.005f, 0.6f});
  // A bare object at this point; PlaceWoodcutters gives it a collider for slot 0. Being under the
  // root, it moves along when the woodcutter changes sides.
  cutter.hitBox = Child(*root, "HitBox", {0, 0.4f, 0});
  GameObject* model = Child(*root, "Model");
  auto* animator = model->AddComponent<Animator>();
  // The name must match the string WoodSpawn passes to SetTrigger.
  animator->AddParameter("chop", AnimatorParameterType::Trigger);
  // The axe has to come before the figure: it takes child 0 and leaves the body at child 1, where
  // ChangeSkin looks for the mesh.
  GameObject* axe = Child(*model, "Axe", {0.28f, 0.45f, 0.2f});
  Mesh(*axe, "Handle", PrimitiveType::Box, kBranch, {0, 0, 0.12f}, {0.05f, 0.05f, 0.4f});
  Mesh(*axe, "Blade", PrimitiveType::Box, kSteel, {0, 0.06f, 0.3f}, {0.03f, 0.16f, 0.1f});
  parts::Figure(*model, Color::White());  // child 1: the body, dressed by the skin
  BuildItems(*model, cutter);
  return cutter;
}

}  // namespace romp::game::WoodPieces
