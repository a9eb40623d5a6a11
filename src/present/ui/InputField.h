#pragma once

#include <string>

#include "engine/ObjectRef.h"
#include "present/ui/Selectable.h"
#include "present/ui/Text.h"

namespace romp {

// A one-line text entry. A press focuses it; typed text and Backspace edit it (each edit fires
// onValueChanged); Return, Escape or a press elsewhere ends the edit and fires onEndEdit.
// The placeholder is the first child's graphic, shown while the text is empty; the text is
// shown by the first Text among the other children.
class InputField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  // Fires onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0 means no limit; counted in code points.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Graphic* placeholder() const;
  Text* textComponent() const;

  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  void OnPointerClick(const PointerEvent& e) override;
  bool TakesFocus() const override { return true; }
  void OnFocusLost() override { DeactivateInputField(); }
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  std::string Limited(std::string text) const;
  void Show();
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace romp
