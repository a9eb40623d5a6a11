/*
 * Holds the fixed table of character looks and gives it out whole, by number, or as a body
 * material. LayoutOf turns a row's three proportions into positions and sizes, and the figure and
 * face builders read its colours, styles and flags. The table is constant and lives as long as the
 * program, so the references handed out stay valid and can be shared. Lookups by number fall back
 * to row 0 when the number has no row, so callers get a usable look without checking first.
 */
#include "game/hub/CharacterLooks.h"

#include <string>

namespace romp::game {

namespace {

using E = EyeStyle;
using B = BrowStyle;
using M = MouthStyle;
using R = EarStyle;
using P = TexturePattern;

// Fixes alpha at 1, so the table's colours are opaque. The rows below are filled by position, in
// the field order of CharacterLook, and the last three flags are horns, tuft and tail: character 3
// ends in false, false, true and so has only a tail. Swapping two flags still compiles, and so
// does leaving out a row, which would put a default look at the end. Proportions run from 0.75 to
// 1.35.
constexpr Color C(float r, float g, float b) { return {r, g, b, 1}; }

// Rows are spread so neighbours differ in shape as well as colour: the carousel and the shop
// list show them side by side.
const std::array<CharacterLook, kCharacterCount> kLooks{{
    // height girth head  body                 belly               limbs
    {1.00f, 1.00f, 1.00f, C(0.95f, 0.35f, 0.30f), C(1.0f, 0.85f, 0.75f), C(0.2f, 0.2f, 0.25f),
     P::None, E::Dots, B::None, M::Smile, R::None, false, false, false},
    {1.20f, 0.80f, 0.90f, C(0.30f, 0.60f, 0.95f), C(0.85f, 0.92f, 1.0f), C(0.15f, 0.3f, 0.6f),
     P::None, E::Big, B::Flat, M::Flat, R::Round, false, false, false},
    {0.80f, 1.30f, 1.05f, C(0.35f, 0.80f, 0.40f), C(0.9f, 1.0f, 0.8f), C(0.2f, 0.5f, 0.2f), P::None,
     E::Sleepy, B::None, M::Open, R::None, false, true, false},
    {1.00f, 1.10f, 1.20f, C(0.98f, 0.78f, 0.25f), C(1.0f, 0.95f, 0.7f), C(0.6f, 0.4f, 0.1f),
     P::None, E::Wide, B::Raised, M::Grin, R::Pointy, false, false, true},
    {1.25f, 1.00f, 0.85f, C(0.70f, 0.45f, 0.90f), C(0.9f, 0.8f, 1.0f), C(0.4f, 0.2f, 0.55f),
     P::None, E::Dots, B::Angry, M::Flat, R::None, true, false, false},
    {0.85f, 0.90f, 1.25f, C(0.98f, 0.55f, 0.20f), C(1.0f, 0.9f, 0.8f), C(0.3f, 0.2f, 0.15f),
     P::None, E::Big, B::None, M::Smile, R::Long, false, false, true},
    {1.10f, 1.20f, 0.95f, C(0.30f, 0.85f, 0.85f), C(0.85f, 1.0f, 1.0f), C(0.1f, 0.45f, 0.5f),
     P::None, E::Sleepy, B::Flat, M::Grin, R::None, false, true, false},
    {0.90f, 0.80f, 1.10f, C(0.95f, 0.50f, 0.75f), C(1.0f, 0.88f, 0.93f), C(0.55f, 0.2f, 0.4f),
     P::None, E::Wide, B::None, M::Open, R::Round, false, false, false},
    {1.15f, 1.35f, 1.00f, C(0.55f, 0.35f, 0.20f), C(0.9f, 0.75f, 0.55f), C(0.25f, 0.15f, 0.1f),
     P::Stripes, E::Dots, B::Angry, M::Smile, R::Round, false, false, true},
    {0.75f, 1.00f, 1.30f, C(0.90f, 0.90f, 0.92f), C(1.0f, 1.0f, 1.0f), C(0.3f, 0.3f, 0.35f),
     P::None, E::Big, B::Raised, M::Flat, R::Pointy, false, false, false},
    {1.30f, 0.75f, 0.80f, C(0.20f, 0.25f, 0.35f), C(0.6f, 0.65f, 0.75f), C(0.9f, 0.8f, 0.2f),
     P::None, E::Wide, B::Angry, M::Grin, R::None, true, false, false},
    {0.95f, 1.15f, 1.10f, C(0.60f, 0.85f, 0.25f), C(0.95f, 1.0f, 0.7f), C(0.35f, 0.2f, 0.5f),
     P::Dots, E::Sleepy, B::None, M::Smile, R::Long, false, true, false},
    {1.05f, 0.85f, 1.15f, C(0.85f, 0.20f, 0.35f), C(1.0f, 0.7f, 0.75f), C(0.2f, 0.1f, 0.15f),
     P::None, E::Dots, B::Raised, M::Open, R::Pointy, true, false, true},
    {0.80f, 1.25f, 0.90f, C(0.40f, 0.40f, 0.85f), C(0.75f, 0.75f, 1.0f), C(0.95f, 0.55f, 0.2f),
     P::Checker, E::Big, B::Flat, M::Grin, R::None, false, false, false},
    {1.20f, 1.05f, 1.00f, C(0.98f, 0.90f, 0.40f), C(1.0f, 1.0f, 0.85f), C(0.85f, 0.35f, 0.2f),
     P::None, E::Sleepy, B::Angry, M::Flat, R::Round, false, true, true},
    {0.90f, 0.95f, 0.85f, C(0.25f, 0.55f, 0.45f), C(0.7f, 0.9f, 0.8f), C(0.15f, 0.3f, 0.25f),
     P::Stripes, E::Wide, B::None, M::Smile, R::Long, true, false, false},
    {1.10f, 0.90f, 1.25f, C(0.75f, 0.60f, 0.95f), C(1.0f, 1.0f, 1.0f), C(0.95f, 0.8f, 0.3f),
     P::None, E::Dots, B::Flat, M::Open, R::None, false, true, false},
    {0.75f, 1.35f, 1.15f, C(0.95f, 0.65f, 0.55f), C(1.0f, 0.9f, 0.85f), C(0.5f, 0.3f, 0.25f),
     P::None, E::Big, B::Angry, M::Smile, R::Pointy, false, false, true},
    {1.30f, 1.10f, 0.90f, C(0.15f, 0.15f, 0.18f), C(0.95f, 0.95f, 0.95f), C(0.95f, 0.25f, 0.25f),
     P::None, E::Sleepy, B::Raised, M::Grin, R::Round, true, false, false},
    {1.00f, 0.75f, 1.05f, C(0.45f, 0.75f, 0.95f), C(0.95f, 1.0f, 1.0f), C(0.9f, 0.9f, 0.95f),
     P::Dots, E::Wide, B::Flat, M::Flat, R::None, false, true, true},
    {0.85f, 1.20f, 0.80f, C(0.80f, 0.45f, 0.25f), C(0.95f, 0.8f, 0.6f), C(0.35f, 0.55f, 0.25f),
     P::Checker, E::Dots, B::None, M::Open, R::Long, false, false, false},
    {1.15f, 0.85f, 1.10f, C(0.95f, 0.30f, 0.60f), C(1.0f, 0.8f, 0.9f), C(0.3f, 0.15f, 0.45f),
     P::Stripes, E::Big, B::Raised, M::Smile, R::None, true, true, false},
    {0.95f, 1.30f, 1.00f, C(0.55f, 0.55f, 0.55f), C(0.8f, 0.8f, 0.8f), C(0.95f, 0.75f, 0.25f),
     P::None, E::Sleepy, B::Angry, M::Flat, R::Pointy, false, false, true},
    {1.25f, 0.95f, 1.20f, C(0.35f, 0.90f, 0.65f), C(0.9f, 1.0f, 0.9f), C(0.7f, 0.3f, 0.7f), P::None,
     E::Wide, B::None, M::Grin, R::Long, false, true, false},
    {0.80f, 0.85f, 0.95f, C(0.98f, 0.98f, 0.55f), C(1.0f, 0.8f, 0.4f), C(0.3f, 0.6f, 0.9f), P::Dots,
     E::Dots, B::Raised, M::Open, R::Round, true, false, true},
    {1.05f, 1.25f, 1.25f, C(0.25f, 0.35f, 0.75f), C(0.95f, 0.9f, 0.4f), C(0.95f, 0.95f, 0.95f),
     P::Stripes, E::Big, B::Angry, M::Grin, R::None, false, false, false},
    {1.20f, 0.80f, 0.95f, C(0.85f, 0.75f, 0.60f), C(1.0f, 1.0f, 0.95f), C(0.45f, 0.35f, 0.3f),
     P::Checker, E::Sleepy, B::Flat, M::Smile, R::Pointy, true, true, false},
    {0.90f, 1.10f, 1.30f, C(0.60f, 0.15f, 0.15f), C(1.0f, 0.6f, 0.5f), C(0.15f, 0.15f, 0.15f),
     P::Dots, E::Wide, B::Raised, M::Flat, R::Round, false, true, true},
}};

}  // namespace

// Gives the whole table for walking through in character order. Row position is the character
// number, so inserting or moving a row changes the look behind every number after it.
const std::array<CharacterLook, kCharacterCount>& CharacterLooks() { return kLooks; }

const CharacterLook& CharacterLookOf(int n) {
  // The range is tested while n is still signed; converted first, -1 would become a huge index.
  // Numbers 0 to 27 pick their own row, while -1 and 28 both get row 0.
  return kLooks[n >= 0 && n < kCharacterCount ? static_cast<size_t>(n) : 0];
}

// Returns a fresh material by value, so changing the result does not touch the table. It covers
// the torso and its pattern; belly and limb colours are passed to their meshes directly by the
// figure builder.
Material CharacterBodyMaterial(int n) {
  const CharacterLook& look = CharacterLookOf(n);
  Material m;
  // The name takes n as passed, while colour and pattern come from the row found for it.
  // CharacterFigure passes a number already in range, so there the two agree.
  m.name = "Character" + std::to_string(n);
  m.color = look.body;
  m.pattern = look.pattern;
  return m;
}

}  // namespace romp::game
