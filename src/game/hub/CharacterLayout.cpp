#include "game/hub/CharacterLayout.h"

namespace romp::game {

namespace {
// The plain figure the proportions scale: torso capsule, head sphere.
constexpr float kTorsoMiddle = 0.42f;
constexpr Vector3 kTorsoScale{0.55f, 0.4f, 0.5f};
constexpr float kHeadRadius = 0.21f;
constexpr float kNeck = 0.62f;  // how far the head's middle sits above the torso, in radii
constexpr float kEyeHeight = 0.03f;
constexpr float kBackHeight = 0.5f;
}  // namespace

CharacterLayout LayoutOf(const CharacterLook& look) {
  CharacterLayout l;
  l.torsoCentre = {0, kTorsoMiddle * look.height, 0};
  l.torsoScale = {kTorsoScale.x * look.girth, kTorsoScale.y * look.height,
                  kTorsoScale.z * look.girth};
  const float torsoTop = l.torsoCentre.y + l.torsoScale.y;
  l.headRadius = kHeadRadius * look.head;
  l.headCentre = {0, torsoTop + kNeck * l.headRadius, 0};
  l.headPoint = {0, l.headCentre.y + l.headRadius, 0};
  l.facePoint = {0, l.headCentre.y + kEyeHeight * look.head, l.headRadius};
  // The capsule's straight part holds the back point, where its depth is the full radius.
  l.backPoint = {0, kBackHeight * look.height, -0.5f * l.torsoScale.z};
  l.headScale = look.head;
  l.backScale = (look.height + look.girth) / 2;
  return l;
}

}  // namespace romp::game
