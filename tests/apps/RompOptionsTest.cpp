// The game's command line: every refused value stops the program at start with status 2 and
// one line naming the option and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "apps/romp/RompOptions.h"

namespace romp {
namespace {

// A host name with a label longer than DNS allows: it never resolves, and the resolver
// refuses it without asking the network.
const std::string kUnresolvable = std::string(64, 'a') + ".invalid";

// The arguments of one refused start and the complete message expected for it, without the newline
// the program adds.
struct Refused {
  std::vector<std::string> args;
  std::string line;
};

// Feeds both the parser test and the test of the real program, which must agree on every message.
std::vector<Refused> RefusedCases() {
  // The long run of nines does not fit a signed 64-bit integer, yet it must be reported as out of
  // range and not as a malformed number. Autoplay -1 lies in the gap between -2 and 0. Of the
  // duels, 01231 repeats the digit 1 and 0123 is one digit short. The server addresses fail one
  // stage at a time: no port, no host, a port too large, a port with a letter after it, and at
  // last a well-formed address whose host does not resolve.
  return {
      {{"--frames", "-1"}, "romp: --frames: -1 is out of range; it must be 0 or more"},
      {{"--frames", "abc"}, "romp: --frames: 'abc' is not a whole number"},
      {{"--frames", "99999999999999999999"},
       "romp: --frames: 99999999999999999999 is out of range; it must be 0 or more"},
      {{"--bots", "17"}, "romp: --bots: 17 is out of range; it must be 0 to 16"},
      {{"--bots", "-1"}, "romp: --bots: -1 is out of range; it must be 0 to 16"},
      {{"--port", "70000"}, "romp: --port: 70000 is out of range; it must be 0 to 65535"},
      {{"--fps", "0"}, "romp: --fps: 0 is out of range; it must be 1 to 1000"},
      {{"--fps", "1.5"}, "romp: --fps: '1.5' is not a whole number"},
      {{"--autoplay", "8"}, "romp: --autoplay: 8 is out of range; it must be -2 or 0 to 7"},
      {{"--autoplay", "-1"}, "romp: --autoplay: -1 is out of range; it must be -2 or 0 to 7"},
      {{"--duels", "01231"}, "romp: --duels: needs five different digits, such as 01234"},
      {{"--duels", "0123"}, "romp: --duels: needs five different digits, such as 01234"},
      {{"--seed", "-3"}, "romp: --seed: -3 is out of range; it must be 0 or more"},
      {{"--screenshot-scene", "x"}, "romp: --screenshot-scene: 'x' is not a whole number"},
      {{"--menu-page", "6"}, "romp: --menu-page: 6 is out of range; it must be 1 to 5"},
      {{"--menu-page", "0"}, "romp: --menu-page: 0 is out of range; it must be 1 to 5"},
      {{"--scene", "-1"}, "romp: --scene: -1 is out of range; it must be 0 or more"},
      {{"--transport", "tcp"}, "romp: --transport: 'tcp' is not udp or enet"},
      {{"--server", "nohost"}, "romp: --server: address 'nohost' has no port (HOST:PORT)"},
      {{"--server", ":5055"}, "romp: --server: address ':5055' has no host (HOST:PORT)"},
      {{"--server", "127.0.0.1:70000"},
       "romp: --server: port '70000' is not a number from 1 to 65535"},
      {{"--server", "127.0.0.1:80x"}, "romp: --server: port '80x' is not a number from 1 to 65535"},
      {{"--server", kUnresolvable + ":5055"},
       "romp: --server: host " + kUnresolvable + " cannot be resolved"},
      {{"--frames"}, "romp: --frames: 1 required N missing"},
      {{"--bogus"}, "romp: The following argument was not expected: --bogus"},
  };
}

// Puts the program's name in front, as main receives it, so even an empty args gives an argument
// count of 1. The pointers refer into args and are good only while it lives.
CommandLine Parse(const std::vector<std::string>& args, RompOptions& options) {
  std::vector<const char*> argv{"romp"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseRompOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(RompOptions, RefusesEachBadValueWithOneLineNamingTheOption) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    // A new object for each case keeps values from an earlier parse out of this one.
    RompOptions options;
    const CommandLine result = Parse(c.args, options);
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 2);
    // Comparing the full text pins the wording, the option's name and the range it states, so a
    // changed limit has to be changed in the table too.
    EXPECT_EQ(result.text, c.line);
  }
}

TEST(RompOptions, TakesValuesAtTheEdgesOfTheirRanges) {
  RompOptions o;
  // Frames 0 is the lowest value allowed; bots 16, port 65535, fps 1000 and autoplay 7 are the
  // highest. One step further, such as bots 17 or autoplay 8, is in the refused table. --headless
  // takes no value, so --profile right after it must still be read as an option.
  const CommandLine result = Parse({"--frames",
                                    "0",
                                    "--bots",
                                    "16",
                                    "--port",
                                    "65535",
                                    "--fps",
                                    "1000",
                                    "--autoplay",
                                    "7",
                                    "--server",
                                    "127.0.0.1:5055",
                                    "--transport",
                                    "udp",
                                    "--seed",
                                    "42",
                                    "--headless",
                                    "--profile",
                                    "/tmp/p",
                                    "--screenshot-scene",
                                    "8"},
                                   o);
  // On failure the refusal message is printed, which names the option that was turned down.
  ASSERT_TRUE(result.run) << result.text;
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.bots, 16);
  EXPECT_EQ(o.port, 65535);
  EXPECT_EQ(o.fps, 1000);
  EXPECT_EQ(o.autoplay, 7);
  EXPECT_EQ(o.server, "127.0.0.1:5055");
  EXPECT_EQ(o.transport, net::TransportKind::Udp);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.profile, "/tmp/p");
  EXPECT_EQ(o.screenshotScene, 8);
}

