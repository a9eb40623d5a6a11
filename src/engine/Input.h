#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace romp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Something pointing at the screen: a touch, or the mouse while its left button is held. Game
// code that hit-tests the screen reads these, so a desktop mouse presses what a finger would,
// without the mouse being fed in as a touch (the UI already takes mouse clicks on its own).
struct ScreenPointer {
  int id = 0;  // the touch's finger id, or Input::kMousePointerId
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : uint16_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// The input state of one app for the current frame. A backend (window events) or a script
// (tests, bots) feeds raw state between frames; BeginFrame turns it into this frame's
// touches, edges and axes. The primary pointer is the first touch, else the left mouse button.
class Input {
 public:
  // The id the mouse has among the screen pointers (finger ids are never negative).
  static constexpr int kMousePointerId = -1;

  // ---- queries ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(int button) const { return Button(button).held; }
  bool GetMouseButtonDown(int button) const { return Button(button).down; }
  bool GetMouseButtonUp(int button) const { return Button(button).up; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return scroll_; }

  bool GetKey(KeyCode key) const { return Key(key).held; }
  bool GetKeyDown(KeyCode key) const { return Key(key).down; }
  bool GetKeyUp(KeyCode key) const { return Key(key).up; }
  bool anyKey() const;
  bool anyKeyDown() const;

  // "Horizontal" (A/D, arrows) and "Vertical" (W/S, arrows); "Mouse X"/"Mouse Y" give the
  // pointer's movement. Unknown names give 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  Vector3 acceleration() const { return acceleration_; }

  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  Vector2 PointerPosition() const { return pointerPosition_; }
  // This frame's touches, then the mouse from the frame its left button goes down to the frame
  // it comes up (Began ... Ended, like a finger).
  const std::vector<ScreenPointer>& pointers() const { return pointers_; }

  // ---- feeding (between frames) ----
  void FeedTouchDown(int fingerId, Vector2 position);
  void FeedTouchMove(int fingerId, Vector2 position);
  void FeedTouchUp(int fingerId, Vector2 position);
  void FeedMouseButton(int button, bool pressed);
  void FeedMousePosition(Vector2 position) { rawMouse_ = position; }
  void FeedScroll(Vector2 delta) { rawScroll_ = rawScroll_ + delta; }
  void FeedKey(KeyCode key, bool pressed);
  void FeedAcceleration(Vector3 a) { acceleration_ = a; }
  // Drops every held key, button and touch (focus loss).
  void ReleaseAll();

  // Called by the frame loop once per frame with the unscaled frame time.
  void BeginFrame(float unscaledDeltaTime);

 private:
  struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
    bool rawHeld = false;
    bool pressedThisFrame = false;  // a press and release between two frames still counts
  };
  struct RawTouch {
    int fingerId;
    Vector2 position;
    Vector2 lastPosition;
    bool began = true;
    bool ended = false;
    bool moved = false;
  };

  const Edge& Button(int b) const;
  const Edge& Key(KeyCode k) const;
  static void Advance(Edge& e);
  float AxisTarget(std::string_view name) const;
  void GatherPointers();

  std::array<Edge, 3> buttons_{};
  std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::vector<RawTouch> rawTouches_;
  std::vector<Touch> touches_;
  std::vector<ScreenPointer> pointers_;
  Vector2 rawMouse_;
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  Vector2 rawScroll_;
  Vector2 scroll_;
  Vector3 acceleration_{0, -1, 0};
  float horizontal_ = 0;
  float vertical_ = 0;
  bool pointerDown_ = false;
  bool pointerHeld_ = false;
  bool pointerUp_ = false;
  bool pointerWasHeld_ = false;
  Vector2 pointerPosition_;
};

}  // namespace romp
