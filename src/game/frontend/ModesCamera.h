#pragma once

#include "engine/math/Vector3.h"

// Where the start menu's one camera stands for each page of the stage, and how fast it gets
// there. The numbers are the stage's fixed layout: the builder places the pages around them.
namespace romp::game::ModesCamera {

inline constexpr float kZ = -10;  // every page is looked at from the same depth, toward +z
inline constexpr Vector3 kBusyPage{40, 20.125f, kZ};
inline constexpr float kModesX = 19.049f;
inline constexpr float kModesLowestY = -10;
inline constexpr float kModesHighestY = 5;
inline constexpr Vector3 kRoomsPage{51.5f, 4.125f, kZ};
inline constexpr Vector3 kShopPage{103.3f, 4.125f, kZ};
inline constexpr Vector3 kSettingsPage{130, 4.125f, kZ};
inline constexpr float kCarouselY = 1;

// The carousel's podiums, character n at kFirstPodiumX + n × kPodiumSpacing: the row and its
// end podiums stay out of the views of the rooms and shop pages beside it.
inline constexpr float kFirstPodiumX = 62;
inline constexpr float kPodiumSpacing = 1.1f;
inline float PodiumX(int n) { return kFirstPodiumX + static_cast<float>(n) * kPodiumSpacing; }

// Vertical field of view for a pixel aspect (width / height): narrow screens get a wider view
// so the stage's pages still fit across, up to 45 degrees more; 1.9:1 and wider keep 60.
float FieldOfView(float aspect);

// The share of the remaining distance covered this frame at `rate` per second.
float ApproachFraction(float deltaTime, float rate);

// The camera's target on pages 0, 2, 4 and 5 (page 1 follows the dragged height, page 3 the
// carousel); `modesY` is the mode list's height for page 1.
Vector3 PageTarget(int page, float modesY);

// One step of every axis toward `target`.
Vector3 Approach(Vector3 from, Vector3 target, float fraction);

}  // namespace romp::game::ModesCamera
