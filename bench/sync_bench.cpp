// Client cost per frame of a busy room: 8 players' characters streaming their transforms at
// 10 per second and 300 room-owned objects. Target: well under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "net/sync/NetworkTransformView.h"
#include "scenario/ScenarioWorld.h"

namespace romp {
namespace {

void SetUp(App& app) {
  app.scenes().AddScene(0, "Room", [](App&) {});
  // Instantiate names its template as a string, so each of the eight apps registers both names.
  // Only "Character" carries a NetworkTransformView: a "Piece" adds to the number of views without
  // streaming a transform.
  app.templates().Register("Character", [](GameObject& root) {
    root.AddComponent<net::NetworkView>();
    root.AddComponent<net::NetworkTransformView>();
  });
  app.templates().Register("Piece",
                           [](GameObject& root) { root.AddComponent<net::NetworkView>(); });
}

void BM_ClientFrameInABusyRoom(benchmark::State& state) {
  test::ScenarioWorld world;
  std::vector<App*> apps;
  for (int i = 0; i < 8; ++i) {
    App& app = world.AddApp("p" + std::to_string(i), SetUp);
    app.scenes().LoadScene(0);
    auto& c = test::ScenarioWorld::ClientOf(app);
    c.Connect();
    // The connection has to be up before the join is asked for, and the room joined before its
    // session instantiates anything below.
    world.RunUntil([&] { return c.IsConnected(); });
    net::RoomOptions options;
    options.maxPlayers = 8;
    c.JoinOrCreateRoom("busy", options);
    world.RunUntil([&] { return c.InRoom(); });
    apps.push_back(&app);
  }
  std::vector<GameObject*> characters;
  for (App* app : apps)
    characters.push_back(test::ScenarioWorld::Session(*app).Instantiate("Character", {}, {}));
  auto& host = test::ScenarioWorld::Session(*apps[0]);
  for (int i = 0; i < 300; ++i)
    host.Instantiate("Piece", {static_cast<float>(i), 0, 0}, {}, net::Value(), true);
  world.Seconds(2);
  // 308 is 8 characters plus 300 pieces. After SkipWithError the timed loop runs no iterations.
  if (host.Views().size() != 308) state.SkipWithError("the room did not fill");

  App& measured = *apps[3];
  // The loop takes over the clock here: it starts from the simulation's time and hands `now` to
  // the network and the server itself.
  double now = world.sim().now();
  const double dt = 1.0 / 60.0;
  int frame = 0;
  for (auto _ : state) {
    now += dt;
    ++frame;
    // Moving each character by 0.01 every frame keeps its transform changing, so the streams have
    // something new to carry.
    for (size_t i = 0; i < characters.size(); ++i)
      characters[i]->transform().SetPosition({static_cast<float>(i), 0, frame * 0.01f});
    world.network().SetNow(now);
    world.server().Service(now);
    for (App* app : apps) {
      // The other seven clients run first and outside the two clock readings, so their cost stays
      // out of the result.
      if (app == &measured) continue;
      app->Frame(dt);
    }
    auto start = std::chrono::steady_clock::now();
    measured.Frame(dt);
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["views"] =
      static_cast<double>(test::ScenarioWorld::Session(measured).Views().size());
  state.counters["streams_applied"] =
      static_cast<double>(test::ScenarioWorld::Session(measured).streamsApplied());
}
// 3000 frames of 1/60 s make 50 simulated seconds.
BENCHMARK(BM_ClientFrameInABusyRoom)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
}  // namespace romp
