#pragma once

#include "BotSettings.h"
#include "apps/common/CommandLine.h"

// romp-bots' command line: one command (relay, hub or party) and its options, read apart from
// the bots so it can be checked without starting any.
namespace romp {

enum class BotCommand { Relay, Hub, Party };

struct BotOptions {
  BotCommand command = BotCommand::Relay;
  RelayLoadSettings relay;
  HubBotsSettings hub;
  PartyBotsSettings party;
};

// Reads the command and its options into `options`. Every run is bounded, so each count and
// time has a range; a value outside it, not a number, or a --server that is not a usable
// address on this machine (bots only ever play against 127.x or localhost) is refused with one
// line naming the option and why (status 2).
CommandLine ParseBotOptions(int argc, const char* const* argv, BotOptions& options);

}  // namespace romp
