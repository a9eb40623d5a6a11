#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "present/render/Material.h"

namespace romp::game {

// What tells the shop's characters apart at a glance. Every figure builder reads the one table
// below by character number ("NumberOfHero"), so a character looks the same in the hub, the
// menus, the levels and on the podium.
enum class EyeStyle : uint8_t { Dots, Big, Sleepy, Wide };
enum class BrowStyle : uint8_t { None, Flat, Angry, Raised };
enum class MouthStyle : uint8_t { Smile, Flat, Open, Grin };
enum class EarStyle : uint8_t { None, Round, Pointy, Long };

struct CharacterLook {
  // Proportions against the plain figure (1 = about one unit tall, as wide as the hub capsule).
  float height = 1;  // torso height
  float girth = 1;   // torso width and depth
  float head = 1;    // head size
  Color body;
  Color belly;
  Color limbs;  // arms and feet
  TexturePattern pattern = TexturePattern::None;
  EyeStyle eyes = EyeStyle::Dots;
  BrowStyle brows = BrowStyle::None;
  MouthStyle mouth = MouthStyle::Smile;
  EarStyle ears = EarStyle::None;
  bool horns = false;
  bool tuft = false;
  bool tail = false;
};

inline constexpr int kCharacterCount = 28;

// The table, index = character number.
const std::array<CharacterLook, kCharacterCount>& CharacterLooks();
// The look of character n; a number outside the table (a newer shop, a peer) gets character 0's.
const CharacterLook& CharacterLookOf(int n);
// Character n's body material: its colour and pattern.
Material CharacterBodyMaterial(int n);

}  // namespace romp::game
