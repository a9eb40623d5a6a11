// Frame cost of a busy scene and the cost of delayed calls.
#include <benchmark/benchmark.h>

#include "engine/App.h"

namespace romp {
namespace {

class Spinner : public Component {
 public:
  void Update() override { angle += app().time().deltaTime() * 90.0f; }
  float angle = 0;
};

class Counter : public Component {
 public:
  void Update() override { ++frames; }
  void Tick() { ++ticks; }
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Tick", &Counter::Tick)};
    return &table;
  }
  int frames = 0;
  int ticks = 0;
};

AppConfig QuietConfig() {
  AppConfig c;
  c.echoLog = false;
  return c;
}

// 2,000 objects with 2 components each, every one doing a trivial Update.
void BM_FrameOf2000Objects(benchmark::State& state) {
  App app(QuietConfig());
  for (int i = 0; i < 2000; ++i) {
    GameObject* o = app.CreateObject("o" + std::to_string(i));
    o->AddComponent<Spinner>();
    o->AddComponent<Counter>();
  }
  app.Frame(1.0 / 60);  // runs the Starts
  for (auto _ : state) app.Frame(1.0 / 60);
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

// 10,000 delayed calls scheduled in one frame and all fired in the next.
void BM_TenThousandDelayedCalls(benchmark::State& state) {
  App app(QuietConfig());
  GameObject* o = app.CreateObject("timers");
  auto* counter = o->AddComponent<Counter>();
  app.Frame(1.0 / 60);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) counter->Invoke("Tick", 0.001f * static_cast<float>(i % 10));
    app.Frame(0.02);
  }
  if (app.scheduler().PendingCalls() != 0) state.SkipWithError("delayed calls left pending");
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace romp
