/*
 * Passes a duel's settings to the clock, labels and sound when its root is enabled, skipping
 * whatever the scene lacks.
 */
#include "game/duels/ParameterSetterInBlocks.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/duels/SyncScreept2.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

void ParameterSetterInBlocks::OnEnable() {
  // SyncScreept2 subtracts its seconds from this value: with 30 set and 12 gone, the timer shows
  // 18.
  if (SyncScreept2* sync = syncScreept2.Get()) sync->timeForLevel = levelTime;
  if (!textNameLevel)
    if (GameObject* o = app().scenes().Find(kNameLabel)) textNameLevel = o->GetComponent<Text>();
  if (Text* name = textNameLevel.Get()) {
    // Looked up on the label's own object, where BuildDuelLabels puts the popup animator.
    if (!animatorText) animatorText = name->gameObject().GetComponent<Animator>();
    name->SetText(nameLevel);
  }
  if (Animator* announce = animatorText.Get()) announce->SetTrigger("go");
  if (GameObject* o = app().scenes().Find(kTimeLabel))
    if (auto* time = o->GetComponent<Text>()) time->SetText(std::to_string(levelTime));
  if (InitializationObjects* registry = InitializationObjects::Find(app()))
    if (SoundController2* bank = registry->soundController2.Get()) bank->SoundPitch(1);
}

}  // namespace romp::game
