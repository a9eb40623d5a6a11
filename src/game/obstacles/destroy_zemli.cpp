/*
 * On each update it compares its own z with the runner's, and `gone_` keeps Destroy from being
 * requested twice.
 */
#include "game/obstacles/destroy_zemli.h"

#include "engine/App.h"

namespace romp::game {

void destroy_zemli::Update() {
  GameObject* bet = runner_.Get(app());
  if (gone_ || !bet) return;
  if (bet->transform().position().z - transform().position().z > kBehind) {
    gone_ = true;
    app().Destroy(&gameObject());
  }
}

}  // namespace romp::game
