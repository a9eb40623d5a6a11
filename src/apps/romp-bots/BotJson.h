#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The JSON lines romp-bots prints on stdout, one per bot (or one per run for the load). The
// texts in them (bot names, nicknames, room names) are players' bytes: any of them comes out
// as a valid JSON string, and bytes that are not UTF-8 as U+FFFD.
namespace romp {

struct HubBotLine {
  std::string bot, room, nickname;
  int others = 0;
  size_t players = 0;
};

struct PartyBotLine {
  std::string bot, nickname;
  int mode = 0;
  std::string room;
  int fullScore = 0, place = 0, coinsBefore = 0, coinsAfter = 0;
  bool backAtMenu = false, gaveUp = false;  // back in the start menu's lobby after the podium
  std::string duels;  // the duels played, in order (digits of the series); empty in a party game
};

struct RelayLine {
  int rooms = 0, clients = 0;
  uint64_t sent = 0, delivered = 0, expected = 0;
  double deliveredPerSecond = 0, p50Ms = 0, p99Ms = 0, maxMs = 0;
};

// One line each, without the newline; keys in the order above.
std::string ToJsonLine(const HubBotLine& line);
std::string ToJsonLine(const PartyBotLine& line);
std::string ToJsonLine(const RelayLine& line);

}  // namespace romp
