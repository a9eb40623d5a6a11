/*
 * Looks up the animator once in Awake, then pushes both fields into it each frame; without an
 * animator, Update does nothing.
 */
#include "game/hub/ForAnimCharactersScreept.h"

#include "engine/App.h"
#include "present/anim/Animator.h"

namespace romp::game {

void ForAnimCharactersScreept::Awake() {
  if (GameObject* model = gameObject().GetChild(0)) ani = model->GetComponent<Animator>();
}

void ForAnimCharactersScreept::Update() {
  if (!ani) return;
  ani->SetBool("Jump", jump);
  ani->SetFloat("speedx", speed);
}

}  // namespace romp::game
