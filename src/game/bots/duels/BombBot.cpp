/*
 * Frame waits a random thinking time while the local player holds the bomb, then holds down one
 * pass key until its next call. ChooseAmount picks the size and direction from the counter, and
 * KeyFor turns that into a key.
 */
#include "game/bots/duels/BombBot.h"

#include <cstdlib>

#include "engine/App.h"
#include "game/duels/bomb/BombController.h"
#include "game/duels/bomb/BombPassKeys.h"

namespace romp::game {

BombBot::BombBot(uint64_t seed) : random_(seed) {}

int BombBot::ChooseAmount(int counter, Random& random) {
  const int way = random.Bool() ? 1 : -1;
  const int big = BombPassKeys::kBig;
  const int small = BombPassKeys::kSmall;
  if (counter <= small) return way * small;
  if (counter <= big) return way * big;
  const auto risky = [](int left) { return left >= 1 && left <= BombPassKeys::kBig; };
  // Taking 3 from 5 would leave 2, so it takes 1 and leaves 4. From 4 both amounts leave a risky
  // counter, and the small one is used.
  if (risky(counter - big)) return way * small;
  if (risky(counter - small)) return way * big;
  return way * (random.Bool() ? big : small);
}

KeyCode BombBot::KeyFor(int amount) {
  if (std::abs(amount) >= BombPassKeys::kBig) return amount < 0 ? KeyCode::Q : KeyCode::E;
  return amount < 0 ? KeyCode::A : KeyCode::D;
}

void BombBot::Frame(App& app, GameObject& block) {
  Input& input = app.input();
  // Released before the checks below, so the key comes up even if that pass gave the bomb away.
  if (pressed_ != KeyCode::None) {
    input.FeedKey(pressed_, false);
    pressed_ = KeyCode::None;
  }
  auto bombs = block.GetComponentsInChildren<BombController>();
  const BombController* bomb = bombs.empty() ? nullptr : bombs.front();
  if (!bomb || !bomb->canPlay || !bomb->LocalHolds() || bomb->playersInGame.size() < 2) {
    // Dropping the remaining delay makes the next hold start with a fresh one.
    think_ = -1;
    return;
  }
  if (think_ < 0) think_ = random_.Range(kThinkLow, kThinkHigh);
  think_ -= app.time().deltaTime();
  if (think_ > 0) return;
  pressed_ = KeyFor(ChooseAmount(bomb->currentBombNumber, random_));
  input.FeedKey(pressed_, true);
  think_ = -1;
}

void BombBot::Release(App& app) {
  if (pressed_ != KeyCode::None) app.input().FeedKey(pressed_, false);
  pressed_ = KeyCode::None;
  think_ = -1;
}

}  // namespace romp::game
