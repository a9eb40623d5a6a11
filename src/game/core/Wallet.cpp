/*
 * Reads and changes the coin count under one key of the app's profile store, keeping no copy, so
 * each call sees the stored value. Add and TrySpend refuse a negative amount with a warning, then
 * read, compute, write and flush in that order.
 */
#include "game/core/Wallet.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/App.h"
#include "game/core/ProfileKeys.h"

namespace romp::game {

int Wallet::Balance(App& app) { return app.store().GetInt(ProfileKeys::kCoin, 0); }

bool Wallet::Add(App& app, int coins) {
  if (coins < 0) {
    app.log().Warning("Wallet: dropped a payment of " + std::to_string(coins) + " coins");
    return false;
  }
  // Summed in 64 bits so the limit can be tested before narrowing: 2147483000 + 1000 would
  // overflow an int, and is stored as 2147483647.
  const int64_t sum = int64_t{Balance(app)} + coins;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  ProfileStore& store = app.store();
  store.SetInt(ProfileKeys::kCoin, static_cast<int32_t>(sum > limit ? limit : sum));
  store.Flush();
  return true;
}

bool Wallet::TrySpend(App& app, int coins) {
  // A negative price would pass the balance check and pay coins in: 10 - (-5) leaves 15.
  if (coins < 0) {
    app.log().Warning("Wallet: dropped a purchase of " + std::to_string(coins) + " coins");
    return false;
  }
  const int balance = Balance(app);
  if (balance < coins) return false;
  ProfileStore& store = app.store();
  store.SetInt(ProfileKeys::kCoin, balance - coins);
  store.Flush();
  return true;
}

}  // namespace romp::game
