#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The player's coins (the stored "Coin"): every payment and every purchase goes through here,
// and each change is flushed at once, so coins earned or spent are never lost to a crash or a
// closed window. One wallet per app: it is the app's profile store.
class Wallet {
 public:
  static int Balance(App& app);
  // Pays `coins` in; false (and nothing changes) for a negative amount. A balance at the int
  // limit stays there rather than wrapping round.
  static bool Add(App& app, int coins);
  // Takes `coins` out when the balance allows; false (and nothing changes) when it is lower or
  // the amount is negative.
  static bool TrySpend(App& app, int coins);
};

}  // namespace romp::game
