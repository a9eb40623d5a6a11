// romp-bots' command line: a command and its options; every refused value stops the bots at
// start with status 2 and one line naming the option and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "apps/romp-bots/BotOptions.h"

namespace romp {
namespace {

// One command line the parser must refuse: the arguments after the program's name, and the exact
// message without its final newline.
struct Refused {
  std::vector<std::string> args;
  std::string line;
};

// Both the in-process test and the one that starts the real program go through this table, so a
// new case added here is checked both ways.
std::vector<Refused> RefusedCases() {
  const std::string b = "romp-bots: ";
  // Several numbers sit one step outside a limit, such as 17 for 2 to 16 or 65 for 1 to 64. Limits
  // belong to the command: --count 5 is fine for hub but too many for party. Mode -1 falls in the
  // gap between -2 and 0. nan and inf must fail as not being numbers, since nan compares false
  // with both limits of a range. --rooms is a relay option, so party reports it as unexpected.
  return {
      {{}, b + "name a command: relay, hub or party (--help lists their options)"},
      {{"dance"}, b + "'dance' is not a command; it must be relay, hub or party"},
      {{"--count", "3"}, b + "'--count' is not a command; it must be relay, hub or party"},
      {{"relay", "--rooms", "0"}, b + "--rooms: 0 is out of range; it must be 1 to 1000"},
      {{"relay", "--per-room", "17"}, b + "--per-room: 17 is out of range; it must be 2 to 16"},
      {{"relay", "--hz", "0"}, b + "--hz: 0 is out of range; it must be above 0 and at most 1000"},
      {{"relay", "--hz", "fast"}, b + "--hz: 'fast' is not a number"},
      {{"relay", "--bytes", "11"}, b + "--bytes: 11 is out of range; it must be 12 to 4000"},
      {{"relay", "--seconds", "600.5"},
       b + "--seconds: 600.5 is out of range; it must be above 0 and at most 600"},
      {{"relay", "--threads", "-1"}, b + "--threads: -1 is out of range; it must be 0 to 256"},
      {{"hub", "--count", "65"}, b + "--count: 65 is out of range; it must be 1 to 64"},
      {{"hub", "--seconds", "nan"}, b + "--seconds: 'nan' is not a number"},
      {{"hub", "--seed", "x"}, b + "--seed: 'x' is not a whole number"},
      {{"party", "--count", "5"}, b + "--count: 5 is out of range; it must be 1 to 4"},
      {{"party", "--mode", "8"}, b + "--mode: 8 is out of range; it must be -2 or 0 to 7"},
      {{"party", "--mode", "-1"}, b + "--mode: -1 is out of range; it must be -2 or 0 to 7"},
      {{"party", "--timeout", "0"},
       b + "--timeout: 0 is out of range; it must be above 0 and at most 3600"},
      {{"party", "--wait-seconds", "inf"}, b + "--wait-seconds: 'inf' is not a number"},
      {{"party", "--transport", "tcp"}, b + "--transport: 'tcp' is not udp or enet"},
      {{"party", "--server", "10.0.0.1:5055"},
       b + "--server: bots run only against this machine (127.x or localhost)"},
      {{"hub", "--server", "127.0.0.1"},
       b + "--server: address '127.0.0.1' has no port (HOST:PORT)"},
      {{"relay", "--server", "127.0.0.1:70000"},
       b + "--server: port '70000' is not a number from 1 to 65535"},
      {{"party", "--rooms", "3"}, b + "The following arguments were not expected: 3 --rooms"},
      {{"hub", "--count"}, b + "--count: 1 required N missing"},
  };
}

// Builds the argument array main would get, with the program's name first. The pointers borrow
// from args, so args has to stay unchanged until the parse returns.
CommandLine Parse(const std::vector<std::string>& args, BotOptions& options) {
  std::vector<const char*> argv{"romp-bots"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseBotOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(BotOptions, RefusesEachBadValueWithOneLineNamingTheOption) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    // Fresh options for each case, so that nothing a former case stored can affect this one.
    BotOptions options;
    const CommandLine result = Parse(c.args, options);
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 2);
    // The whole text is compared, not a part of it, so an extra usage hint or a second complaint
    // would fail the case.
    EXPECT_EQ(result.text, c.line);
  }
}

TEST(BotOptions, EachCommandFillsItsOwnSettings) {
  BotOptions relay;
  // Rooms 1000, per-room 2, bytes 4000 and seconds 600 lie exactly on their limits, the
  // counterpart of the refused values just beyond them. The assert stops the test here when
  // parsing fails, as the fields would then tell nothing.
  ASSERT_TRUE(
      Parse({"relay", "--server", "127.0.0.1:5056", "--rooms", "1000", "--per-room", "2", "--hz",
             "0.5", "--bytes", "4000", "--seconds", "600", "--threads", "3", "--transport", "udp"},
            relay)
          .run);
  EXPECT_EQ(relay.command, BotCommand::Relay);
  EXPECT_EQ(relay.relay.server, "127.0.0.1:5056");
  EXPECT_EQ(relay.relay.rooms, 1000);
  EXPECT_EQ(relay.relay.perRoom, 2);
  // 0.5 has an exact binary form, so equality needs no tolerance.
  EXPECT_EQ(relay.relay.hz, 0.5);
  EXPECT_EQ(relay.relay.bytes, 4000);
  EXPECT_EQ(relay.relay.seconds, 600);
  EXPECT_EQ(relay.relay.threads, 3);
  EXPECT_EQ(relay.relay.transport, net::TransportKind::Udp);

  BotOptions hub;
  ASSERT_TRUE(Parse({"hub", "--server", "localhost:7777", "--count", "64", "--seconds", "1.5",
                     "--seed", "9"},
                    hub)
                  .run);
  EXPECT_EQ(hub.command, BotCommand::Hub);
  EXPECT_EQ(hub.hub.server, "localhost:7777");
  EXPECT_EQ(hub.hub.count, 64);
  EXPECT_EQ(hub.hub.seconds, 1.5);
  EXPECT_EQ(hub.hub.seed, 9u);
  EXPECT_EQ(hub.relay.rooms, RelayLoadSettings{}.rooms) << "another command's settings stay";

  BotOptions party;
  // Count 1, mode 0 and timeout 3600 are again limits. The seed is larger than 4294967295, so it
  // reads back unchanged only if it is kept in more than 32 bits.
  ASSERT_TRUE(Parse({"party", "--count", "1", "--mode", "0", "--seed", "18446744073", "--timeout",
                     "3600", "--wait-seconds", "5"},
                    party)
                  .run);
  EXPECT_EQ(party.command, BotCommand::Party);
  EXPECT_EQ(party.party.count, 1);
  EXPECT_EQ(party.party.mode, 0);
  EXPECT_EQ(party.party.seed, 18446744073u);
  EXPECT_EQ(party.party.timeoutSeconds, 3600);
  EXPECT_EQ(party.party.waitSeconds, 5);
  // --server was left out, so the field must still hold what a default-built settings object has.
  EXPECT_EQ(party.party.server, PartyBotsSettings{}.server);
}

TEST(BotOptions, HelpListsEveryCommandsOptions) {
  // Each option is written with its value placeholder, exactly as the help prints it. The same
  // lists are checked against a command's own help and against its section in the program's help.
  const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
      {"relay",
       {"--server HOST:PORT", "--transport T", "--rooms R", "--per-room N", "--hz F", "--bytes B",
        "--seconds S", "--threads T"}},
      {"hub", {"--server HOST:PORT", "--transport T", "--count N", "--seconds S", "--seed K"}},
      {"party",
       {"--server HOST:PORT", "--transport T", "--count N", "--mode M", "--seed K", "--timeout S",
        "--wait-seconds W"}},
  };
  BotOptions o;
  const CommandLine all = Parse({"--help"}, o);
  // Help is not a run either, but it ends with status 0, which sets it apart from a refusal's 2.
  EXPECT_FALSE(all.run);
  EXPECT_EQ(all.status, 0);
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(all.text.rfind("usage: romp-bots relay|hub|party [--help]", 0), 0u) << all.text;
  for (const auto& [command, options] : commands) {
    SCOPED_TRACE(command);
    const CommandLine one = Parse({command, "--help"}, o);
    EXPECT_EQ(one.status, 0);
    // The usage part ends at the first blank line. Without one, find gives npos and substr takes
    // the whole text.
    const std::string usage = one.text.substr(0, one.text.find("\n\n"));
    ASSERT_EQ(usage.rfind("usage: romp-bots " + command + " ", 0), 0u) << one.text;
    for (const std::string& option : options) {
      // An option has to appear twice: in brackets in the usage part, and at the start of an
      // indented line that explains it.
      EXPECT_NE(usage.find("[" + option + "]"), std::string::npos) << option;
      EXPECT_NE(one.text.find("\n  " + option), std::string::npos) << option;
    }
    // The program's own --help shows each command with every option explained.
    const size_t section = all.text.find("\n" + command + "\n");
    // Must hold before the substr below, which throws when its start is npos.
    ASSERT_NE(section, std::string::npos) << all.text;
    // A section runs to the next blank line. For a last section with none after it, npos - section
    // is still larger than what remains, and substr stops at the end of the text.
    const std::string part = all.text.substr(section, all.text.find("\n\n", section) - section);
    for (const std::string& option : options)
      EXPECT_NE(part.find("  " + option + " "), std::string::npos) << option;
  }
}

// Runs the same cases through the built program, which shows that the parse result really becomes
// the exit status and the error output.
TEST(BotOptions, TheProgramStopsAtStartWithStatusTwoAndTheLine) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    const test::ProgramRun run = test::RunProgram(ROMP_BOTS_BINARY, c.args);
    EXPECT_EQ(run.status, 2);
    // The message must come with one newline and nothing else, and standard output must stay
    // empty.
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace romp
