/*
 * Runs several hub bots in one thread at 60 frames a second and reports where each ended up.
 * RunHubBots creates all bots first, steps them in turn until the play time is over, prints a
 * result line for each and only then destroys them, since the results are read from the live bots.
 */
#include "HubBots.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BotJson.h"
#include "engine/Log.h"
#include "game/bots/HubBot.h"

namespace romp {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

int RunHubBots(const HubBotsSettings& s) {
  Log errors;
  std::vector<std::unique_ptr<game::HubBot>> bots;
  for (int i = 0; i < s.count; ++i) {
    // If one bot cannot be created the run ends here, and the bots made so far are destroyed with
    // the vector.
    auto bot = game::HubBot::Create(i, s.server, s.seed, errors, s.transport);
    if (!bot) {
      std::fprintf(stderr, "romp-bots: cannot open a UDP socket for bot %d\n", i + 1);
      return 1;
    }
    bots.push_back(std::move(bot));
  }

  const auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // Play for the given time once everyone is in (or the join time-out ran out).
  double playUntil = -1;
  auto next = start;
  while (true) {
    const double now = seconds();
    bool allIn = true;
    for (auto& bot : bots) {
      bot->Frame(kFrameSeconds, now);
      for (const std::string& w : bot->TakeWarnings())
        std::fprintf(stderr, "romp-bots: warning: %s\n", w.c_str());
      allIn = allIn && bot->InHubRoom();
    }
    // A negative playUntil means the play time has not started. If everyone is in at 4 s with 20 s
    // to play, the loop ends at 24 s; if someone never gets in, it ends about 20 s after the join
    // time-out.
    if (playUntil < 0 && (allIn || now > s.joinTimeoutSeconds)) playUntil = now + s.seconds;
    if (playUntil >= 0 && now >= playUntil) break;
    next +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    // After a slow frame the schedule restarts from now, so missed frames are dropped instead of
    // run in a burst.
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }

  int status = 0;
  for (auto& bot : bots) {
    std::string room = bot->RoomName();
    // A bot that failed still gets its line; only the exit code changes.
    if (room.empty() || !bot->HasCharacter()) status = 1;
    const HubBotLine line{bot->app().name(), room, bot->nickname(), bot->OtherCharacters(),
                          bot->PlayersInRoom()};
    std::printf("%s\n", ToJsonLine(line).c_str());
  }
  std::fflush(stdout);
  bots.clear();  // each bot leaves its room and disconnects
  return status;
}

}  // namespace romp
