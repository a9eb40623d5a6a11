#include "game/online/StatusNotice.h"

#include "engine/App.h"
#include "present/ui/Text.h"

namespace romp::game {

void StatusNotice::Show(const std::string& message, float seconds) {
  message_ = message;
  remaining_ = seconds > 0 ? seconds : 0;
  if (Text* t = text.Get()) t->SetText(message);
  if (GameObject* p = panel.Get()) p->SetActive(true);
}

void StatusNotice::Hide() {
  message_.clear();
  remaining_ = 0;
  if (Text* t = text.Get()) t->SetText("");
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

bool StatusNotice::IsShown() const {
  const GameObject* p = panel.Get();
  return p && p->activeInHierarchy() && !message_.empty();
}

void StatusNotice::Update() {
  if (remaining_ <= 0) return;
  // Real seconds: a paused game (time scale 0) must not keep a message up for good.
  remaining_ -= app().time().unscaledDeltaTime();
  if (remaining_ <= 0) Hide();
}

}  // namespace romp::game
