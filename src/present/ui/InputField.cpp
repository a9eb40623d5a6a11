/*
 * Edits a line of text while focused and shows it through child objects. Each Update takes the
 * typed text, then Backspace, then the ending keys, and edits go through SetText, which filters
 * the text, refreshes the display and notifies on a change. Activating and deactivating keep the
 * field's own flag and the UiSystem's focus in step.
 */
#include "present/ui/InputField.h"

#include "engine/App.h"
#include "present/ui/TypedText.h"
#include "present/ui/UiSystem.h"

namespace romp {

namespace {

// Drops the last code point of UTF-8 text.
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes look like 10xxxxxx, so popping goes on until the lead byte is gone: for
    // C3 A9 both bytes go.
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

Graphic* InputField::placeholder() const {
  if (gameObject().childCount() == 0) return nullptr;
  return gameObject().GetChild(0)->GetComponent<Graphic>();
}

Text* InputField::textComponent() const {
  // Starts at 1 because child 0 is the placeholder, which may itself be a Text.
  for (size_t i = 1; i < gameObject().childCount(); ++i)
    if (auto* t = gameObject().GetChild(i)->GetComponent<Text>()) return t;
  return nullptr;
}

std::string InputField::Limited(std::string text) const {
  // Typed or pasted text may be broken UTF-8: keep only whole code points.
  std::u32string cps = RichText::DecodeUtf8(text);
  std::string out;
  int count = 0;
  for (char32_t cp : cps) {
    // Control characters such as newline and tab are dropped along with the replacement character,
    // and none of them counts towards the limit.
    if (cp == U'\uFFFD' || cp < 0x20) continue;
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two-byte form: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    ++count;
  }
  return out;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
  // Compared after filtering, so typing into a full field changes nothing and fires nothing.
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  Show();
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable()) return;
  focused_ = true;
  app().Get<TypedText>().Take();  // text typed before the focus is not for this field
  app().Get<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so coming back in through OnFocusLost stops at the check above
  // and onEndEdit fires once.
  focused_ = false;
  if (UiSystem* ui = app().Find<UiSystem>()) ui->ClearFocus(this);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  Input& in = app().input();
  std::string typed = app().Get<TypedText>().Take();
  if (!typed.empty()) SetText(text_ + typed);
  if (in.GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Edits a copy, since SetText must still find the old text in text_ to see a change.
    std::string t = text_;
    PopCodePoint(t);
    SetText(t);
  }
  // Comes last, so text typed in the same frame is part of what onEndEdit reports.
  if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Show();
}

void InputField::Show() {
  if (Graphic* p = placeholder()) p->SetEnabled(text_.empty());
  // The bar marking the caret is only in the shown text, never in text_.
  if (Text* t = textComponent()) t->SetText(focused_ ? text_ + "|" : text_);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace romp
