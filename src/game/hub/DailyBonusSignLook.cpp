/*
 * Repaints the sign's label each frame from its animator; "off" is tested first, so a sign with
 * both bools set is grey.
 */
#include "game/hub/DailyBonusSignLook.h"

#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

void DailyBonusSignLook::Update() {
  auto* animator = GetComponent<Animator>();
  auto* label = GetComponent<WorldLabel>();
  if (!animator || !label) return;
  if (animator->GetBool("off"))
    label->SetColor({0.6f, 0.6f, 0.6f, 1});
  else if (animator->GetBool("go"))
    label->SetColor({1, 0.85f, 0.2f, 1});
  else
    label->SetColor({1, 1, 1, 1});
}

}  // namespace romp::game
