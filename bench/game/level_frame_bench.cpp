// A client frame of a party level in play: four party bots on the simulated network reach the
// level of the benchmark's mode and play it; each iteration times one frame of all four apps
// (engine, physics, game components, the null presentation) and the server's share; the bots
// decide between the timed frames. "client_frame" is that frame divided among the four clients (seconds; the
// level lasts 300 s alone, far longer than measured).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "ScenarioWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/PartyBot.h"
#include "game/core/NetworkKeys.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {
namespace {

using game::PartyBot;
constexpr int kClients = 4;

bool Playing(App& app) {
  for (auto* states : app.scenes().FindObjectsOfType<game::PlayerStates_1>())
    if (states->IsMine1 && states->statePers == game::PlayerStates_1::kPlaying) return true;
  return false;
}

void BM_LevelClientFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  ScenarioWorld world(net::SimSettings{}, 1.0 / 60.0);
  std::vector<std::unique_ptr<PartyBot>> bots;
  std::vector<PartyBot*> crew;
  for (int i = 0; i < kClients; ++i) {
    App& app =
        OpenHub(world, game::bot::Nickname(i), [i](App& a) { game::bot::StoreIdentity(a, i); });
    bots.push_back(std::make_unique<PartyBot>(app, i, mode, 7));
    crew.push_back(bots.back().get());
  }
  auto stepBots = [&] {
    for (auto& b : bots) {
      b->Update();
      b->TakeWarnings();
    }
    PartyBot::SendTogether(crew);
  };
  // Every bot has had its character playing (one may have fallen again meanwhile).
  std::vector<bool> played(bots.size(), false);
  const bool inPlay = world.RunUntil(
      [&] {
        stepBots();
        bool all = true;
        for (size_t i = 0; i < bots.size(); ++i) {
          played[i] = played[i] || Playing(bots[i]->app());
          all = all && played[i];
        }
        return all;
      },
      180);
  if (!inPlay) {
    std::string stages;
    for (auto& b : bots)
      stages += " " + std::to_string(static_cast<int>(b->stage())) + "/" +
                std::to_string(b->app().scenes().activeScene().buildIndex);
    state.SkipWithError(("the four bots did not reach the level in play; stage/scene:" + stages).c_str());
    return;
  }
  world.Seconds(3);  // past the start: the course is built, everyone moves
  // Only the apps' frames are timed; the bots' decisions (some plan with many rays) are not
  // part of a player's frame.
  for (auto _ : state) {
    world.sim().Step();
    state.PauseTiming();
    stepBots();
    state.ResumeTiming();
  }
  state.counters["client_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kClients,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace
}  // namespace romp::test

// Modes 1 "Fly" to 7 "Dash".
BENCHMARK(romp::test::BM_LevelClientFrame)
    ->DenseRange(1, 7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
