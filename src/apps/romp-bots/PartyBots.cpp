/*
 * Plays one party with several bots in a single thread and judges the outcome. RunPartyBots
 * settles the seed, creates the bots, then steps them all at 60 frames a second until every one is
 * done or the time limit passes. Stage changes, warnings and errors go to stderr and the JSON
 * lines to stdout, so the results can be piped on their own. The results are read from the live
 * bots, which are destroyed last.
 */
#include "PartyBots.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "BotJson.h"
#include "engine/Log.h"
#include "game/bots/PartyBot.h"

namespace romp {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
static_assert(PartyBotsSettings::kDefaultWaitSeconds == game::PartyBot::kDefaultWaitSeconds,
              "the command line's default wait is the party bot's own");
// Log lines of a bot that did not finish shown with the error.
constexpr size_t kLastLines = 6;

// The switch has no default, so a compiler that checks enum switches can point out a stage added
// later. The final return covers values outside the enum.
const char* StageName(game::PartyBot::Stage s) {
  using Stage = game::PartyBot::Stage;
  switch (s) {
    case Stage::Menu:
      return "start menu";
    case Stage::Hub:
      return "hub";
    case Stage::Walking:
      return "walking to the portal";
    case Stage::Matching:
      return "looking for the game room";
    case Stage::Playing:
      return "playing";
    case Stage::Podium:
      return "on the podium";
    case Stage::Leaving:
      return "leaving";
    case Stage::BackAtMenu:
      return "back at the start menu";
    case Stage::GaveUp:
      return "gave up looking for the game room";
  }
  return "?";
}

}  // namespace

int RunPartyBots(const PartyBotsSettings& settings) {
  PartyBotsSettings s = settings;
  // Setting the lowest bit keeps a drawn seed from being 0. A printed 0 could not be replayed,
  // because passing it back would draw a new seed.
  if (s.seed == 0) s.seed = std::random_device{}() | 1u;
  std::fprintf(stderr, "romp-bots: seed %llu\n", static_cast<unsigned long long>(s.seed));
  Log errors;
  std::vector<std::unique_ptr<game::PartyBot>> bots;
  // Plain pointers to the bots owned by `bots`, in the form SendTogether takes. They stay valid
  // while the vector grows, since only the unique_ptrs move, and end with bots.clear().
  std::vector<game::PartyBot*> crew;
  for (int i = 0; i < s.count; ++i) {
    auto bot = game::PartyBot::Create(i, s.server, s.mode, s.seed, errors, s.transport);
    if (!bot) {
      std::fprintf(stderr, "romp-bots: cannot open a UDP socket for bot %d\n", i + 1);
      return 1;
    }
    bot->SetWaitSeconds(s.waitSeconds);
    crew.push_back(bot.get());
    bots.push_back(std::move(bot));
  }

  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto next = start;
  bool timedOut = false;
  // The last stage printed for each bot, by the same index as `bots`. It starts at Menu, so the
  // start menu is not announced at the beginning.
  std::vector<game::PartyBot::Stage> shown(bots.size(), game::PartyBot::Stage::Menu);
  while (true) {
    bool allDone = true;
    for (size_t i = 0; i < bots.size(); ++i) {
      auto& bot = bots[i];
      // A bot that is done still gets its frames until the others are done as well.
      bot->Frame(kFrameSeconds);
      // Progress on stderr, so a run of several minutes is worth watching.
      if (bot->stage() != shown[i]) {
        shown[i] = bot->stage();
        std::fprintf(stderr, "romp-bots: %6.1f s %s: %s\n", seconds(), bot->nickname().c_str(),
                     StageName(shown[i]));
      }
      for (const std::string& w : bot->TakeWarnings())
        std::fprintf(stderr, "romp-bots: warning: %s\n", w.c_str());
      allDone = allDone && bot->Done();
    }
    // Runs after every bot has had its frame of this round, including the round that ends the
    // loop.
    game::PartyBot::SendTogether(crew);
    if (allDone) break;
    // Checked after allDone, so a party that completes in the very round the limit passes is not
    // reported as timed out.
    if (seconds() > s.timeoutSeconds) {
      timedOut = true;
      break;
    }
    next +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }

  int status = 0;
  std::set<std::string> rooms;
  for (auto& bot : bots) {
    const game::PartyBot::Result& r = bot->result();
    // An empty name would count as a room of its own and make the split check below fire wrongly.
    if (!r.room.empty()) rooms.insert(r.room);  // a bot without a room is reported above
    if (!r.reachedPodium || !r.backAtMenu) {
      status = 1;
      std::fprintf(stderr, "romp-bots: %s did not finish (last stage: %s)\n",
                   bot->nickname().c_str(), StageName(bot->stage()));
      // What its game said last, for the reason.
      const auto& lines = bot->app().log().Lines();
      // Starts at the last six lines. With 10 lines k runs from 4 to 9, with 3 from 0 to 2. The
      // comparison comes first because the sizes are unsigned and 3 - 6 would wrap to a huge
      // index.
      for (size_t k = lines.size() > kLastLines ? lines.size() - kLastLines : 0; k < lines.size();
           ++k)
        std::fprintf(stderr, "romp-bots:   %s said: %s\n", bot->nickname().c_str(),
                     lines[k].text.c_str());
    }
    // Designated initializers must follow the order of the fields in PartyBotLine, so a field
    // moved there has to move here.
    const PartyBotLine line{.bot = bot->app().name(),
                            .nickname = bot->nickname(),
                            .mode = bot->mode(),
                            .room = r.room,
                            .fullScore = r.fullScore,
                            .place = r.place,
                            .coinsBefore = r.coinsBefore,
                            .coinsAfter = r.coinsAfter,
                            .backAtMenu = r.backAtMenu,
                            .gaveUp = r.gaveUp,
                            .duels = r.duels};
    std::printf("%s\n", ToJsonLine(line).c_str());
  }
  std::fflush(stdout);
  // This only prints. The exit code comes from the bots' own results and the room count below.
  if (timedOut)
    std::fprintf(stderr, "romp-bots: the party did not finish within %.0f s\n", s.timeoutSeconds);
  // Bots can all finish and still fail the run: the party counts only if they shared one game
  // room.
  if (rooms.size() > 1) {
    status = 1;
    std::fprintf(stderr, "romp-bots: matchmaking split the bots over %zu game rooms\n",
                 rooms.size());
  }
  bots.clear();  // each bot leaves its room and disconnects
  return status;
}

}  // namespace romp
