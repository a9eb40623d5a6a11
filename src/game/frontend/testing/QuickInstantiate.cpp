/*
 * Creates a networked object at a random offset from itself.
 */
#include "game/frontend/testing/QuickInstantiate.h"

#include "engine/App.h"
#include "game/online/MasterManager.h"

namespace romp::game {

void QuickInstantiate::Start() {
  // The circle lies in x and y, so depth stays unchanged.
  const Vector2 offset = app().random().InsideUnitCircle() * 3.0f;
  const Vector3 at = transform().position() + Vector3{offset.x, offset.y, 0};
  MasterManager::NetworkInstantiate(app(), _shablon, at, Quaternion{});
}

}  // namespace romp::game
