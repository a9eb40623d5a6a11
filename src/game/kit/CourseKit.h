#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/Tags.h"

namespace romp {
class Animator;
class App;
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace romp

// Builders that the courses share: the obstacle run (scene 8), the race checkpoint course
// (scene 10) and the parkour courses (scenes 11 and 12); the checkpoint courses' own frame
// (progress bar, flag panel, exit) is levels/courses/CourseFrame. Course pieces are boxes from
// SceneKit::Block with a colour per meaning, so a player learns the colours once:
//   blocker (untagged, the runner stops and must jump)   grey-blue
//   trap ("trap": contact kills)                         red
//   score gate ("score")                                 gold disc in the lane
//   coin ("Coin")                                        gold
//   water ("water": slow), slime ("slime": slide)        blue, green
//   checkpoint flag ("Save"), respawn point ("Respawn")  white pole, orange cloth
// Positions are world positions (the parents the builders take sit at the origin).
namespace romp::game::CourseKit {

inline constexpr Color kGround{0.62f, 0.78f, 0.52f, 1};
inline constexpr Color kBlocker{0.45f, 0.5f, 0.62f, 1};
inline constexpr Color kTrap{0.9f, 0.18f, 0.16f, 1};
inline constexpr Color kScore{1, 0.85f, 0.2f, 1};
inline constexpr Color kCoin{1, 0.8f, 0.1f, 1};
inline constexpr Color kWater{0.2f, 0.5f, 0.95f, 1};
inline constexpr Color kSlime{0.35f, 0.9f, 0.25f, 1};
inline constexpr Color kFlagPole{0.95f, 0.95f, 0.95f, 1};
inline constexpr Color kFlagCloth{1, 0.55f, 0.1f, 1};
inline constexpr Color kHeavy{0.55f, 0.35f, 0.25f, 1};
inline constexpr Color kFinish{0.95f, 0.95f, 0.95f, 1};

// The flag cloth's animator parameter that a reached checkpoint sets.
inline constexpr const char* kFlagAnimation = "AnimGo";

// ---- course pieces ----

// A box trigger with the given tag. A visible one is a box of its size; an
// invisible one is an unscaled object with a collider of that size, so it can hold children
// (camera-height zones, guide zones, "AnimOn" zones, flags).
GameObject* Trigger(App& app, GameObject* parent, std::string name, const char* tag, Vector3 centre,
                    Vector3 size, Color color, bool visible = true);
// Solid ground whose top is at `top`, from z0 to z1, `width` wide around x = 0.
GameObject* Ground(App& app, GameObject* parent, std::string name, float z0, float z1, float top,
                   float width);
// An untagged solid box standing on `floorTop` at z (its near face at z - depth / 2), spanning
// `width` around x = 0: the runner's wall rays stop it.
GameObject* Blocker(App& app, GameObject* parent, std::string name, float z, float floorTop,
                    Vector3 size);
// A row of low spikes across the course: one collider tagged "trap" (0.45 high) under a few
// spike props.
GameObject* SpikeRow(App& app, GameObject* parent, std::string name, float z, float floorTop,
                     float width);
// The bottom of a gap: a wide "trap" slab `depth` below the ground's top, so falling in kills.
GameObject* PitFloor(App& app, GameObject* parent, std::string name, float z0, float z1,
                     float groundTop, float width, float depth = 3);
// A gate the runner passes through ("score"), `width` wide, standing on `floorTop`; its look
// is a gold disc in the lane (the renderer draws no see-through walls).
GameObject* ScoreGate(App& app, GameObject* parent, std::string name, float z, float floorTop,
                      float width);
// A coin ("Coin" trigger) floating 0.8 above `floorTop`.
GameObject* Coin(App& app, GameObject* parent, std::string name, Vector3 floorPoint);
// A water or slime stretch from z0 to z1: a flat trigger covering the runner's body, with a
// coloured surface on the ground.
GameObject* Zone(App& app, GameObject* parent, std::string name, const char* tag, float z0,
                 float z1, float floorTop, float width);
// A "Height" zone: the trigger's y is the camera height for the stretch from z0 on (the
// trigger itself is tall and thin, so the runner enters it wherever it is). Invisible.
GameObject* CameraHeight(App& app, GameObject* parent, std::string name, float z, float cameraY,
                         float width);

// How a flag's cloth animates: the full race runner sets the bool "AnimGo", the party runner
// fires the trigger "AnimGo".
enum class FlagAnimation { Bool, Trigger };
// The cloth's animator: "Down" → "Raised" on "AnimGo", as a bool or a trigger.
Animator* FlagAnimator(GameObject& cloth, FlagAnimation animation);
// A checkpoint flag standing on `floorPoint`: a trigger tagged `tag` ("Save" or "Respawn")
// 3 high and as wide as the course; child 0 the cloth with the animator, child 1 the pole.
// The flag's index among its parent's children is its checkpoint number, so add them to their
// parent in course order.
GameObject* Flag(App& app, GameObject* parent, std::string name, Vector3 floorPoint, float width,
                 FlagAnimation animation, const char* tag = Tags::kSave);
// A sign over the course (a world label on a post beside it).
void Sign(App& app, GameObject* parent, std::string text, Vector3 floorPoint);
// A heavy hammer hung over the course at z, tagged "DistanceDisable" (the runner switches it
// by distance). Child 0 is the arm whose head (tagged "trap") sweeps across the lane.
// `phase` (seconds) shifts its swing against its neighbours. With `startsAnimated` false its
// animator starts disabled, for an "AnimOn" trigger (see AnimOnZone) to enable.
GameObject* Hammer(App& app, GameObject* parent, std::string name, float z, float floorTop,
                   float phase, bool startsAnimated = true);
// An "AnimOn" trigger from z0 to z1 (invisible); build the pieces it wakes as its children.
GameObject* AnimOnZone(App& app, GameObject* parent, std::string name, float z0, float z1,
                       float floorTop, float width);

// ---- the course frame ----

// The camera rig of every party level and course, which the level cameras move: "pos_cam"
// (position) → "rot_cam" (aim, looking from `eye` at `target`) → "Main Camera" (tag
// "MainCamera"), and the sun.
Camera* BuildCourseCamera(App& app, Vector3 eye, Vector3 target);
// A screen-space canvas "Canvas".
GameObject* BuildCanvas(App& app);
// The synchroniser's texts: the room title "RoomName", and the tap prompt "TapText" whose
// child 0 is the players-in-room box with its count in child 0. Returns the prompt.
GameObject* BuildTapPrompt(App& app, GameObject* canvas);

// The coin counter "CoinsText" (top right) showing the stored "Coin".
Text* BuildCoinsText(App& app, GameObject* canvas);

}  // namespace romp::game::CourseKit

namespace romp::game {

// Swings child 0 of its object about the local z axis (±`amplitude` degrees) on local time
// while its animator is enabled (a piece without one always swings): an "AnimOn" trigger
// ahead of the piece enables it. Until then the piece rests at +`amplitude`, out of the way.
// Whether the piece kills is its collider's tag.
class CourseSwing : public Component {
 public:
  float amplitude = 60;
  float period = 2.4f;
  float phase = 0;
  ObjectRef<Animator> animator;

  void Update() override;

 private:
  float clock_ = 0;
};

}  // namespace romp::game
