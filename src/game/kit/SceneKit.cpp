/*
 * Builds scenery and interface widgets in code. The scenery and widget builders create an object
 * under the given parent, add its components and hand back the part that callers go on to use. The
 * widget builders are layered: UiObject makes a placed rectangle, UiImage and UiText put a graphic
 * on one, and buttons, entries, toggles and drop-downs are composed from these and then wired to
 * their parts. AnimatorBoolShows turns an animator's bool, such as one made by BoolsAnimator, into
 * an object being shown or hidden.
 */
#include "game/kit/SceneKit.h"

#include <algorithm>

#include "engine/App.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Image.h"
#include "present/ui/InputField.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

// Polls the bool on each update, so no event is needed. With either reference empty the target
// keeps its state.
void AnimatorBoolShows::Update() {
  Animator* a = animator.Get();
  GameObject* t = target.Get();
  if (!a || !t) return;
  bool on = a->GetBool(parameter);
  if (t->activeSelf() != on) t->SetActive(on);
}

}  // namespace romp::game

namespace romp::game::SceneKit {

// The size becomes the object's local scale, which also stretches whatever is parented to the
// block: under a block of size {4, 1, 2} a child offset of 1 in x lands 4 units away.
GameObject* Block(App& app, GameObject* parent, std::string name, Vector3 position, Vector3 size,
                  Color color, bool solid) {
  GameObject* o = app.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(size);
  o->AddComponent<MeshRenderer>(PrimitiveType::Box, color);
  if (solid) o->AddComponent<BoxCollider>();
  return o;
}

MeshRenderer* Prop(App& app, GameObject* parent, std::string name, PrimitiveType mesh,
                   Vector3 position, Vector3 scale, Color color) {
  GameObject* o = app.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale(scale);
  return o->AddComponent<MeshRenderer>(mesh, color);
}

GameObject* UiObject(App& app, GameObject* parent, std::string name, Vector2 anchor,
                     Vector2 position, Vector2 size) {
  GameObject* o = app.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

GameObject* UiCover(App& app, GameObject* parent, std::string name) {
  GameObject* o = app.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

Image* UiImage(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
               Vector2 size, Color color, SpriteShape shape) {
  GameObject* o = UiObject(app, parent, std::move(name), anchor, position, size);
  auto* image = o->AddComponent<Image>();
  image->SetColor(color);
  // The name was moved into UiObject above, so the sprite takes it from the object; `name` is a
  // moved-from string by now.
  image->SetSprite({o->name(), shape, Color::White()});
  return image;
}

Text* UiText(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
             Vector2 size, std::string text, float fontSize, TextAnchor alignment) {
  GameObject* o = UiObject(app, parent, std::move(name), anchor, position, size);
  auto* label = o->AddComponent<Text>(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  return label;
}

Image* UiBacking(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, Color color) {
  Image* plate = UiImage(app, parent, std::move(name), anchor, position, size, color);
  plate->SetRaycastTarget(false);
  return plate;
}

Button* UiButton(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, std::string caption, Color color, SpriteShape shape) {
  // The image's own object becomes the button, so face and button share one rectangle and the
  // caption is their child. An empty caption creates no text child.
  Image* face = UiImage(app, parent, std::move(name), anchor, position, size, color, shape);
  auto* button = face->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  if (!caption.empty()) {
    // A caption keeps clear of the button's edge (round buttons most of all): about 0.6 em a
    // letter, within four fifths of the width.
    float letters = static_cast<float>(std::max<size_t>(caption.size(), 1));
    // The smaller of two limits wins. On a 200 by 60 button, 4 letters would allow 160 / 2.4 =
    // 66.7 by width, so the height limit of 24 holds; 12 letters allow only 160 / 7.2 = 22.2, so
    // the width decides.
    float fontSize = std::min(size.y * 0.4f, size.x * 0.8f / (0.6f * letters));
    Text* label = UiText(app, &face->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, size,
                         std::move(caption), fontSize);
    label->SetColor(Color::White());
  }
  return button;
}

InputField* UiInputField(App& app, GameObject* parent, std::string name, Vector2 anchor,
                         Vector2 position, Vector2 size, std::string placeholder) {
  Image* box = UiImage(app, parent, std::move(name), anchor, position, size, {1, 1, 1, 0.95f},
                       SpriteShape::RoundedRect);
  GameObject& o = box->gameObject();
  // Both texts are centred and 24 narrower than the box, which leaves a margin of 12 on each side:
  // a 300 wide box gives them 276.
  Vector2 inner{size.x - 24, size.y};
  Text* hint = UiText(app, &o, "Placeholder", {0.5f, 0.5f}, {0, 0}, inner, std::move(placeholder),
                      size.y * 0.45f, TextAnchor::MiddleLeft);
  hint->SetColor({0.45f, 0.45f, 0.5f, 1});
  Text* text = UiText(app, &o, "Text", {0.5f, 0.5f}, {0, 0}, inner, "", size.y * 0.45f,
                      TextAnchor::MiddleLeft);
  text->SetColor({0.1f, 0.1f, 0.15f, 1});
  auto* field = o.AddComponent<InputField>();
  field->SetTargetGraphic(box);
  return field;
}

Toggle* UiToggle(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, std::string caption, bool on) {
  GameObject* row = UiObject(app, parent, std::move(name), anchor, position, size);
  // The square box takes its side from the row's height, so the row must be wider than its height
  // plus 12, or no width is left for the caption.
  const float box = size.y;
  Image* face =
      UiImage(app, row, "Background", {0, 0.5f}, {box / 2, 0}, {box, box}, {1, 1, 1, 0.95f});
  Image* check = UiImage(app, &face->gameObject(), "Checkmark", {0.5f, 0.5f}, {0, 0},
                         {box * 0.6f, box * 0.6f}, {0.2f, 0.7f, 0.3f, 1});
  check->SetRaycastTarget(false);
  // The label is placed by its centre: in a 300 by 40 row it is 300 - 40 - 12 = 248 wide and
  // centred at 52 + 124 = 176, so it runs from 52 to the right edge at 300.
  Text* label = UiText(app, row, "Label", {0, 0.5f}, {box + 12 + (size.x - box - 12) / 2, 0},
                       {size.x - box - 12, size.y}, std::move(caption), size.y * 0.5f,
                       TextAnchor::MiddleLeft);
  label->SetColor(Color::White());
  auto* toggle = row->AddComponent<Toggle>();
  toggle->SetTargetGraphic(face);
  toggle->SetGraphic(check);
  // The starting state is set once the check mark is assigned, and without notifying, so building
  // the toggle does not count as a change by the player.
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

Dropdown* UiDropdown(App& app, GameObject* parent, std::string name, Vector2 anchor,
                     Vector2 position, Vector2 size, std::vector<std::string> options) {
  Image* face = UiImage(app, parent, std::move(name), anchor, position, size, {1, 1, 1, 0.95f});
  Text* label = UiText(app, &face->gameObject(), "Label", {0.5f, 0.5f}, {0, 0},
                       {size.x - 24, size.y}, "", size.y * 0.45f, TextAnchor::MiddleLeft);
  label->SetColor({0.1f, 0.1f, 0.15f, 1});
  auto* dropdown = face->gameObject().AddComponent<Dropdown>();
  dropdown->SetTargetGraphic(face);
  dropdown->SetCaptionText(label);
  dropdown->SetOptions(std::move(options));
  return dropdown;
}

void PlaceAtScreenPoint(Image& widget, Vector2 screenPoint) {
  RectTransform* rect = widget.rectTransform();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return;
  // The point is converted into the parent's space because the widget's local position is measured
  // there. Without a canvas the conversion gets no camera.
  Canvas* canvas = rect->rootCanvas();
  Vector2 local;
  if (RectTransform::ScreenPointToLocalPointInRectangle(
          *parent, screenPoint, canvas ? canvas->worldCamera() : nullptr, local))
    rect->SetLocalPosition({local.x, local.y, 0});
}

Animator* TriggerAnimator(GameObject& o, const char* trigger) {
  auto* a = o.AddComponent<Animator>();
  a->AddParameter(trigger, AnimatorParameterType::Trigger);
  AnimatorState idle;
  idle.name = "Idle";
  a->AddState(idle);
  return a;
}

Animator* BoolsAnimator(GameObject& o, std::initializer_list<const char*> bools) {
  auto* a = o.AddComponent<Animator>();
  // Each parameter starts at 0, which is false. The names must match the strings that later set or
  // read them, such as AnimatorBoolShows::parameter.
  for (const char* name : bools) a->AddParameter(name, AnimatorParameterType::Bool, 0.0f);
  AnimatorState idle;
  idle.name = "Idle";
  a->AddState(idle);
  return a;
}

}  // namespace romp::game::SceneKit
