#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace romp {
class App;
class Input;
class LineRenderer;
class Rigidbody;
}  // namespace romp

// The swing rules of the "Grab" level that the character's controller, its tests and the
// level's bot share.
namespace romp::game::SpiderWeb {

// How far up a web reaches, and how far ahead of the character it aims on a tap and for the
// start web of a life.
inline constexpr float kReach = 20;
inline constexpr float kTapAhead = 3;
inline constexpr float kStartAhead = 5;
// Velocity while hanging = (0, climb, forward) / this.
inline constexpr float kVelocityDivisor = 2.5f;
// The forward term: its steady loss per second, its gain per second while the character is
// behind the anchor, its loss per second once past it.
inline constexpr float kForwardDecay = 0.8f;
inline constexpr float kForwardGainBehind = 10;
inline constexpr float kForwardLossPast = 20;
// A hidden web: both ends at this point.
inline constexpr Vector3 kHiddenEnd{-10, 0, 0};

// The climb strength for a web of `length`: 15 under 3 units, one less per unit more, down to
// 10 under 8; a longer web keeps `previous`.
float ClimbStrength(float length, float previous);

// The forward term's change per second while hanging at `z` from an anchor at `anchorZ`.
float ForwardRate(float z, float anchorZ);

// The velocity a hanging character is given.
Vector3 HangVelocity(float climb, float forward);

// The point a web shot from `position` aims under: `ahead` along +z.
Vector3 AimPoint(const Vector3& position, float ahead);

// The nearest solid collider straight above `from` within the reach, other than `own`'s.
std::optional<Vector3> CeilingAbove(App& app, const Vector3& from, const Rigidbody* own);

// Draws the web from `anchor` to `hand`, or hides it.
void DrawWeb(LineRenderer* line, const Vector3& anchor, const Vector3& hand);
void HideWeb(LineRenderer* line);
bool WebHidden(const LineRenderer& line);

// What the player does with the web this frame: the primary pointer (left mouse button or a
// finger), or Space on a desktop.
struct Press {
  bool down = false;  // pressed this frame
  bool held = false;  // down now
  bool up = false;    // let go this frame (and nothing else still holds)
};
Press ReadPress(const Input& input);

}  // namespace romp::game::SpiderWeb
