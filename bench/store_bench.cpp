// Profile store costs: the flush the game does after a purchase or a reward, and opening a
// profile at start-up. Files go to $TMPDIR (or /tmp); point it at the storage you care about, since
// a flush's cost is mostly the sync of the log.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/ProfileStore.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "romp-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A profile about the size of a real one: settings, counters, progress, a few strings.
void FillProfile(romp::ProfileStore& store, int keys) {
  for (int i = 0; i < keys; ++i) {
    if (i % 4 == 0) {
      store.SetString("text" + std::to_string(i), "1000000000000000000000000000");
    } else {
      store.SetInt("number" + std::to_string(i), i);
    }
  }
}

void BM_FlushFiftyChangedKeys(benchmark::State& state) {
  TempDir dir;
  romp::Log log;
  romp::ProfileStore store(log);
  if (dir.Path().empty() || !store.Open(dir.Path())) {
    state.SkipWithError("cannot open a profile");
    return;
  }
  FillProfile(store, 200);
  store.Flush();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 50; ++i) {
      if (i % 5 == 0) {
        store.SetString("nick" + std::to_string(i), "Player" + std::to_string(round));
      } else {
        store.SetInt("number" + std::to_string(i * 4 + 1), round);
      }
    }
    if (!store.Flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FlushFiftyChangedKeys)->Unit(benchmark::kMicrosecond);

// The common case in play: one coin change, flushed at once.
void BM_FlushOneChangedKey(benchmark::State& state) {
  TempDir dir;
  romp::Log log;
  romp::ProfileStore store(log);
  if (dir.Path().empty() || !store.Open(dir.Path())) {
    state.SkipWithError("cannot open a profile");
    return;
  }
  FillProfile(store, 200);
  store.Flush();
  int32_t coins = 0;
  for (auto _ : state) {
    store.SetInt("Coin", ++coins);
    if (!store.Flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMicrosecond);

void BM_OpenProfileOf200Keys(benchmark::State& state) {
  TempDir dir;
  romp::Log log;
  {
    romp::ProfileStore store(log);
    if (dir.Path().empty() || !store.Open(dir.Path())) {
      state.SkipWithError("cannot open a profile");
      return;
    }
    FillProfile(store, 200);
  }
  for (auto _ : state) {
    romp::ProfileStore store(log);
    if (!store.Open(dir.Path()) || store.KeyCount() != 200) {
      state.SkipWithError("profile did not load");
      break;
    }
    benchmark::DoNotOptimize(store.GetInt("number1"));
  }
}
BENCHMARK(BM_OpenProfileOf200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
