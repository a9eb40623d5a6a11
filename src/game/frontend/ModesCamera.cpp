/*
 * Works out the menu camera's field of view, its target for each page and its step towards that
 * target, keeping no state.
 */
#include "game/frontend/ModesCamera.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace romp::game::ModesCamera {

float FieldOfView(float aspect) {
  // An aspect of 1.9 or wider gives 60 degrees, 1.5 gives 72, and 0.4 or narrower stops at 105.
  const float extra = 30 * (1.9f - aspect);
  if (extra < 0) return 60;
  return 60 + std::min(extra, 45.0f);
}

// Clamped because Approach does not clamp: a long frame lands on the target instead of passing it.
float ApproachFraction(float deltaTime, float rate) { return Mathf::Clamp01(deltaTime * rate); }

Vector3 PageTarget(int page, float modesY) {
  switch (page) {
    case 0:
      return kBusyPage;
    case 2:
      return kRoomsPage;
    case 4:
      return kShopPage;
    case 5:
      return kSettingsPage;
    default:
      return {kModesX, modesY, kZ};
  }
}

Vector3 Approach(Vector3 from, Vector3 target, float fraction) {
  return {Mathf::LerpUnclamped(from.x, target.x, fraction),
          Mathf::LerpUnclamped(from.y, target.y, fraction),
          Mathf::LerpUnclamped(from.z, target.z, fraction)};
}

}  // namespace romp::game::ModesCamera
