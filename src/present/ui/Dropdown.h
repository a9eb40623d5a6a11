#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "present/ui/Selectable.h"
#include "present/ui/Text.h"

namespace romp {

// A button that opens a list of options, one row as tall as the button per option. The list
// opens below the button, above it when only that side has room, and always lies on screen:
// a list longer than the room scrolls (drag it or turn the wheel over it). Choosing an option
// sets the value and fires onValueChanged when it changed; code sets it with SetValue (fires
// on change) or SetValueWithoutNotify (never fires). The value is kept within the options.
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

  // Where the open list sits, in screen pixels.
  struct ListPlacement {
    UiRect rect;           // the part of the list on screen
    float rowHeight = 0;   // the button's height
    float rowsHeight = 0;  // all rows together; more than the rect's height when it scrolls
    bool below = true;     // opens under the button
  };
  ListPlacement Placement() const;
  // How far the rows are scrolled up, in pixels: 0 shows the first row at the top.
  float listScroll() const { return listScroll_; }
  void ScrollListBy(float pixels);
  void ScrollListByRows(float rows);
  // The option row under a screen point while the list is open: its index, -1 on the list's
  // edge outside any row, -2 off the list.
  int OptionAt(Vector2 screenPoint) const;
  // Row i's corners in screen pixels (lower-left, upper-left, upper-right, lower-right), where
  // it sits with the list's scroll (it may be outside the list's rectangle).
  void OptionCorners(int index, Vector2 out[4]) const;
  void PopulateList(UiDrawList& list) const;
  // The player picked row i of the open list.
  void Choose(int index);

  UiEvent<int> onValueChanged;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  int Clamp(int v) const;
  UiRect ButtonRect() const;
  float MaxScroll() const;
  void PopulateScrollbar(UiDrawList& list, const ListPlacement& at) const;
  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
  float listScroll_ = 0;
  ObjectRef<Text> caption_;
};

}  // namespace romp
