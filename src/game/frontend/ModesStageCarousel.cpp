// The carousel of page 3: a podium per character with its model (child 0: the animated model,
// whose child 1 is the selection outline), the locked look (children 1 and 2), and for every
// character but the free one a buy box in front with its "500" buy button under it.
#include <string>

#include "engine/App.h"
#include "engine/ProfileStore.h"
#include "engine/math/Quaternion.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/ModesCamera.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/ModesStageParts.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "game/kit/SceneKit.h"
#include "present/anim/Animator.h"
#include "present/anim/ProceduralPose.h"
#include "present/render/Camera.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"

namespace romp::game::ModesStage {

namespace {

constexpr float kModelScale = 1.3f;
constexpr Color kPodiumColor{0.9f, 0.88f, 0.8f, 1};
constexpr Color kLockedColor{0.12f, 0.12f, 0.16f, 1};
constexpr Color kOutlineColor{1, 0.85f, 0.2f, 1};
constexpr Color kBoxColor{0.95f, 0.7f, 0.15f, 1};
constexpr Color kBuyButtonColor{0.2f, 0.62f, 0.3f, 1};
// The buy button hangs under its box, a hundred canvas units to the metre.
constexpr float kUnitsPerMetre = 100;
constexpr float kButtonsY = -0.68f;
constexpr float kButtonsZ = -0.55f;
constexpr Vector2 kButtonSize{96, 44};

Animator* BoolAnimator(GameObject& o, std::initializer_list<const char*> bools, bool initial) {
  auto* animator = o.AddComponent<Animator>();
  for (const char* name : bools)
    animator->AddParameter(name, AnimatorParameterType::Bool, initial ? 1.0f : 0.0f);
  AnimatorState idle;
  idle.name = "Idle";
  animator->AddState(idle);
  return animator;
}

// Child 0 of a podium: the character's figure in its material, held still by "stop" until it
// is the one under the centre, and its outline ring (child 1, off until selected).
void BuildModel(GameObject& podium, int n) {
  GameObject* model = parts::Child(podium, "Model", {0, 0.3f, 0});
  model->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // toward the camera
  model->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  BoolAnimator(*model, {"stop"}, true);
  GameObject* body = parts::Child(*model, "Body");
  model->AddComponent<ProceduralPose>()->SetTarget(&body->transform());
  // Every character wears the player's own items, so the choice shows how it will look.
  const ProfileStore& store = podium.app().store();
  CharacterFigure::Build(*body, n)->ApplyItems(store.GetInt(ProfileKeys::kHeroHeadItem),
                                               store.GetInt(ProfileKeys::kHeroFaceItem),
                                               store.GetInt(ProfileKeys::kHeroBackItem));
  MeshRenderer* ring = parts::Mesh(*model, "Outline", PrimitiveType::Cylinder, kOutlineColor,
                                   {0, -0.01f, 0}, {1.05f, 0.03f, 1.05f});
  ring->SetOutline(true);
  ring->SetCastShadows(false);
  ring->gameObject().SetActive(false);
  model->SetActive(n == 0);
}

// Children 1 and 2: a dark figure and a padlock, until the character is bought.
void BuildLockedLook(GameObject& podium, int n) {
  GameObject* shadow = parts::Child(podium, "Locked", {0, 0.3f, 0});
  shadow->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  // The character's own shape, all in one dark colour.
  CharacterFigure::Build(*shadow, n);
  for (MeshRenderer* part : shadow->GetComponentsInChildren<MeshRenderer>(true)) {
    part->SetMaterial(Material{});
    part->SetColor(kLockedColor);
  }
  GameObject* lock = parts::Child(podium, "Padlock", {0, 1.2f, -0.45f});
  parts::Mesh(*lock, "Shackle", PrimitiveType::Cylinder, {0.75f, 0.75f, 0.8f, 1}, {0, 0.16f, 0},
              {0.18f, 0.06f, 0.18f});
  parts::Mesh(*lock, "Case", PrimitiveType::Box, {0.95f, 0.75f, 0.2f, 1}, {0, 0, 0},
              {0.3f, 0.26f, 0.1f});
  shadow->SetActive(n != 0);
  lock->SetActive(n != 0);
}

GameObject* BuildPodium(App& app, GameObject* parent, const std::string& name, float x) {
  GameObject* podium = app.CreateObject(name, parent);
  podium->transform().SetLocalPosition({x, 0, 0});
  return podium;
}

void PodiumBase(GameObject& podium) {
  parts::Mesh(podium, "Base", PrimitiveType::Cylinder, kPodiumColor, {0, 0.15f, 0},
              {1.1f, 0.15f, 1.1f});
}

// The box in front of character n's podium: "move" wobbles it while its character is
// selected, "open" squashes it open once bought.
GameObject* BuildBuyBox(App& app, GameObject* parent, int n) {
  GameObject* box = app.CreateObject("BuyBox" + std::to_string(n), parent);
  box->transform().SetLocalPosition({ModesCamera::PodiumX(n), 0.18f, -1.35f});
  BoolAnimator(*box, {"move", "open"}, false);
  GameObject* look = parts::Child(*box, "Look");
  box->AddComponent<ProceduralPose>()->SetTarget(&look->transform());
  parts::Mesh(*look, "Chest", PrimitiveType::Box, kBoxColor, {0, 0, 0}, {0.55f, 0.35f, 0.4f});
  parts::Mesh(*look, "Lid", PrimitiveType::Box, {0.8f, 0.45f, 0.1f, 1}, {0, 0.21f, 0},
              {0.6f, 0.08f, 0.45f});
  return box;
}

// The box's buy button stands on a small canvas of the box's own, so it goes when the box does.
Button* BuildBuyButton(App& app, GameObject& box, ModesMenu& menu, Camera* camera, int index) {
  GameObject* o = parts::Child(box, "BuyCanvas", {0, kButtonsY, kButtonsZ});
  o->transform().SetLocalScale(Vector3::One() * (1 / kUnitsPerMetre));
  o->AddComponent<RectTransform>()->SetSizeDelta(kButtonSize);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
  canvas->SetWorldCamera(camera);
  canvas->SetSortingOrder(-1);  // the screen's panels take the pointer first
  Button* button =
      SceneKit::UiButton(app, o, "BuyButton" + std::to_string(index), {0.5f, 0.5f}, {0, 0},
                         kButtonSize, std::to_string(ModesMenu::kCharacterPrice), kBuyButtonColor);
  button->onPointerDown.Bind(&menu, "ButtonDown1");
  button->onDrag.Bind(&menu, "ButtonDrag1");
  button->onClick.Bind(&menu, "BuyCharaccter", index);
  return button;
}

}  // namespace

void BuildCarousel(App& app, GameObject* stage, ModesMenu& menu) {
  GameObject* carousel = app.CreateObject("Carousel", stage);
  Camera* camera = menu.camera1.Get()->gameObject().GetComponent<Camera>();
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n) {
    GameObject* podium =
        BuildPodium(app, carousel, "Podium" + std::to_string(n), ModesCamera::PodiumX(n));
    BuildModel(*podium, n);
    BuildLockedLook(*podium, n);
    PodiumBase(*podium);
    menu.cubePodium.emplace_back(&podium->transform());
    menu.icons.push_back(
        {"Hero" + std::to_string(n), SpriteShape::Circle, HubCharacterModel::CharacterColor(n)});
    if (n == 0) continue;
    GameObject* box = BuildBuyBox(app, carousel, n);
    menu.buyBoxes.emplace_back(box);
    menu.buyButtons.emplace_back(BuildBuyButton(app, *box, menu, camera, n - 1));
  }
  GameObject* first = BuildPodium(app, carousel, "PodiumFirst", ModesCamera::PodiumX(-1));
  PodiumBase(*first);
  menu.podiumFirst = &first->transform();
  GameObject* last = BuildPodium(app, carousel, "PodiumLast",
                                 ModesCamera::PodiumX(HubCharacterModel::kCharacterCount));
  PodiumBase(*last);
  menu.podiumLast = &last->transform();
}

}  // namespace romp::game::ModesStage