TEST(RompOptions, TheDuelsAreAModeOfAutoplayWithAChosenSeries) {
  RompOptions o;
  // Mode -2 is the single negative value autoplay takes. The series 57602 has five different
  // digits, and it shows that they need not come from 0 to 4 as in the message's example.
  const CommandLine result = Parse({"--autoplay", "-2", "--duels", "57602"}, o);
  ASSERT_TRUE(result.run) << result.text;
  EXPECT_EQ(o.autoplay, -2);
  EXPECT_EQ(o.duels, "57602");
}

TEST(RompOptions, NoArgumentsKeepTheDefaults) {
  RompOptions o;
  ASSERT_TRUE(Parse({}, o).run);
  // The command line refuses -1 for frames and bots, so this default can only mean that the option
  // was not given. That keeps it distinct from an explicit 0, which both accept.
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.bots, -1);
  EXPECT_EQ(o.autoplay, kNoAutoplay);
  EXPECT_EQ(o.transport, net::kDefaultTransport);
  // An empty server is the state without --server; given text must have both a host and a port to
  // be accepted.
  EXPECT_TRUE(o.server.empty());
}

TEST(RompOptions, HelpIsAUsageLineNamingEveryOption) {
  RompOptions o;
  const CommandLine help = Parse({"--help"}, o);
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.status, 0);
  // Only the part before the first blank line counts as usage, so an option explained further down
  // but left out of the usage fails the test.
  const std::string usage = help.text.substr(0, help.text.find("\n\n"));
  // Searching backwards from position 0 can match nowhere but at the start.
  ASSERT_EQ(usage.rfind("usage: romp ", 0), 0u) << help.text;
  for (const char* option :
       {"--headless", "--screenshot FILE", "--frames N", "--fps N", "--profile DIR", "--seed N",
        "--server HOST:PORT", "--ad-unit ID", "--bots N", "--port N", "--transport T",
        "--autoplay MODE", "--duels DIGITS", "--menu-page N", "--screenshot-scene N", "--help"}) {
    // The closing bracket makes the match exact: "[--screenshot FILE]" cannot be satisfied by the
    // entry for --screenshot-scene, nor by another placeholder.
    EXPECT_NE(usage.find(std::string("[") + option + "]"), std::string::npos) << option;
  }
}

TEST(RompOptions, TheProgramStopsAtStartWithStatusTwoAndTheLine) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    // The cases are const, so the extra flag goes into a copy; the trace above still shows the
    // case as the table has it.
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--headless");  // were anything to start, no window
    const test::ProgramRun run = test::RunProgram(ROMP_BINARY, args);
    // Status 2 also rules out a program that could not be started, which RunProgram reports as
    // 127, and one ended by a signal, reported as -1.
    EXPECT_EQ(run.status, 2);
    // The refusal is the same with --headless in front, so accepting that flag first must add
    // nothing to the output.
    EXPECT_EQ(run.err, c.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace romp
