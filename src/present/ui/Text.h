#pragma once

#include <string>

#include "present/ui/Graphic.h"

namespace romp {

// A text label. Text is UTF-8; with rich text on, <size>, <color>, <b> and <i> tags style it.
class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }
  explicit Text(std::string text) : text_(std::move(text)) { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s > 0 ? s : 1; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }

  // The styled runs this label shows (one run when rich text is off).
  std::vector<TextRun> Runs() const;
  void Populate(UiDrawList& list) const override;

 private:
  std::string text_;
  float fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wrap_ = true;
};

}  // namespace romp
