/*
 * Moves the object directly from the input axes, on its owner's client only.
 */
#include "game/frontend/testing/PersOnline3rd.h"

#include "engine/App.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void PersOnline3rd::Awake() {
  // A view assigned beforehand is kept.
  if (!view.Get()) view = GetComponent<net::NetworkView>();
}

void PersOnline3rd::Update() {
  net::NetworkView* own = view.Get();
  if (!own || !own->isMine()) return;
  // A full axis at 0.02 seconds a frame moves 0.1 units.
  const float step = 5 * app().time().deltaTime();
  Vector3 p = transform().position();
  p.x -= app().input().GetAxis("Vertical") * step;
  p.z += app().input().GetAxis("Horizontal") * step;
  transform().SetPosition(p);
}

}  // namespace romp::game
