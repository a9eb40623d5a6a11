#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "present/ui/Selectable.h"
#include "present/ui/Text.h"

namespace romp {

// A button that opens a list of options below itself. Choosing an option sets the value and
// fires onValueChanged when it changed; code sets it with SetValue (fires on change) or
// SetValueWithoutNotify (never fires). The value is kept within the options.
class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  Text* captionText() const { return caption_.Get(); }
  void SetCaptionText(Text* t);
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // The option row under a screen point while the list is open: its index, -1 on the list's
  // edge outside any row, -2 off the list.
  int OptionAt(Vector2 screenPoint) const;
  // Row i's corners in screen pixels (lower-left, upper-left, upper-right, lower-right).
  void OptionCorners(int index, Vector2 out[4]) const;
  void PopulateList(UiDrawList& list) const;
  // The player picked row i of the open list.
  void Choose(int index);

  UiEvent<int> onValueChanged;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  int Clamp(int v) const;
  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
  ObjectRef<Text> caption_;
};

}  // namespace romp
