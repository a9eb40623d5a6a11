#pragma once

#include <cstdint>
#include <memory>

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The policy of one party level: what a player of that level does while its character plays
// (player state 1). It looks at the level the way the player sees it (rays from the
// character, the course ahead) and acts only through the app's input: taps, held buttons,
// keys. Starting the level and restarting after a fall (taps while the player states wait
// for one) stay with the party bot.
class LevelBot {
 public:
  virtual ~LevelBot() = default;
  // One decision after the app's frame, on the bot's own character (a duel's bot: on the
  // running duel's root); the input it feeds acts in the app's next frame.
  virtual void Frame(App& app, GameObject& character) = 0;
  // Lets go of everything it holds (the level or duel ended, or the character is not playing).
  virtual void Release(App& app) = 0;
};

// The policy of a party level (1 "Fly" to 7 "Dash", without 6 "Run", which has its own
// runner bot); null for a level without one (the bot then only taps to start).
std::unique_ptr<LevelBot> MakeLevelBot(int level, uint64_t seed);

}  // namespace romp::game
