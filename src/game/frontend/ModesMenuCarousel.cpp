// The character carousel of the mode menu (page 3): a horizontal drag steps through the
// podiums, a release selects an owned character, and the podiums and camera follow.
#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/ProfileStore.h"
#include "engine/Transform.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/ModesCamera.h"
#include "game/frontend/ModesMenu.h"
#include "present/anim/Animator.h"
#include "present/ui/Image.h"

namespace romp::game {

namespace {

// Pointer pixels to character widths.
constexpr float kCarouselDragRate = 0.0032f;
constexpr float kSelectedZ = -0.8f;
constexpr float kNeighbourZ = -0.41f;
constexpr float kNearRate = 6;
constexpr float kFarRate = 3;
constexpr float kCameraRate = 10;

GameObject* ChildOf(Transform* t, size_t index) {
  Transform* child = t && t->childCount() > index ? t->GetChild(index) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

// The model holder of a podium (its first child) and that model's outline (its second).
Animator* ModelAnimator(Transform* podium) {
  GameObject* model = ChildOf(podium, 0);
  return model ? model->GetComponent<Animator>() : nullptr;
}

void MoveZToward(Transform* t, float z, float fraction) {
  if (!t) return;
  Vector3 p = t->localPosition();
  p.z += (z - p.z) * fraction;
  t->SetLocalPosition(p);
}

}  // namespace

void ModesMenu::UpdateCarousel() {
  const Input& input = app().input();
  const float x = input.PointerPosition().x;
  const int last = std::max(0, static_cast<int>(cubePodium.size()) - 1);
  if (input.PointerDown()) {
    oldMousePos = x;
    boughtThisPress_ = false;
  } else if (input.PointerHeld()) {
    const float step = (x - oldMousePos) * kCarouselDragRate;
    cameraDeltaPosition = step;
    floatNumberPers += step;
    // Past a whole width the selection steps under the finger and the drag starts over.
    if (floatNumberPers > 1 || floatNumberPers < -1) {
      currentNumberPers = std::clamp(currentNumberPers + (floatNumberPers > 1 ? -1 : 1), 0, last);
      floatNumberPers = 0;
      OutlineSelectedCharacter();
    }
    oldMousePos = x;
  }
  if (input.PointerUp()) {
    oldMousePos = x;
    cameraDeltaPosition = 0;
    // The purchase does not select the character; the next release on the carousel does.
    if (!boughtThisPress_)
      ReleaseCarousel(floatNumberPers > 0.5f ? -1 : (floatNumberPers < -0.5f ? 1 : 0));
    boughtThisPress_ = false;
  }
  SetAnimationCurrentPersonage();
  SelectedPersToPos();
  if (currentNumberPers < static_cast<int>(cubePodium.size())) {
    if (Transform* podium = cubePodium[static_cast<size_t>(currentNumberPers)].Get()) {
      const Vector3 target{podium->position().x - floatNumberPers, ModesCamera::kCarouselY,
                           ModesCamera::kZ};
      MoveCameraToward(target, kCameraRate);
    }
  }
}

// A key press is a drag of one whole width (the outline moves with it) and its release.
void ModesMenu::StepCarousel(int step) {
  const int last = std::max(0, static_cast<int>(cubePodium.size()) - 1);
  currentNumberPers = std::clamp(currentNumberPers + step, 0, last);
  OutlineSelectedCharacter();
  floatNumberPers = 0;
  ReleaseCarousel(0);
}

void ModesMenu::ReleaseCarousel(int step) {
  const int last = std::max(0, static_cast<int>(cubePodium.size()) - 1);
  currentNumberPers = std::clamp(currentNumberPers + step, 0, last);
  if (currentNumberPers > 0) GreyBuyButtons();
  floatNumberPers = 0;
  // A locked character can be looked at; only an owned one becomes the player's.
  if (!CheckCurrentPers()) return;
  ProfileStore& store = app().store();
  store.SetInt(ProfileKeys::kCharacterN, currentNumberPers);
  store.Flush();
  if (Component* menu = firstMenu.Get()) menu->CallOperation("ChoiceCharacter");
  OutlineSelectedCharacter();
  ShowHeroIcon();
}

bool ModesMenu::CheckCurrentPers() const {
  return OwnedCharacters::IsOwned(app(), currentNumberPers);
}

void ModesMenu::ShowHeroIcon() {
  Image* icon = iconHero.Get();
  const int stored = app().store().GetInt(ProfileKeys::kCharacterN);
  if (icon && stored >= 0 && stored < static_cast<int>(icons.size()))
    icon->SetSprite(icons[static_cast<size_t>(stored)]);
}

void ModesMenu::SetAnimationCurrentPersonage() {
  if (currentNumberPers == currentNumberPersold) return;
  currentNumberPersold = currentNumberPers;
  for (auto& podium : cubePodium)
    if (Animator* a = ModelAnimator(podium.Get())) a->SetBool("stop", true);
  for (auto& box : buyBoxes)
    if (Animator* a = box.Get() ? box.Get()->GetComponent<Animator>() : nullptr)
      a->SetBool("move", false);
  if (currentNumberPers < static_cast<int>(cubePodium.size()))
    if (Animator* a = ModelAnimator(cubePodium[static_cast<size_t>(currentNumberPers)].Get()))
      a->SetBool("stop", false);
  const int box = currentNumberPers - 1;
  if (box >= 0 && box < static_cast<int>(buyBoxes.size()) && buyBoxes[static_cast<size_t>(box)])
    if (Animator* a = buyBoxes[static_cast<size_t>(box)].Get()->GetComponent<Animator>())
      a->SetBool("move", true);
}

void ModesMenu::SelectedPersToPos() {
  const float dt = app().time().deltaTime();
  const float near = ModesCamera::ApproachFraction(dt, kNearRate);
  const float far = ModesCamera::ApproachFraction(dt, kFarRate);
  const int count = static_cast<int>(cubePodium.size());
  for (int n = 0; n < count; ++n) {
    const int distance = std::abs(n - currentNumberPers);
    const float z = distance == 0 ? kSelectedZ : (distance == 1 ? kNeighbourZ : 0);
    MoveZToward(cubePodium[static_cast<size_t>(n)].Get(), z, distance <= 1 ? near : far);
  }
  // The end podiums stand in for the missing neighbour of the first and the last character.
  const bool first = currentNumberPers == 0;
  const bool lastOne = currentNumberPers == count - 1;
  MoveZToward(podiumFirst.Get(), first ? kNeighbourZ : 0, first ? near : far);
  MoveZToward(podiumLast.Get(), lastOne ? kNeighbourZ : 0, lastOne ? near : far);
}

void ModesMenu::OutlineSelectedCharacter() {
  for (size_t n = 0; n < cubePodium.size(); ++n) {
    GameObject* model = ChildOf(cubePodium[n].Get(), 0);
    if (GameObject* outlineEffect = model ? ChildOf(&model->transform(), 1) : nullptr)
      outlineEffect->SetActive(static_cast<int>(n) == currentNumberPers);
  }
}

}  // namespace romp::game
