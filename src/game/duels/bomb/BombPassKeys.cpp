/*
 * Turns the keys pressed in a frame into one signed pass amount and hands it to the bomb
 * controller, if there is one.
 */
#include "game/duels/bomb/BombPassKeys.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "game/duels/bomb/BombController.h"

namespace romp::game {

void BombPassKeys::Update() {
  BombController* bomb = controller.Get();
  if (!bomb) return;
  const Input& in = app().input();
  int amount = 0;
  // Later checks overwrite earlier ones, so a frame passes at most once: A together with E gives
  // 3.
  if (in.GetKeyDown(KeyCode::LeftArrow) || in.GetKeyDown(KeyCode::A)) amount = -kSmall;
  if (in.GetKeyDown(KeyCode::RightArrow) || in.GetKeyDown(KeyCode::D)) amount = kSmall;
  if (in.GetKeyDown(KeyCode::Q)) amount = -kBig;
  if (in.GetKeyDown(KeyCode::E)) amount = kBig;
  if (amount != 0) bomb->NextPersBomb(amount);
}

}  // namespace romp::game
