#pragma once

#include <cstdint>
#include <memory>

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The policy of one duel: what a player does while its duel plays (phase 1 of the duels'
// clock). It looks at the duel as the player sees it and acts only through the app's input
// (taps, held buttons, keys) and the buttons' operations. Starting the series, the results and
// the finish room stay with the party bot.
class DuelBot {
 public:
  virtual ~DuelBot() = default;
  // One decision after the app's frame; `block` is the running duel's root.
  virtual void Frame(App& app, GameObject& block) = 0;
  // Lets go of everything it holds (the duel ended).
  virtual void Release(App& app) = 0;
};

// The policy of the duel at `blockIndex` of the duels scene's blocks; null for a duel without
// one (the bot then waits for the duel's time to run out).
std::unique_ptr<DuelBot> MakeDuelBot(int blockIndex, uint64_t seed);

}  // namespace romp::game
