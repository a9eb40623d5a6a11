#pragma once

#include <CLI/CLI.hpp>
#include <limits>
#include <string>
#include <vector>

#include "apps/common/CommandLine.h"
#include "net/udp/Transport.h"

// What the command lines of romp, romp-server and romp-bots share: the checks every value goes
// through, the usage text and how a refused command line is reported. Only the programs'
// option sources include this header (and with it CLI11).
namespace romp {

namespace cli {

inline constexpr long long kNoUpperBound = std::numeric_limits<long long>::max();

// A whole number from `min` to `max` (kNoUpperBound: `min` or more). CLI11's own range check
// reads "abc" and "1.5" as numbers out of range and prints the bounds as doubles; this says
// what is wrong.
CLI::Validator WholeNumber(long long min, long long max);
// A party mode of the hub's portals: 0 to 7, or -2 for the duels.
CLI::Validator PartyMode();
// A number above `above`, up to `max` ("0.5" is fine; "abc", "nan" and "inf" are not).
CLI::Validator NumberAbove(double above, double max);
// One of the given words.
CLI::Validator OneOf(std::vector<std::string> words);
// HOST:PORT with a port from 1 to 65535 and a host that resolves, checked once here: an
// address a program cannot reach would otherwise be retried for the whole run.
CLI::Validator ServerAddress();

// "--transport udp|enet", parsed straight into `kind`.
CLI::Option* AddTransport(CLI::App& cli, net::TransportKind& kind, const std::string& what);

// The usage (whose first line names every option, taken from the options themselves), the
// description column and "-h,--help". `cli`'s name is the program's.
void SetUp(CLI::App& cli);

// Parses; --help (of the program or of the command asked for) and every refusal come back
// as a CommandLine that stops the program.
CommandLine Parse(CLI::App& cli, int argc, const char* const* argv);

}  // namespace cli
}  // namespace romp
