// romp: the game. For now it runs the entry scene headless; the window comes with the
// presentation layer.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/App.h"
#include "game/scenes/GameScenes.h"

namespace {

// The one process-wide value: a signal handler cannot reach an app.
std::atomic<bool> gInterrupted{false};

void OnSignal(int) { gInterrupted = true; }

struct Options {
  long frames = -1;  // run until interrupted
  int fps = 60;
  std::string profile;
  uint64_t seed = 0;
  bool headless = true;
};

void Usage() {
  std::puts(
      "usage: romp [--headless] [--frames N] [--fps N] [--profile DIR] [--seed N]\n"
      "  --frames N     run N frames, then quit (default: until Ctrl-C)\n"
      "  --fps N        frames per second of the headless loop (default 60)\n"
      "  --profile DIR  profile directory (default: $HOME/.local/share/romp)\n"
      "  --seed N       random seed (default: from the clock)");
}

bool ParseLong(const char* text, long& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || end == text) return false;
  out = v;
  return true;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](long& out) { return i + 1 < argc && ParseLong(argv[++i], out); };
    long v = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!next(v) || v < 0) return false;
      o.frames = v;
    } else if (a == "--fps") {
      if (!next(v) || v < 1 || v > 1000) return false;
      o.fps = static_cast<int>(v);
    } else if (a == "--seed") {
      if (!next(v)) return false;
      o.seed = static_cast<uint64_t>(v);
    } else if (a == "--profile") {
      if (i + 1 >= argc) return false;
      o.profile = argv[++i];
    } else if (a == "--help" || a == "-h") {
      Usage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "romp: unknown option '%s'\n", a.c_str());
      return false;
    }
  }
  return true;
}

std::string DefaultProfileDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/romp";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/romp";
  return ".romp-profile";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  romp::AppConfig config;
  config.name = "romp";
  config.echoLevel = romp::LogLevel::Info;
  config.seed =
      options.seed
          ? options.seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.profileDirectory = options.profile.empty() ? DefaultProfileDirectory() : options.profile;
  romp::App app(config);
  romp::game::RegisterGameScenes(app);
  app.log().Info("profile at " + app.store().FilePath().string());
  app.scenes().LoadScene(romp::game::kEntrySceneIndex);
  app.log().Info("running headless at " + std::to_string(options.fps) +
                 " frames per second; Ctrl-C quits");

  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration<double>(1.0 / options.fps);
  auto last = Clock::now();
  auto nextFrame = last;
  long frame = 0;
  while (!gInterrupted && !app.quitRequested() && (options.frames < 0 || frame < options.frames)) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    app.Frame(frame == 0 ? frameTime.count() : dt);
    ++frame;
    nextFrame += std::chrono::duration_cast<Clock::duration>(frameTime);
    if (nextFrame < Clock::now()) nextFrame = Clock::now();  // behind: do not try to catch up
    std::this_thread::sleep_until(nextFrame);
  }
  app.log().Info("stopped after " + std::to_string(frame) + " frames (" +
                 (gInterrupted ? "interrupted" : "done") + ")");
  app.Shutdown();
  return 0;
}
