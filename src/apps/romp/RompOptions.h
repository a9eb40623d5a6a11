#pragma once

#include <cstdint>
#include <string>

#include "apps/common/CommandLine.h"
#include "net/udp/Transport.h"

// The game's command line, read apart from the game so it can be checked without starting it.
namespace romp {

inline constexpr long kNoAutoplay = -100;

struct RompOptions {
  long frames = -1;  // run until interrupted
  int fps = 60;
  std::string profile;
  uint64_t seed = 0;
  bool headless = false;
  std::string screenshot;  // write the last frame here, then quit
  std::string server;      // HOST:PORT of a shared server; empty: the built-in one
  long port = 7777;        // UDP port of the built-in server
  net::TransportKind transport = net::kDefaultTransport;
  std::string adUnit = "romp-interstitial";  // the interstitial unit of the advert service
  long bots = -1;               // hub bots for company; -1: two when there is no window, else none
  bool noWindow = false;        // headless because no window could be had (not asked for)
  long autoplay = kNoAutoplay;  // the party mode the player plays by itself
  long screenshotScene = -1;    // --frames count from this scene's first frame; -1: from start
  std::string duels;  // with --autoplay -2: the series the host publishes ("01234"); empty: drawn
  long menuPage = -1;  // the start menu's page opened once it is ready (1 modes .. 5 settings)
  long scene = -1;     // the scene opened first instead of the start menu (build index)
  // The start menu creates (or joins) the room of this name; `ready` presses Ready there.
  std::string room;
  bool ready = false;
};

// Reads every option into `options`; a value out of its range, not a number, or a --server
// address that cannot be used (no port, a port out of range, a host that does not resolve) is
// refused here, before anything starts.
CommandLine ParseRompOptions(int argc, const char* const* argv, RompOptions& options);

}  // namespace romp
