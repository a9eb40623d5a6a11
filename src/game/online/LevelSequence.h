#pragma once

#include <string>
#include <vector>

#include "net/Messages.h"

namespace romp {
class Random;
}

// The scene sequence a game room walks through, and the room searches of matchmaking. Shared
// by the hub's lobby controller, the start menu's matchmaking and the roster, so that every
// road into a room makes and reads the same room data. Room data comes from other clients:
// every read here takes whatever the room holds and never indexes past anything.
namespace romp::game::LevelSequence {

// Five different party levels (3 to 9) in random order, then the final results: "573961".
std::string NumbersOfLevels(Random& random);
// A single-level, duels or course room: the scene of the mode, then the final results.
// Mode 3 gives "51", mode −2 "01", mode 8 "101".
std::string SequenceOfMode(int mode);

// The sequence a new room of a mode plays: the mix draws its five levels, any other mode
// plays its own scene.
std::string SequenceFor(Random& random, int mode);
// The properties a game room starts with, written by its creator: a random "Bet" (0 to 19)
// and "Island" (0 to 359), level 0 of the sequence of `levelMode`, not started, the "Mode",
// server time 0. Rooms made from the hub also carry an empty "Block".
net::PropertyMap NewGameRoomProperties(Random& random, int mode, int levelMode, bool withBlock);

// The scene at a position of a sequence. A position past either end, or a character that is
// no decimal digit, gives the final results scene, as a room without a sequence does.
int SceneAt(const std::string& sequence, int position);
// The room's next scene to play: the digit of "NumbersLevelsInGame" (default "1") at
// "CurrentNumberLevel" (default 0). Values of the wrong type count as missing.
int SceneOfRoom(const net::PropertyMap& room);
// The scene at a position of the room's "NumbersLevelsInGame" (default "1").
int SceneOfRoomAt(const net::PropertyMap& room, int position);
// The first scene of a game started from the hub: duels play scene 2, a single level or a
// course plays mode + 2, the mix plays the room's sequence. A mode outside the table has no
// scene of its own and goes to the final results.
int StartScene(int mode, const net::PropertyMap& room);

// The room's obstacle-run start row, 0 to 19 whatever the room holds.
inline constexpr int kBetRows = 20;
int BetRow(const net::PropertyMap& room);

// The room's mode, when it carries one (an int "Mode"); hub rooms carry none.
bool RoomMode(const net::PropertyMap& properties, int& mode);
// Whether one more player fits: open and below its maximum.
bool HasSeat(const net::RoomListEntry& room);
// The first listed room of the mode with a seat, or null. Rooms without a mode are skipped;
// a room whose game has started ("Start") is joined like any other.
const net::RoomListEntry* FindRoomOfMode(const std::vector<net::RoomListEntry>& rooms, int mode);
// The first listed game room (any mode) with a seat, or null.
const net::RoomListEntry* FindAnyGameRoom(const std::vector<net::RoomListEntry>& rooms);

}  // namespace romp::game::LevelSequence
