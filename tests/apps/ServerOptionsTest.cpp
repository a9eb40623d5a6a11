// romp-server's command line: every refused value stops the server at start with status 2 and
// one line naming the option and the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "apps/romp-server/ServerOptions.h"

namespace romp {
namespace {

// Arguments the server must refuse, paired with the full message it gives, without the closing
// newline.
struct Refused {
  std::vector<std::string> args;
  std::string line;
};

// One table serves the parser test and the program test below, so the two cannot drift apart.
std::vector<Refused> RefusedCases() {
  const std::string p = "romp-server: ";
  // Many limits are probed one step outside: connections at 0 and 4001, players at 256, tick at
  // 1001, batch at 51. 2147483647 is the largest signed 32-bit value, and the message size of
  // 99999999999 must be refused rather than wrapped into that range. A value with a fraction or
  // trailing letters, such as 1.5 or 80x, is not cut down to its leading digits but refused as no
  // whole number.
  return {
      {{"--port", "70000"}, p + "--port: 70000 is out of range; it must be 0 to 65535"},
      {{"--port", "80x"}, p + "--port: '80x' is not a whole number"},
      {{"--max-connections", "0"},
       p + "--max-connections: 0 is out of range; it must be 1 to 4000"},
      {{"--max-connections", "4001"},
       p + "--max-connections: 4001 is out of range; it must be 1 to 4000"},
      {{"--max-players", "256"}, p + "--max-players: 256 is out of range; it must be 1 to 255"},
      {{"--max-rooms", "0"}, p + "--max-rooms: 0 is out of range; it must be 1 to 2147483647"},
      {{"--rate", "-5"}, p + "--rate: -5 is out of range; it must be 1 to 2147483647"},
      {{"--burst", "1.5"}, p + "--burst: '1.5' is not a whole number"},
      {{"--message-bytes", "99999999999"},
       p + "--message-bytes: 99999999999 is out of range; it must be 1 to 2147483647"},
      {{"--log-level", "loud"}, p + "--log-level: 'loud' is not debug, info, warning or error"},
      {{"--transport", "tcp"}, p + "--transport: 'tcp' is not udp or enet"},
      {{"--status-seconds", "-1"},
       p + "--status-seconds: -1 is out of range; it must be 0 to 2147483647"},
      {{"--metrics-port", "65536"},
       p + "--metrics-port: 65536 is out of range; it must be 0 to 65535"},
      {{"--tick-ms", "1001"}, p + "--tick-ms: 1001 is out of range; it must be 0 to 1000"},
      {{"--batch-ms", "51"}, p + "--batch-ms: 51 is out of range; it must be 0 to 50"},
      {{"--batch-max-ms", "x"}, p + "--batch-max-ms: 'x' is not a whole number"},
      {{"--socket-buffer-kb", "0"},
       p + "--socket-buffer-kb: 0 is out of range; it must be 1 to 1048576"},
      {{"--seed", "-1"}, p + "--seed: -1 is out of range; it must be 0 or more"},
      {{"--port"}, p + "--port: 1 required N missing"},
      {{"--bogus"}, p + "The following argument was not expected: --bogus"},
  };
}

// Gives the parser the same shape of input as main, the program's name first and the arguments
// after it. The array only borrows the strings, which the caller keeps alive during the call.
CommandLine Parse(const std::vector<std::string>& args, ServerOptions& options) {
  std::vector<const char*> argv{"romp-server"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseServerOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(ServerOptions, RefusesEachBadValueWithOneLineNamingTheOption) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    // Each case starts from default options, so the order of the table does not matter.
    ServerOptions options;
    const CommandLine result = Parse(c.args, options);
    // A refusal has three parts that must agree: do not run, exit with 2, and print this text.
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.text, c.line);
  }
}

TEST(ServerOptions, TakesValuesAtTheEdgesOfTheirRangesIntoTheirFields) {
  ServerOptions o;
  // Port, connections, rooms, players, tick, batch and socket buffer are at their upper limits,
  // and the zeros are lower limits. Rate 7, burst 9 and message size 512 are simply different from
  // one another, so a value stored in the wrong field would show. A batch maximum of 0 next to a
  // batch of 50 is accepted: the parser does not hold the two against each other.
  const CommandLine result = Parse({"--port",
                                    "65535",
                                    "--transport",
                                    "udp",
                                    "--bind",
                                    "0.0.0.0",
                                    "--max-connections",
                                    "4000",
                                    "--max-rooms",
                                    "2147483647",
                                    "--max-players",
                                    "255",
                                    "--rate",
                                    "7",
                                    "--burst",
                                    "9",
                                    "--message-bytes",
                                    "512",
                                    "--game-version",
                                    "3.1",
                                    "--log-level",
                                    "warning",
                                    "--status-seconds",
                                    "0",
                                    "--metrics-port",
                                    "0",
                                    "--tick-ms",
                                    "1000",
                                    "--batch-ms",
                                    "50",
                                    "--batch-max-ms",
                                    "0",
                                    "--socket-buffer-kb",
                                    "1048576",
                                    "--seed",
                                    "42"},
                                   o);
  // Stops here with the refusal text if any one value is turned down, since the field checks would
  // then only add noise.
  ASSERT_TRUE(result.run) << result.text;
  EXPECT_EQ(o.enet.port, 65535);
  EXPECT_EQ(o.transport, net::TransportKind::Udp);
  EXPECT_EQ(o.enet.bindHost, "0.0.0.0");
  EXPECT_EQ(o.enet.maxPeers, 4000u);
  // The option's upper limit has to arrive whole in the unsigned field.
  EXPECT_EQ(o.settings.limits.maxRooms, 2147483647u);
  EXPECT_EQ(o.settings.limits.maxPlayersPerRoom, 255);  // the whole byte, not a wrap
  EXPECT_EQ(o.settings.limits.messagesPerSecond, 7);
  EXPECT_EQ(o.settings.limits.messageBurst, 9);
  EXPECT_EQ(o.settings.wire.maxClientMessageBytes, 512u);
  EXPECT_EQ(o.settings.gameVersion, "3.1");
  EXPECT_EQ(o.level, LogLevel::Warning);
  EXPECT_EQ(o.statusSeconds, 0);
  // Zero is a real setting here and must not be taken for an absent option, which leaves -1 in
  // this field.
  EXPECT_EQ(o.metricsPort, 0);
  EXPECT_EQ(o.tickMs, 1000);
  EXPECT_EQ(o.batchMs, 50);
  EXPECT_EQ(o.batchMaxMs, 0);
  // The option counts in KiB and the fields in bytes: 1048576 x 1024 is 2 to the power 30. This
  // single option sets both the receive and the send buffer.
  EXPECT_EQ(o.enet.receiveBufferBytes, size_t{1} << 30);
  EXPECT_EQ(o.enet.sendBufferBytes, size_t{1} << 30);
  EXPECT_EQ(o.settings.seed, 42u);
}

TEST(ServerOptions, NoArgumentsKeepTheDefaults) {
  ServerOptions o;
  ASSERT_TRUE(Parse({}, o).run);
  // Changing a default changes what a server started without arguments does, so these expectations
  // have to be updated together with it.
  EXPECT_EQ(o.enet.port, 5055);
  EXPECT_EQ(o.enet.maxPeers, 4000u);
  // 4096 KiB, written as a product to show the unit the option uses.
  EXPECT_EQ(o.enet.receiveBufferBytes, 4096u * 1024);
  EXPECT_EQ(o.transport, net::kDefaultTransport);
  EXPECT_EQ(o.level, LogLevel::Info);
  // -1 is outside what the command line accepts for the metrics port, the tick and the batch, so
  // in these three fields it can only mean that the option was not given.
  EXPECT_EQ(o.metricsPort, -1);
  EXPECT_EQ(o.tickMs, -1);
  EXPECT_EQ(o.batchMs, -1);
  EXPECT_EQ(o.batchMaxMs, 16);
}

TEST(ServerOptions, HelpIsAUsageLineNamingEveryOption) {
  ServerOptions o;
  const CommandLine help = Parse({"--help"}, o);
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.status, 0);
  // Cuts off everything from the first blank line on, leaving the usage part; the explanations are
  // searched in the full text instead.
  const std::string usage = help.text.substr(0, help.text.find("\n\n"));
  // Position 0 limits rfind to a match at the start. The trailing space makes sure the program's
  // name ends there.
  ASSERT_EQ(usage.rfind("usage: romp-server ", 0), 0u) << help.text;
  for (const char* option :
       {"--port N", "--transport T", "--bind ADDRESS", "--max-connections N", "--max-rooms N",
        "--max-players N", "--rate N", "--burst N", "--message-bytes N", "--game-version V",
        "--log-level L", "--status-seconds N", "--metrics-port N", "--tick-ms N", "--batch-ms N",
        "--batch-max-ms N", "--seed N", "--socket-buffer-kb N"}) {
    // With the brackets around it, "--batch-ms N" cannot be found by way of "--batch-max-ms N",
    // and the placeholder letter is checked too.
    EXPECT_NE(usage.find(std::string("[") + option + "]"), std::string::npos) << option;
    // ... and each has its line of explanation below.
    EXPECT_NE(help.text.find(std::string("\n  ") + option), std::string::npos) << option;
  }
  // Kept out of the list above because only its place in the usage is required here, not an
  // explanation line that starts with it.
  EXPECT_NE(usage.find("[--help]"), std::string::npos);
}

TEST(ServerOptions, TheProgramStopsAtStartWithStatusTwoAndTheLine) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(test::Describe(c.args));
    const test::ProgramRun run = test::RunProgram(ROMP_SERVER_BINARY, c.args);
    // RunProgram gives 127 when the program cannot be executed and -1 when it ends by a signal, so
    // 2 shows that the server itself refused.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.line + "\n");
    // The message belongs on the error stream alone, whichever option was wrong.
    EXPECT_EQ(run.out, "");
  }
  // Help goes the other way round from a refusal: the text is on standard output, the error stream
  // stays empty and the status is 0, so a calling script sees success.
  const test::ProgramRun help = test::RunProgram(ROMP_SERVER_BINARY, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: romp-server ", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace romp
