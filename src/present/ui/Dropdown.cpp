#include "present/ui/Dropdown.h"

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

void Dropdown::Show() {
  if (expanded_ || options_.empty()) return;
  expanded_ = true;
  app().Get<UiSystem>().SetOpenDropdown(this);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  if (UiSystem* ui = app().Find<UiSystem>()) ui->SetOpenDropdown(nullptr);
}

void Dropdown::OptionCorners(int index, Vector2 out[4]) const {
  Vector2 c[4];
  if (auto* rt = GetComponent<RectTransform>()) rt->GetScreenCorners(c);
  Vector2 down{c[0].x - c[1].x, c[0].y - c[1].y};  // one row's height, downwards
  float k0 = static_cast<float>(index), k1 = static_cast<float>(index + 1);
  out[0] = {c[0].x + down.x * k1, c[0].y + down.y * k1};
  out[1] = {c[0].x + down.x * k0, c[0].y + down.y * k0};
  out[2] = {c[3].x + down.x * k0, c[3].y + down.y * k0};
  out[3] = {c[3].x + down.x * k1, c[3].y + down.y * k1};
}

int Dropdown::OptionAt(Vector2 p) const {
  if (!expanded_) return -2;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    Vector2 c[4];
    OptionCorners(i, c);
    // Inside the (possibly rotated) row: the point is on the inner side of all four edges.
    bool inside = true;
    for (int e = 0; e < 4 && inside; ++e) {
      Vector2 a = c[e], b = c[(e + 1) % 4];
      float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cross > 0) inside = false;  // corners run clockwise on screen
    }
    if (inside) return i;
  }
  return -2;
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
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    UiDrawCommand row;
    row.kind = UiDrawKind::Shape;
    row.object = &gameObject();
    row.objectName = gameObject().name() + "/Item " + std::to_string(i);
    OptionCorners(i, row.corners);
    row.color = i == value_ ? Color{0.85f, 0.9f, 1, 1} : Color::White();
    UiDrawCommand label = row;
    label.kind = UiDrawKind::Text;
    label.text = options_[static_cast<size_t>(i)];
    Text* caption = caption_.Get();
    float size = (caption ? caption->fontSize() : 14) * scale;
    Color color = caption ? caption->color() : Color::Black();
    label.runs = {TextRun{label.text, size, color}};
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleLeft;
    list.commands.push_back(std::move(row));
    list.commands.push_back(std::move(label));
  }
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
