/*
 * Breaks a stone in stages: Awake collects the fragments and draws their spread, the first Update
 * swaps the mesh for them, and the Update in which `otschet` passes `razlom` hands them to
 * physics. BreakApart then disables the component.
 */
#include "game/obstacles/kamenuka_razlom.h"

#include "engine/App.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

void kamenuka_razlom::Awake() {
  for (size_t i = 0; i < kFragments && i < gameObject().childCount(); ++i)
    fragments[i] = gameObject().GetChild(i);
  rand1 = app().random().Range(-4, 4);
}

void kamenuka_razlom::ShowFragments() {
  shown_ = true;
  if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  for (const auto& f : fragments)
    if (GameObject* fragment = f.Get()) fragment->SetActive(true);
}

void kamenuka_razlom::BreakApart() {
  broken_ = true;
  if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
  // One draw spreads all four: 3 pushes fragment 0 by (-3, 0, -3) and fragment 1 by (3, 0, -3),
  // while 0 leaves only the push along z.
  const float r = static_cast<float>(rand1);
  const std::array<Vector3, kFragments> push{Vector3{-r, 0, -3}, Vector3{r, 0, -3},
                                             Vector3{-r, 0, 3}, Vector3{r, 0, 3}};
  const std::array<Vector3, kFragments> spin{Vector3{-3, 0, 3}, Vector3{3, 0, -3},
                                             Vector3{-3, 0, 3}, Vector3{3, 0, -3}};
  for (size_t i = 0; i < kFragments; ++i) {
    GameObject* fragment = fragments[i].Get();
    if (!fragment) continue;
    if (auto* body = fragment->GetComponent<Rigidbody>()) {
      // Must come before the impulses, because a kinematic body ignores forces.
      body->SetIsKinematic(false);
      body->AddForce(push[i], ForceMode::Impulse);
      body->AddTorque(spin[i], ForceMode::Impulse);
    }
    // Outside the body check, so a fragment without a Rigidbody is removed too.
    app().Destroy(fragment, kFragmentLife);
  }
  SetEnabled(false);
}

void kamenuka_razlom::Update() {
  if (broken_) return;
  if (!shown_) ShowFragments();
  otschet += app().time().deltaTime();
  if (otschet > razlom) BreakApart();
}

}  // namespace romp::game
