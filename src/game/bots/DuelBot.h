#pragma once

#include <cstdint>
#include <memory>

#include "game/bots/LevelBot.h"

namespace romp::game {

// The policy of one duel: what a player does while its duel plays (phase 1 of the duels'
// clock). It is a level bot whose `Frame` is handed the running duel's root rather than a
// character; it acts the same way, only through the app's input and the buttons' operations.
// Starting the series, the results and the finish room stay with the party bot.
using DuelBot = LevelBot;

// The policy of the duel at `blockIndex` of the duels scene's blocks; null for a duel without
// one (the bot then waits for the duel's time to run out).
std::unique_ptr<DuelBot> MakeDuelBot(int blockIndex, uint64_t seed);

}  // namespace romp::game
