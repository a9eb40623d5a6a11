#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "present/render/PrimitiveType.h"
#include "present/ui/UiTypes.h"

namespace romp {
class Animator;
class App;
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class MeshRenderer;
class Text;
class Toggle;
}  // namespace romp

// Small builders that scene code shares: scenery from primitives and UI widgets.
namespace romp::game::SceneKit {

// A primitive with its look and, unless `solid` is false, a box collider of its size.
GameObject* Block(App& app, GameObject* parent, std::string name, Vector3 position, Vector3 size,
                  Color color, bool solid = true);
// A primitive without a collider (decoration).
MeshRenderer* Prop(App& app, GameObject* parent, std::string name, PrimitiveType mesh,
                   Vector3 position, Vector3 scale, Color color);

// A UI object anchored at `anchor` of its parent.
GameObject* UiObject(App& app, GameObject* parent, std::string name, Vector2 anchor,
                     Vector2 position, Vector2 size);
// Stretched over its parent.
GameObject* UiCover(App& app, GameObject* parent, std::string name);
Image* UiImage(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
               Vector2 size, Color color, SpriteShape shape = SpriteShape::RoundedRect);
Text* UiText(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
             Vector2 size, std::string text, float fontSize,
             TextAnchor alignment = TextAnchor::MiddleCenter);
// The dark plate behind a panel of HUD texts, so they read over any scenery. It lets touches
// through to the game (a tap on the live table still starts the run).
inline constexpr Color kBackingColor{0.06f, 0.08f, 0.14f, 0.72f};
Image* UiBacking(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, Color color = kBackingColor);
// A button with a face and a centred caption.
Button* UiButton(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, std::string caption, Color color,
                 SpriteShape shape = SpriteShape::RoundedRect);
// A one-line entry: child 0 the placeholder, child 1 the text.
InputField* UiInputField(App& app, GameObject* parent, std::string name, Vector2 anchor,
                         Vector2 position, Vector2 size, std::string placeholder);
// An on/off switch: a box (the toggle's face) with a check mark shown while on, and a caption
// to its right inside `size`.
Toggle* UiToggle(App& app, GameObject* parent, std::string name, Vector2 anchor, Vector2 position,
                 Vector2 size, std::string caption, bool on);
// A drop-down list of `options` with its chosen option shown on its face (child "Label").
Dropdown* UiDropdown(App& app, GameObject* parent, std::string name, Vector2 anchor,
                     Vector2 position, Vector2 size, std::vector<std::string> options);
// An animator on `o` with one trigger parameter and an idle state: what a popup's "go" fires.
Animator* TriggerAnimator(GameObject& o, const char* trigger);
// Moves a widget so that its pivot sits under a screen point (a touch stick's ring following
// the finger); nothing happens without a parent rectangle or when the point misses it.
void PlaceAtScreenPoint(Image& widget, Vector2 screenPoint);
// An animator on `o` with bool parameters, all false, and an idle state: what buttons and
// models whose looks follow a few flags carry (the shop's "go", "buy" and "stop").
Animator* BoolsAnimator(GameObject& o, std::initializer_list<const char*> bools);

}  // namespace romp::game::SceneKit

namespace romp::game {

// Shows its target while a bool of an animator is set: panels and indicators that an animator's
// "go" or "OpnButtons" opens and closes.
class AnimatorBoolShows : public Component {
 public:
  ObjectRef<Animator> animator;
  std::string parameter;
  ObjectRef<GameObject> target;

  void Update() override;
};

}  // namespace romp::game
