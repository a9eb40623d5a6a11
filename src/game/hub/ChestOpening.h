#pragma once

#include <string>

namespace romp {
class Animator;
class App;
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class InitializationObjects;
class SoundController2;

// What every chest that pays once per device does, the island's 777-coin chest and the
// one-time chests alike: the look of an opened chest, and the payment that marks it opened.
class ChestOpening {
 public:
  static constexpr const char* kOpenParameter = "open";  // the chest animator's bool

  // The lid up ("open" on `animator`, which may be null) and the chest's own box collider off,
  // so the character does not open it again.
  static void ShowOpen(GameObject& chest, Animator* animator);
  // Stores `key` = 1 and pays `coins` through the wallet in the same flush, so the mark and the
  // coins are on disk together; the registry's coin label (may be null) shows the new balance
  // and its child 1 plays "go"; the bonus sound plays.
  static void Pay(App& app, const std::string& key, int coins, InitializationObjects* registry);
  // What a payment of `coins` already made shows: `label` (may be null) the new balance, its
  // child 1 "+ coins" and its "go"; the bonus sound on `bank`, or the scene's when null.
  static void ShowPayment(App& app, int coins, Text* label, SoundController2* bank);
};

}  // namespace romp::game
