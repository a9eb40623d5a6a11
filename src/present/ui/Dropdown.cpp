#include "present/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "present/ui/RectTransform.h"
#include "present/ui/UiSystem.h"

namespace romp {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

int Dropdown::Clamp(int v) const {
  if (options_.empty() || v < 0) return 0;
  int last = static_cast<int>(options_.size()) - 1;
  return v > last ? last : v;
}

void Dropdown::SetValue(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* t) {
  caption_ = t;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = caption_.Get())
    t->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
}

namespace {

// Where the rows go for a button at `b` (screen pixels) on a screen of w × h pixels: below
// when they fit there, else above when they fit there, else on the roomier side, cut to the
// room and scrolled. Either way the list lies on screen.
Dropdown::ListPlacement PlaceList(UiRect b, size_t rows, float w, float h) {
  Dropdown::ListPlacement at;
  at.rowHeight = b.height;
  at.rowsHeight = b.height * static_cast<float>(rows);
  float width = std::min(b.width, w);
  float left = std::clamp(b.x, 0.0f, w - width);
  float roomBelow = std::clamp(b.y, 0.0f, h);
  float roomAbove = std::clamp(h - b.yMax(), 0.0f, h);
  float height = at.rowsHeight;
  float top = b.y;
  if (height > roomBelow && height <= roomAbove) {
    at.below = false;
    top = b.yMax() + height;
  } else if (height > roomBelow) {
    at.below = roomBelow >= roomAbove;
    float room = std::max(roomBelow, roomAbove);
    // A button as tall as the screen leaves no room beside it: the list covers it instead.
    height = std::min(height, room >= b.height ? room : h);
    top = at.below ? b.y : b.yMax() + height;
  }
  top = std::clamp(top, height, h);
  at.rect = {left, top - height, width, height};
  return at;
}

}  // namespace

UiRect Dropdown::ButtonRect() const {
  Vector2 c[4] = {};
  if (auto* rt = GetComponent<RectTransform>()) rt->GetScreenCorners(c);
  return UiRect::Bounding(c, 4);
}

Dropdown::ListPlacement Dropdown::Placement() const {
  const Screen& s = app().screen();
  return PlaceList(ButtonRect(), options_.size(), static_cast<float>(s.width()),
                   static_cast<float>(s.height()));
}

float Dropdown::MaxScroll() const {
  ListPlacement at = Placement();
  return std::max(0.0f, at.rowsHeight - at.rect.height);
}

void Dropdown::ScrollListBy(float pixels) {
  listScroll_ = std::clamp(listScroll_ + pixels, 0.0f, MaxScroll());
}

void Dropdown::ScrollListByRows(float rows) { ScrollListBy(rows * Placement().rowHeight); }

void Dropdown::Show() {
  if (expanded_ || options_.empty()) return;
  expanded_ = true;
  // A long list opens scrolled to the chosen row, in the middle where it can be.
  ListPlacement at = Placement();
  listScroll_ = 0;
  ScrollListBy(static_cast<float>(value_) * at.rowHeight - (at.rect.height - at.rowHeight) * 0.5f);
  app().Get<UiSystem>().SetOpenDropdown(this);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  if (UiSystem* ui = app().Find<UiSystem>()) ui->SetOpenDropdown(nullptr);
}

void Dropdown::OptionCorners(int index, Vector2 out[4]) const {
  ListPlacement at = Placement();
  float top = at.rect.yMax() + listScroll_ - static_cast<float>(index) * at.rowHeight;
  float bottom = top - at.rowHeight, left = at.rect.x, right = at.rect.xMax();
  out[0] = {left, bottom};
  out[1] = {left, top};
  out[2] = {right, top};
  out[3] = {right, bottom};
}

int Dropdown::OptionAt(Vector2 p) const {
  if (!expanded_) return -2;
  ListPlacement at = Placement();
  // Rows scrolled out of the list are not there to be hit.
  if (!at.rect.Contains(p) || at.rowHeight <= 0) return -2;
  float fromTop = at.rect.yMax() - p.y + listScroll_;
  // A point on the line between two rows belongs to the upper one.
  int i = std::max(0, static_cast<int>(std::ceil(fromTop / at.rowHeight)) - 1);
  return i < static_cast<int>(options_.size()) ? i : -1;
}

void Dropdown::PopulateList(UiDrawList& list) const {
  if (!expanded_) return;
  // Canvas units to pixels, as a Text label works it out: the rows are as wide as the
  // dropdown, so their labels scale with the canvas like the caption does.
  float scale = 1;
  if (auto* rt = GetComponent<RectTransform>()) {
    Vector2 c[4];
    rt->GetScreenCorners(c);
    float width = rt->rect().width;
    float edge = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    if (width > 0) scale = edge / width;
  }
  ListPlacement at = Placement();
  Text* caption = caption_.Get();
  float size = (caption ? caption->fontSize() : 14) * scale;
  Color color = caption ? caption->color() : Color::Black();
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    UiDrawCommand row;
    row.kind = UiDrawKind::Shape;
    row.object = &gameObject();
    row.objectName = gameObject().name() + "/Item " + std::to_string(i);
    OptionCorners(i, row.corners);
    // Rows scrolled out of the list are left out; those cut by its edge are clipped.
    if (!UiRect::Bounding(row.corners, 4).Overlaps(at.rect)) continue;
    row.clipped = true;
    row.clip = at.rect;
    row.color = i == value_ ? Color{0.85f, 0.9f, 1, 1} : Color::White();
    UiDrawCommand label = row;
    label.kind = UiDrawKind::Text;
    label.text = options_[static_cast<size_t>(i)];
    label.runs = {TextRun{label.text, size, color}};
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleLeft;
    list.commands.push_back(std::move(row));
    list.commands.push_back(std::move(label));
  }
  PopulateScrollbar(list, at);
}

void Dropdown::PopulateScrollbar(UiDrawList& list, const ListPlacement& at) const {
  float travel = at.rowsHeight - at.rect.height;
  if (travel <= 0) return;
  // A thin handle at the list's right edge: its length is the shown share of the rows.
  float width = std::max(4.0f, at.rowHeight * 0.15f);
  float length = at.rect.height * at.rect.height / at.rowsHeight;
  float top = at.rect.yMax() - (listScroll_ / travel) * (at.rect.height - length);
  float right = at.rect.xMax();
  UiDrawCommand bar;
  bar.object = &gameObject();
  bar.objectName = gameObject().name() + "/Scrollbar";
  bar.corners[0] = {right - width, top - length};
  bar.corners[1] = {right - width, top};
  bar.corners[2] = {right, top};
  bar.corners[3] = {right, top - length};
  bar.color = {0.45f, 0.45f, 0.5f, 1};
  bar.shape = SpriteShape::RoundedRect;
  bar.clipped = true;
  bar.clip = at.rect;
  list.commands.push_back(std::move(bar));
}

void Dropdown::Choose(int index) {
  Hide();
  if (interactable() && index >= 0 && index < static_cast<int>(options_.size())) SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (interactable()) Show();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace romp
