/*
 * Takes the buttons' x positions once in Awake and afterwards only deals those same slots out
 * again. A click closes the row, passes the emotion to the character, then puts the chosen button
 * in slot 0.
 */
#include "game/hub/ButtonsEmotionChose.h"

#include "engine/App.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "present/anim/Animator.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

void ButtonsEmotionChose::Awake() {
  positionss.clear();
  for (const auto& button : buttonss)
    positionss.push_back(button ? button->anchoredPosition().x : 0.0f);
}

void ButtonsEmotionChose::OpenMenuAnims() {
  opn = !opn;
  if (ani) ani->SetBool("OpnButtons", opn);
}

void ButtonsEmotionChose::CloseMenuOnClick(int n) {
  opn = false;
  if (ani) ani->SetBool("OpnButtons", false);
  if (controllerPersFreeWalk) controllerPersFreeWalk->EmotionCharacter(n + 1);
  // The emotion has already been sent by now; this only guards the reordering against an index
  // outside the row or slots not yet recorded.
  if (n < 0 || static_cast<size_t>(n) >= buttonss.size() || positionss.size() < buttonss.size())
    return;
  // The chosen emotion goes first; the others follow in their own order.
  size_t slot = 0;
  auto place = [&](size_t i) {
    if (buttonss[i]) buttonss[i]->SetAnchoredPosition({positionss[slot], 0});
    ++slot;
  };
  // With four buttons and n = 2, slots 0 to 3 receive buttons 2, 0, 1, 3. The list itself keeps
  // its order, so n still means the same button next time.
  place(static_cast<size_t>(n));
  for (size_t i = 0; i < buttonss.size(); ++i)
    if (i != static_cast<size_t>(n)) place(i);
}

const OperationTable* ButtonsEmotionChose::Operations() const {
  using T = ButtonsEmotionChose;
  static const OperationTable table{
      OperationTable::Op("OpenMenuAnims", &T::OpenMenuAnims),
      OperationTable::Op("CloseMenuOnClick", &T::CloseMenuOnClick),
  };
  return &table;
}

}  // namespace romp::game
