/*
 * Builds the command line of the bots and reads it into the caller's BotOptions. ParseBotOptions
 * registers three subcommands, each bound by reference to its own settings struct, so a successful
 * parse writes the values straight into those structs and an option that is not given leaves the
 * struct's default. The chosen subcommand's name then becomes `options.command`. The join
 * time-outs and the relay's drain time have no option here and keep their defaults.
 */
#include "BotOptions.h"

#include "apps/common/CommonOptions.h"

namespace romp {
namespace {

using cli::kNoUpperBound;
using cli::NumberAbove;
using cli::WholeNumber;

// Load and play bots run only against this machine.
CLI::Validator ThisMachine() {
  // A CLI11 validator returns an empty string to accept a value and an error text to refuse it.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.rfind("127.", 0) == 0 || text.rfind("localhost:", 0) == 0) return "";
        return "bots run only against this machine (127.x or localhost)";
      },
      "", "");
}

// --server and --transport, which every command has.
void AddServer(CLI::App& command, std::string& server, net::TransportKind& transport) {
  // The help text reads `server` while the option is being registered, so it shows the default of
  // the command's own struct: port 5055 for relay, 7777 for hub and party. An address has to pass
  // both checks below.
  command
      .add_option("--server", server, "the romp-server to play against (default " + server + ")")
      ->type_name("HOST:PORT")
      ->check(ThisMachine())
      ->check(cli::ServerAddress());
  cli::AddTransport(command, transport, "udp (ours) or enet (default enet)");
}

void AddRelay(CLI::App& cli, RelayLoadSettings& s) {
  CLI::App& c = *cli.add_subcommand(
      "relay",
      "R rooms of N clients; each client sends a reliable event of B bytes F times a second for "
      "S seconds; prints one JSON line (sent, delivered, expected, latency).");
  AddServer(c, s.server, s.transport);
  c.add_option("--rooms", s.rooms, "R rooms, 1 to 1000 (default 1)")
      ->type_name("R")
      ->check(WholeNumber(1, 1000));
  // At least two, because an event is counted as expected by the others in the room and a lone
  // client has none. The upper end also fits the uint8_t that carries the room's player limit.
  c.add_option("--per-room", s.perRoom, "N clients per room, 2 to 16 (default 4)")
      ->type_name("N")
      ->check(WholeNumber(2, 16));
  // Zero is excluded because the send period is 1e9 divided by this rate.
  c.add_option("--hz", s.hz, "F events a second per client, above 0 up to 1000 (default 20)")
      ->type_name("F")
      ->check(NumberAbove(0, 1000));
  // The lower end is the header of each event: an 8-byte send time and a 4-byte client index.
  c.add_option("--bytes", s.bytes, "B bytes per event, 12 to 4000 (default 32)")
      ->type_name("B")
      ->check(WholeNumber(12, 4000));
  c.add_option("--seconds", s.seconds, "S seconds of sending, above 0 up to 600 (default 10)")
      ->type_name("S")
      ->check(NumberAbove(0, 600));
  // A larger number than there are rooms is cut down to the number of rooms by RunRelayLoad.
  c.add_option("--threads", s.threads, "client threads, 0 to 256 (default 0: from the machine)")
      ->type_name("T")
      ->check(WholeNumber(0, 256));
}

void AddHub(CLI::App& cli, HubBotsSettings& s) {
  CLI::App& c = *cli.add_subcommand(
      "hub",
      "N players of the game go from the start menu into the hub, wander, jump and play "
      "emotions for S seconds; prints one JSON line per bot (hub room, nickname, other "
      "characters seen).");
  AddServer(c, s.server, s.transport);
  c.add_option("--count", s.count, "N bots, 1 to 64 (default 3)")
      ->type_name("N")
      ->check(WholeNumber(1, 64));
  // This time starts when all bots are in a hub room or the join time-out has passed, not at
  // program start.
  c.add_option("--seconds", s.seconds, "S seconds in the hub, above 0 up to 600 (default 20)")
      ->type_name("S")
      ->check(NumberAbove(0, 600));
  c.add_option("--seed", s.seed, "seed of the bots' user ids and choices (default 1)")
      ->type_name("K")
      ->check(WholeNumber(0, kNoUpperBound));
}

void AddParty(CLI::App& cli, PartyBotsSettings& s) {
  CLI::App& c = *cli.add_subcommand(
      "party",
      "N players of the game go from the start menu into the hub, walk into the portal of "
      "party mode M together, play its game room's levels to the final podium and leave back "
      "to the start menu; prints one JSON line per bot (room, fullScore, place, coinsBefore, "
      "coinsAfter, backAtMenu, gaveUp, duels) and exits 0 only when every bot came back to the "
      "start menu.");
  AddServer(c, s.server, s.transport);
  c.add_option("--count", s.count, "N bots, 1 to 4: a party room holds four (default 4)")
      ->type_name("N")
      ->check(WholeNumber(1, 4));
  c.add_option("--mode", s.mode,
               "M, the party mode of the hub portal, 0 to 7, or -2 for the duels (default 6)")
      ->type_name("M")
      ->check(cli::PartyMode());
  // Giving 0 is the same as leaving the option out: RunPartyBots then draws a seed.
  c.add_option("--seed", s.seed, "seed of the bots (default: drawn and printed)")
      ->type_name("K")
      ->check(WholeNumber(0, kNoUpperBound));
  // Measured from the first frame of the run, so the time spent in the menu and the hub counts
  // too.
  c.add_option("--timeout", s.timeoutSeconds,
               "S seconds at most for the whole game, above 0 up to 3600 (default 900; mode 6 "
               "takes 5 to 7 minutes)")
      ->type_name("S")
      ->check(NumberAbove(0, 3600));
  c.add_option("--wait-seconds", s.waitSeconds,
               "W: a bot that looks for its game room longer than this says so and gives up, "
               "above 0 up to 3600 (default 60)")
      ->type_name("W")
      ->check(NumberAbove(0, 3600));
}

}  // namespace

CommandLine ParseBotOptions(int argc, const char* const* argv, BotOptions& options) {
  CLI::App cli("", "romp-bots");
  cli::SetUp(cli);  // before the commands, which take its usage and help flag
  AddRelay(cli, options.relay);
  AddHub(cli, options.hub);
  AddParty(cli, options.party);
  // Exactly one command per run, which is what lets the code below take the front of the parsed
  // subcommands.
  cli.require_subcommand(1, 1);
  // The settings are filled in during this call through the registered references.
  // `options.command` is set only further down, once the line has been accepted.
  const CommandLine line = cli::Parse(cli, argc, argv);
  // CLI11 says only "A subcommand is required"; this names the commands.
  if (line.status == 2 && cli.get_subcommands().empty())
    return {false, 2,
            argc < 2 ? "romp-bots: name a command: relay, hub or party (--help lists their "
                       "options)"
                     : "romp-bots: '" + std::string(argv[1]) +
                           "' is not a command; it must be relay, hub or party"};
  if (!line.run) return line;
  const std::string name = cli.get_subcommands().front()->get_name();
  // Relay needs no test of its own, as it is the one registered command left. A new command needs
  // a branch here, or it would run as relay.
  options.command = name == "hub"     ? BotCommand::Hub
                    : name == "party" ? BotCommand::Party
                                      : BotCommand::Relay;
  return line;
}

}  // namespace romp
