/*
 * Opens and closes a gate by who stands near its centre: AddPers collects the characters, Check
 * turns their distances into the "down" state on a timer, and Update moves the door each frame
 * towards the height for that state.
 */
#include "game/frontend/menustage/GateInside_Menu.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "present/anim/Animator.h"

namespace romp::game {

int GateInside_Menu::DownFor(bool mineNear, bool othersNear) {
  if (mineNear) return 2;
  return othersNear ? 1 : 0;
}

void GateInside_Menu::AddPers(GameObject* p, bool mine) {
  if (!p) return;
  for (const auto& known : personages)
    if (known.Get() == p) return;  // registered once, however often it is enabled
  personages.emplace_back(p);
  if (mine) myId = p->instanceId();
}

void GateInside_Menu::Start() {
  t = app().random().Range(0.3f, 0.4f);
  if (backgroundGrey) center = backgroundGrey->transform().position();
  // The closed height must be read before the door moves, as both targets are measured from it.
  if (doorAnim) doorRest_ = doorAnim->transform().localPosition().y;
}

int GateInside_Menu::Check() {
  // Gone characters are dropped first, so the loop below can use each pointer without a null
  // check.
  std::erase_if(personages, [](const ObjectRef<GameObject>& p) { return !p.Get(); });
  bool mineNear = false, othersNear = false;
  for (const auto& ref : personages) {
    GameObject* p = ref.Get();
    if (Vector3::Distance(p->transform().position(), center) > kNearDistance) continue;
    if (myId != 0 && p->instanceId() == myId)
      mineNear = true;
    else
      othersNear = true;
  }
  down_ = DownFor(mineNear, othersNear);
  if (doorAnim) doorAnim->SetInteger("down", down_);
  return down_;
}

void GateInside_Menu::Update() {
  const float dt = app().time().deltaTime();
  timer1 -= dt;
  if (timer1 <= 0) {
    timer1 = t;
    Check();
  }
  // The door sinks into the floor while open.
  if (Animator* door = doorAnim.Get()) {
    Vector3 p = door->transform().localPosition();
    // With a rest height of 1.25 the open target is -0.95, reached at 4 units per second in 0.55
    // s.
    float target = doorRest_ - (down_ != 0 ? kDoorDrop : 0);
    p.y = Mathf::MoveTowards(p.y, target, kDoorSpeed * dt);
    door->transform().SetLocalPosition(p);
  }
}

}  // namespace romp::game
