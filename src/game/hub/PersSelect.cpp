/*
 * Runs a drag-driven carousel over a row of models. Each frame ReadPointer turns pointer and key
 * input into a new `currentNumberPers`, and then the models, the icon and the camera are brought
 * in line with it, so a change shows in the same frame. The drag gathered in `floatNumberPers` is
 * shared between the input step and the camera step.
 */
#include "game/hub/PersSelect.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "present/anim/Animator.h"
#include "present/ui/Image.h"

namespace romp::game {

namespace {

// An empty list gives the range 0 to 0, so the result is 0 and std::clamp never gets an upper
// bound below its lower one. Callers must still check for an empty list before indexing.
int ClampTo(int n, int count) { return std::clamp(n, 0, std::max(0, count - 1)); }

void MoveZToward(Transform* t, float z, float fraction) {
  if (!t) return;
  Vector3 p = t->localPosition();
  p.z += (z - p.z) * fraction;
  t->SetLocalPosition(p);
}

void SetStop(Transform* t, bool stop) {
  if (t)
    if (auto* a = t->gameObject().GetComponent<Animator>()) a->SetBool("stop", stop);
}

}  // namespace

// A call moves the selection by one at most, and what lies beyond the threshold is dropped. With
// 0.9 gathered, a step of 0.3 makes 1.2: the selection goes down by one and `gathered` restarts at
// 0, not 0.2.
int PersSelect::Drag(int current, float& gathered, float step, int count) {
  gathered += step;
  if (gathered <= 1 && gathered >= -1) return current;
  const int moved = ClampTo(current + (gathered > 1 ? -1 : 1), count);
  gathered = 0;
  return moved;
}

int PersSelect::Release(int current, float gathered, int count) {
  if (gathered > 0.5f) return ClampTo(current - 1, count);
  if (gathered < -0.5f) return ClampTo(current + 1, count);
  return ClampTo(current, count);
}

void PersSelect::Update() {
  ReadPointer();
  PlaceModels();
  // A negative selection would become a huge unsigned number here, so this one comparison covers
  // both ends of the list.
  if (Image* icon = iconHero.Get(); icon && static_cast<size_t>(currentNumberPers) < icons.size())
    icon->SetSprite(icons[static_cast<size_t>(currentNumberPers)]);
  FollowWithCamera();
}

void PersSelect::ReadPointer() {
  const Input& input = app().input();
  const int count = static_cast<int>(personages.size());
  const float x = input.PointerPosition().x;
  // The press only records where the pointer is; otherwise the first held frame would measure its
  // step from the end of the previous drag.
  if (input.PointerDown()) {
    oldMousePos = x;
  } else if (input.PointerHeld()) {
    cameraDeltaPosition = (x - oldMousePos) * kDragRate;
    currentNumberPers = Drag(currentNumberPers, floatNumberPers, cameraDeltaPosition, count);
    oldMousePos = x;
  }
  if (input.PointerUp()) {
    currentNumberPers = Release(currentNumberPers, floatNumberPers, count);
    floatNumberPers = 0;
    cameraDeltaPosition = 0;
  }
  // A desktop steps with the arrow keys as well.
  if (input.GetKeyDown(KeyCode::LeftArrow))
    currentNumberPers = ClampTo(currentNumberPers - 1, count);
  if (input.GetKeyDown(KeyCode::RightArrow))
    currentNumberPers = ClampTo(currentNumberPers + 1, count);
}

void PersSelect::PlaceModels() {
  const float dt = app().time().deltaTime();
  const float far = Mathf::Clamp(dt * 3, 0.0f, 1.0f);
  const float near = Mathf::Clamp(dt * 6, 0.0f, 1.0f);
  // Every model is first drawn back to the row, and the chosen one and its neighbours are then
  // pulled forward at twice the rate in the same frame. The two pulls balance short of the target:
  // at a frame time of 0.1 s the chosen model comes to rest at z = -1.0, not at -1.2.
  for (const ObjectRef<Transform>& model : personages) {
    MoveZToward(model.Get(), 0, far);
    SetStop(model.Get(), true);
  }
  MoveZToward(podiumFirst.Get(), 0, far);
  MoveZToward(podiumLast.Get(), 0, far);
  const int count = static_cast<int>(personages.size());
  if (count == 0) return;
  const int n = ClampTo(currentNumberPers, count);
  Transform* chosen = personages[static_cast<size_t>(n)].Get();
  MoveZToward(chosen, kChosenZ, near);
  SetStop(chosen, false);
  Transform* right =
      n + 1 < count ? personages[static_cast<size_t>(n + 1)].Get() : podiumLast.Get();
  Transform* left = n > 0 ? personages[static_cast<size_t>(n - 1)].Get() : podiumFirst.Get();
  MoveZToward(right, kNeighbourZ, near);
  MoveZToward(left, kNeighbourZ, near);
}

void PersSelect::FollowWithCamera() {
  Transform* camera = camera1.Get();
  const int count = static_cast<int>(personages.size());
  if (!camera || count == 0) return;
  Transform* chosen = personages[static_cast<size_t>(ClampTo(currentNumberPers, count))].Get();
  if (!chosen) return;
  const Vector3 from = camera->position();
  // Subtracting the gathered drag moves the camera against the pointer, so the row appears to
  // follow the finger before a whole step is reached. Height and depth stay the camera's own.
  const Vector3 to{chosen->position().x - floatNumberPers, from.y, from.z};
  camera->SetPosition(
      Vector3::Lerp(from, to, Mathf::Clamp(app().time().deltaTime() * 10, 0.0f, 1.0f)));
}

}  // namespace romp::game
