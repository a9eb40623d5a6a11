// romp-bots: headless clients for load against a romp-server.

#include "BotOptions.h"
#include "HubBots.h"
#include "PartyBots.h"
#include "RelayLoad.h"

// Parses the command line and hands the chosen command's settings to its runner, whose return
// value becomes the exit code; when the parse says not to run, Finish supplies the code instead.
int main(int argc, char** argv) {
  romp::BotOptions options;
  const romp::CommandLine commandLine = romp::ParseBotOptions(argc, argv, options);
  if (!commandLine.run) return commandLine.Finish();
  switch (options.command) {
    case romp::BotCommand::Hub:
      return romp::RunHubBots(options.hub);
    case romp::BotCommand::Party:
      return romp::RunPartyBots(options.party);
    case romp::BotCommand::Relay:
      break;
  }
  return romp::RunRelayLoad(options.relay);
}
