#include "PartyBots.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "BotJson.h"
#include "BotOptions.h"
#include "engine/Log.h"
#include "game/bots/PartyBot.h"

namespace romp {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
// The modes a hub portal enters a party game room of (checkpoint courses and duels have no
// podium of this kind).
constexpr int kFirstPartyMode = 0;
constexpr int kLastPartyMode = 7;
// Log lines of a bot that did not finish shown with the error.
constexpr size_t kLastLines = 6;

const char* StageName(game::PartyBot::Stage s) {
  using Stage = game::PartyBot::Stage;
  switch (s) {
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
    case Stage::BackInHub:
      return "back in the hub";
    case Stage::GaveUp:
      return "gave up looking for the game room";
  }
  return "?";
}

}  // namespace

int RunPartyBots(const PartyBotsSettings& settings) {
  PartyBotsSettings s = settings;
  if (s.seed == 0) s.seed = std::random_device{}() | 1u;
  std::fprintf(stderr, "romp-bots: seed %llu\n", static_cast<unsigned long long>(s.seed));
  Log errors;
  std::vector<std::unique_ptr<game::PartyBot>> bots;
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
  std::vector<game::PartyBot::Stage> shown(bots.size(), game::PartyBot::Stage::Hub);
  while (true) {
    bool allDone = true;
    for (size_t i = 0; i < bots.size(); ++i) {
      auto& bot = bots[i];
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
    game::PartyBot::SendTogether(crew);
    if (allDone) break;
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
    if (!r.room.empty()) rooms.insert(r.room);  // a bot without a room is reported above
    if (!r.reachedPodium || !r.backInHub) {
      status = 1;
      std::fprintf(stderr, "romp-bots: %s did not finish (last stage: %s)\n",
                   bot->nickname().c_str(), StageName(bot->stage()));
      // What its game said last, for the reason.
      const auto& lines = bot->app().log().Lines();
      for (size_t k = lines.size() > kLastLines ? lines.size() - kLastLines : 0; k < lines.size();
           ++k)
        std::fprintf(stderr, "romp-bots:   %s said: %s\n", bot->nickname().c_str(),
                     lines[k].text.c_str());
    }
    std::printf(
        "{\"bot\":%s,\"nickname\":%s,\"mode\":%d,\"room\":%s,\"fullScore\":%d,\"place\":%d,"
        "\"coinsBefore\":%d,\"coinsAfter\":%d,\"backInHub\":%s,\"gaveUp\":%s}\n",
        JsonQuoted(bot->app().name()).c_str(), JsonQuoted(bot->nickname()).c_str(), bot->mode(),
        JsonQuoted(r.room).c_str(), r.fullScore, r.place, r.coinsBefore, r.coinsAfter,
        r.backInHub ? "true" : "false", r.gaveUp ? "true" : "false");
  }
  std::fflush(stdout);
  if (timedOut)
    std::fprintf(stderr, "romp-bots: the party did not finish within %.0f s\n", s.timeoutSeconds);
  if (rooms.size() > 1) {
    status = 1;
    std::fprintf(stderr, "romp-bots: matchmaking split the bots over %zu game rooms\n",
                 rooms.size());
  }
  bots.clear();  // each bot leaves its room and disconnects
  return status;
}

int PartyBotsCommand(int argc, char** argv) {
  PartyBotsSettings s;
  const bool read = ForEachOption(argc, argv, [&](const std::string& arg, const std::string& v) {
    if (arg == "--server") {
      s.server = v;
      return true;
    }
    if (arg == "--transport") return TransportOption(v, s.transport);
    char* end = nullptr;
    const double n = std::strtod(v.c_str(), &end);
    if (v.empty() || !end || *end != '\0') {
      std::fprintf(stderr, "romp-bots: %s wants a number, not \"%s\"\n", arg.c_str(), v.c_str());
      return false;
    }
    if (arg == "--count")
      s.count = static_cast<int>(n);
    else if (arg == "--mode")
      s.mode = static_cast<int>(n);
    else if (arg == "--seed")
      s.seed = static_cast<uint64_t>(n);
    else if (arg == "--timeout")
      s.timeoutSeconds = n;
    else if (arg == "--wait-seconds")
      s.waitSeconds = n;
    else
      return UnknownOption(arg);
    return true;
  });
  if (!read) return 2;
  // Bounded by design: the run stops by itself. A party room holds four.
  if (s.count < 1 || s.count > 4 || s.mode < kFirstPartyMode || s.mode > kLastPartyMode ||
      s.timeoutSeconds <= 0 || s.timeoutSeconds > 3600 || s.waitSeconds <= 0 ||
      s.waitSeconds > 3600) {
    std::fprintf(stderr,
                 "romp-bots: out of range (count 1..4, mode 0..7, timeout 0..3600, "
                 "wait-seconds 0..3600)\n");
    return 2;
  }
  if (!LocalServer(s.server)) return 2;
  return RunPartyBots(s);
}

}  // namespace romp
