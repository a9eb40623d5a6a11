/*
 * Turns a character's style choices into small coloured primitives fixed to the head sphere.
 * BuildFace runs five independent builders, which share nothing but the parent object, the look
 * and the layout. Eyes, brows and mouth get their depth from OnFace, while ears, horns and tuft
 * are placed by fractions of the head radius. Nothing here removes earlier parts, so a changed
 * look needs a fresh parent, which CharacterFigure supplies.
 */
#include "game/hub/CharacterFace.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/hub/ModelParts.h"

namespace romp::game {

namespace {

using parts::Mesh;

constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};
constexpr Color kWhite{0.98f, 0.98f, 0.98f, 1};
constexpr Color kMouth{0.55f, 0.12f, 0.15f, 1};
constexpr Color kHorn{0.95f, 0.92f, 0.8f, 1};

// A point on the front of the head, dx right and dy up of its middle.
Vector3 OnFace(const CharacterLayout& l, float dx, float dy) {
  // Solves the sphere equation for z. With r = 0.21, dx = 0.08 and dy = 0.05 the root of 0.0352
  // gives z of about 0.188. An offset beyond the head's outline would make the value negative, so
  // it is held at 0 instead of yielding NaN.
  const float r = l.headRadius;
  const float z = std::sqrt(std::max(0.0f, r * r - dx * dx - dy * dy));
  return {dx, l.headCentre.y + dy, z};
}

// Hands the mesh back so that a part can be built and rotated in one expression.
MeshRenderer* Turned(MeshRenderer* mesh, Vector3 euler) {
  mesh->gameObject().transform().SetLocalRotation(Quaternion::Euler(euler));
  return mesh;
}

void Eyes(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  // The head radius grows with the same factor, so scaling offsets and sizes by k keeps the
  // features in proportion on a big or small head.
  const float k = s.head;
  const float dx = (s.eyes == EyeStyle::Wide ? 0.11f : 0.08f) * k;
  const float dy = 0.05f * k;
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 at = OnFace(l, side * dx, dy);
    const char* name = side < 0 ? "EyeL" : "EyeR";
    switch (s.eyes) {
      case EyeStyle::Dots:
        Mesh(o, name, PrimitiveType::Sphere, kInk, at, Vector3{0.07f, 0.07f, 0.05f} * k);
        break;
      case EyeStyle::Big:
        Mesh(o, name, PrimitiveType::Sphere, kWhite, at, Vector3{0.12f, 0.13f, 0.06f} * k);
        // The white is 0.06k deep and so reaches 0.03k forward of its centre. The pupil reaches
        // 0.025k + 0.015k = 0.04k, which leaves it showing 0.01k in front.
        Mesh(o, "Pupil", PrimitiveType::Sphere, kInk, at + Vector3{0, 0, 0.025f * k},
             Vector3{0.055f, 0.06f, 0.03f} * k);
        break;
      case EyeStyle::Sleepy:
        Mesh(o, name, PrimitiveType::Box, kInk, at, Vector3{0.09f, 0.022f, 0.03f} * k);
        break;
      case EyeStyle::Wide:
        Mesh(o, name, PrimitiveType::Sphere, kInk, at, Vector3{0.06f, 0.11f, 0.05f} * k);
        break;
    }
  }
}

void Brows(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  if (s.brows == BrowStyle::None) return;
  const float k = s.head;
  // Flat brows get 0. The angle is multiplied by side below, so the two brows tilt as mirror
  // images.
  const float tilt = s.brows == BrowStyle::Angry ? 20.0f : s.brows == BrowStyle::Raised ? -15 : 0;
  for (float side : {-1.0f, 1.0f})
    Turned(Mesh(o, side < 0 ? "BrowL" : "BrowR", PrimitiveType::Box, kInk,
                OnFace(l, side * 0.09f * k, 0.13f * k), Vector3{0.1f, 0.022f, 0.03f} * k),
           {0, 0, side * tilt});
}

void Mouth(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  const float k = s.head;
  const Vector3 at = OnFace(l, 0, -0.08f * k);
  switch (s.mouth) {
    case MouthStyle::Smile:
      Mesh(o, "Mouth", PrimitiveType::Sphere, kMouth, at, Vector3{0.11f, 0.035f, 0.03f} * k);
      break;
    case MouthStyle::Flat:
      Mesh(o, "Mouth", PrimitiveType::Box, kInk, at, Vector3{0.1f, 0.015f, 0.02f} * k);
      break;
    case MouthStyle::Open:
      Mesh(o, "Mouth", PrimitiveType::Sphere, kMouth, at, Vector3{0.07f, 0.07f, 0.03f} * k);
      break;
    case MouthStyle::Grin:
      Mesh(o, "Mouth", PrimitiveType::Box, kWhite, at, Vector3{0.13f, 0.045f, 0.025f} * k);
      break;
  }
}

void Ears(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  const float k = s.head, r = l.headRadius, y = l.headCentre.y;
  for (float side : {-1.0f, 1.0f}) {
    const char* name = side < 0 ? "EarL" : "EarR";
    switch (s.ears) {
      case EarStyle::None:
        // Leaves the whole function on the first pass, so neither side gets an ear.
        return;
      case EarStyle::Round:
        Mesh(o, name, PrimitiveType::Sphere, s.body, {side * 0.85f * r, y + 0.5f * r, 0},
             Vector3{0.1f, 0.1f, 0.05f} * k);
        break;
      case EarStyle::Pointy:
        Turned(Mesh(o, name, PrimitiveType::Box, s.body, {side * 0.6f * r, y + 0.85f * r, 0},
                    Vector3{0.07f, 0.17f, 0.04f} * k),
               {0, 0, -side * 22});
        break;
      case EarStyle::Long:
        // A capsule is 2 units high, so a y scale of 0.12k reaches 0.12k each way. Centred 0.1k
        // above the top of the head, the upright ear would end 0.02k below that level, which keeps
        // its foot close to the curved surface.
        Turned(Mesh(o, name, PrimitiveType::Capsule, s.body,
                    {side * 0.45f * r, y + r + 0.1f * k, 0}, Vector3{0.07f, 0.12f, 0.05f} * k),
               {0, 0, -side * 12});
        break;
    }
  }
}

void Crest(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  // Horns and tuft are separate flags, so a look may have both, one or neither.
  const float k = s.head, r = l.headRadius, y = l.headCentre.y;
  if (s.horns)
    for (float side : {-1.0f, 1.0f})
      Turned(Mesh(o, side < 0 ? "HornL" : "HornR", PrimitiveType::Cylinder, kHorn,
                  {side * 0.5f * r, y + 0.9f * r, 0.1f * r}, Vector3{0.04f, 0.06f, 0.04f} * k),
             {0, 0, -side * 25});
  if (s.tuft)
    Turned(Mesh(o, "Tuft", PrimitiveType::Sphere, s.limbs, {0, y + 0.92f * r, 0.25f * r},
                Vector3{0.08f, 0.12f, 0.08f} * k),
           {-25, 0, 0});
}

}  // namespace

void BuildFace(GameObject& look, const CharacterLook& style, const CharacterLayout& layout) {
  Eyes(look, style, layout);
  Brows(look, style, layout);
  Mouth(look, style, layout);
  Ears(look, style, layout);
  Crest(look, style, layout);
}

}  // namespace romp::game
