// romp: the game. Opens a window and runs the start menu; headless with --headless or when
// there is no display; --screenshot writes a picture of the last frame.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedServer.h"
#include "MenuRoom.h"
#include "RompOptions.h"
#include "engine/App.h"
#include "game/bots/HubBot.h"
#include "game/bots/PartyBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/frontend/ModesMenu.h"
#include "game/services/AdvertSettings.h"
#include "net/sync/NetworkSession.h"
#include "net/udp/Transport.h"
#include "platform/Adverts.h"
#include "platform/Links.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#ifdef ROMP_HAVE_SDL_GL
#include "present/sdl_gl/SdlGlBackend.h"
#endif
#include "game/GameScenes.h"

namespace {

// The one process-wide value: a signal handler cannot reach an app.
std::atomic<bool> gInterrupted{false};

void OnSignal(int) { gInterrupted = true; }

constexpr double kAdvertSeconds = 5;
// The autoplayer stays this long on the podium (or in the duels' finish room), so it can be
// watched and pictured, before it presses the exit back to the start menu.
constexpr double kAutoplayPodiumSeconds = 12;

using Options = romp::RompOptions;
using romp::kNoAutoplay;

std::string DefaultProfileDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/romp";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/romp";
  return ".romp-profile";
}

// Picks the backend: a window, an offscreen one for a screenshot, or none.
bool AttachPresentation(romp::App& app, Options& o) {
#ifdef ROMP_HAVE_SDL_GL
  bool wantGl = !o.headless || !o.screenshot.empty();
  if (wantGl && !romp::HasDisplay()) {
    if (o.screenshot.empty()) {
      std::fprintf(stderr,
                   "romp: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "running headless, with bots for company\n");
      o.headless = true;
      o.noWindow = true;
      wantGl = false;
    } else {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);  // draw without a display
    }
  }
  if (wantGl) {
    romp::SdlGlOptions gl;
    gl.hidden = !o.screenshot.empty();
    gl.audio = o.screenshot.empty();
    std::string error;
    if (auto backend = romp::CreateSdlGlBackend(gl, &error)) {
      romp::Presentation::Attach(app, std::move(backend));
      return true;
    }
    if (!o.screenshot.empty()) {
      std::fprintf(stderr, "romp: cannot render a screenshot: %s\n", error.c_str());
      return false;
    }
    std::fprintf(stderr, "romp: no window (%s); running headless\n", error.c_str());
    o.headless = true;
    o.noWindow = true;
  }
#else
  if (!o.screenshot.empty()) {
    std::fprintf(stderr, "romp: built without the window backend; no screenshot\n");
    return false;
  }
  o.headless = true;
#endif
  romp::Presentation::Attach(app, std::make_unique<romp::NullBackend>());
  return true;
}

bool IsLoopback(const std::string& address) {
  return address.rfind("127.", 0) == 0 || address.rfind("localhost:", 0) == 0;
}

// The game's connection to the room service: to a shared server, or to the built-in one.
bool AttachNetwork(romp::App& app, const Options& o,
                   std::unique_ptr<romp::EmbeddedServer>& embedded) {
  std::string address = o.server;
  if (address.empty()) {
    embedded = romp::EmbeddedServer::Start(static_cast<uint16_t>(o.port), o.transport, app.log());
    if (!embedded) return false;
    address = embedded->Address();
  }
  romp::net::EnetOptions enet;
  enet.bindHost = IsLoopback(address) ? "127.0.0.1" : "";
  enet.port = 0;
  enet.maxPeers = 8;  // the server, and the region probes
  auto endpoint = romp::net::CreateEndpoint(o.transport, enet, app.log());
  if (!endpoint) return false;
  romp::net::ClientSettings settings;
  settings.serverAddress = address;
  romp::net::NetworkSession::Attach(app, settings, std::move(endpoint));
  app.log().Info("room service at " + address);
  return true;
}

}  // namespace

// Hub bots that join the same room service, so a headless run has company to watch.
std::vector<std::unique_ptr<romp::game::HubBot>> StartBots(const Options& o,
                                                           const std::string& address,
                                                           romp::Log& log) {
  std::vector<std::unique_ptr<romp::game::HubBot>> bots;
  long count = o.bots >= 0 ? o.bots : (o.noWindow ? 2 : 0);
  if (count > 0 && o.transport != romp::net::TransportKind::Enet) {
    log.Warning("hub bots speak enet only; starting none with --transport " +
                std::string(romp::net::TransportKindName(o.transport)));
    return bots;
  }
  if (count > 0 && !IsLoopback(address)) {
    log.Warning("bots only join a room service on this machine; starting none");
    return bots;
  }
  for (long i = 0; i < count; ++i)
    if (auto bot = romp::game::HubBot::Create(static_cast<int>(i), address, o.seed + 1, log))
      bots.push_back(std::move(bot));
  if (!bots.empty()) log.Info("started " + std::to_string(bots.size()) + " hub bots");
  return bots;
}

// With --autoplay: party bots that go through the portal with the player and play the game.
std::vector<std::unique_ptr<romp::game::PartyBot>> StartPartyBots(const Options& o,
                                                                  const std::string& address,
                                                                  romp::Log& log) {
  std::vector<std::unique_ptr<romp::game::PartyBot>> bots;
  if (o.autoplay == kNoAutoplay || o.bots <= 0) return bots;
  if (o.transport != romp::net::TransportKind::Enet || !IsLoopback(address)) {
    log.Warning("party bots speak enet to a room service on this machine only; starting none");
    return bots;
  }
  // Party bot 0 is the player itself; its companions are numbered after it.
  for (long i = 1; i <= o.bots; ++i)
    if (auto bot = romp::game::PartyBot::Create(static_cast<int>(i), address,
                                                static_cast<int>(o.autoplay), o.seed + 1, log)) {
      // Whichever of them hosts the duels room publishes the chosen series.
      bot->app().Get<romp::game::ChosenDuelSeries>().block = o.duels;
      bots.push_back(std::move(bot));
    }
  log.Info("started " + std::to_string(bots.size()) + " party bots");
  return bots;
}

// The player as a party bot: from the start menu it presses the hub, plays the game, stays a
// while on the final results and presses their exit; back at the start menu it idles, and
// the menu is the player's own again.
std::unique_ptr<romp::game::PartyBot> StartAutoplay(romp::App& app, const Options& o) {
  if (o.autoplay == kNoAutoplay) return nullptr;
  // A profile with no nickname would open a nickname panel in the menu and the hub: it takes
  // the bot's (or the one name it has for both).
  namespace ProfileKeys = romp::game::ProfileKeys;
  romp::ProfileStore& store = app.store();
  if (!store.HasKey(ProfileKeys::kNick) && !store.HasKey(ProfileKeys::kPlayerNick))
    romp::game::bot::StoreIdentity(app, 0);
  else if (!store.HasKey(ProfileKeys::kNick))
    store.SetString(ProfileKeys::kNick, store.GetString(ProfileKeys::kPlayerNick));
  else if (!store.HasKey(ProfileKeys::kPlayerNick))
    store.SetString(ProfileKeys::kPlayerNick, store.GetString(ProfileKeys::kNick));
  app.log().Info("autoplay: playing mode " + std::to_string(o.autoplay));
  auto player =
      std::make_unique<romp::game::PartyBot>(app, 0, static_cast<int>(o.autoplay), o.seed + 1);
  player->SetPodiumSeconds(kAutoplayPodiumSeconds);
  return player;
}

// A bot's fallbacks go to the game's log.
template <typename Bot>
void LogWarnings(Bot& bot, romp::Log& log) {
  for (const std::string& w : bot.TakeWarnings()) log.Warning(w);
}

void Autoplay(romp::game::PartyBot* player,
              const std::vector<std::unique_ptr<romp::game::PartyBot>>& companions,
              romp::Log& log) {
  if (!player) return;
  player->Update();
  LogWarnings(*player, log);
  for (auto& b : companions) LogWarnings(*b, log);
  // The companions lead: the first makes the game room and the player arrives with the rest,
  // so it runs among them.
  std::vector<romp::game::PartyBot*> crew;
  for (auto& b : companions) crew.push_back(b.get());
  crew.push_back(player);
  romp::game::PartyBot::SendTogether(crew);
}

// A line now and then about the room the player is in, for a run without a window.
void ReportRoom(romp::App& app, double now, double& nextReport) {
  if (now < nextReport) return;
  nextReport = now + 10;
  auto* session = romp::net::NetworkSession::Of(app);
  const romp::net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (!room) {
    app.log().Info("not in a room yet");
    return;
  }
  std::string names;
  for (const auto* p : room->ActivePlayers()) names += (names.empty() ? "" : ", ") + p->nickname;
  app.log().Info("in room " + room->name + " with " + std::to_string(room->PlayerCount()) +
                 " players: " + names);
}

// --menu-page: the start menu's tab N, pressed once the connection has handed the menu back
// (before that the connection keeps it on its busy page).
void OpenMenuPage(romp::App& app, long page, bool& opened) {
  if (opened || page < 1 || app.scenes().activeScene().buildIndex != romp::game::Scenes::kEntry)
    return;
  auto* menu = app.scenes().FindObjectOfType<romp::game::ModesMenu>();
  if (!menu || menu->intMenu == 0) return;
  menu->CallOperation("Menu" + std::to_string(page));
  opened = true;
}

// --duels names duels by their digits; this game must have every one of them.
bool ChooseDuels(romp::App& app, const Options& o) {
  if (o.duels.empty()) return true;
  const auto blocks = static_cast<int>(romp::game::DuelBlocks().size());
  if (!romp::game::DuelRules::CheckedBlock(o.duels, blocks)) {
    std::fprintf(stderr, "romp: --duels: %s names a duel past %d\n", o.duels.c_str(), blocks - 1);
    return false;
  }
  if (o.autoplay != romp::game::Modes::kDuels)
    app.log().Warning("--duels is for --autoplay -2; no duels room is entered otherwise");
  app.Get<romp::game::ChosenDuelSeries>().block = o.duels;
  return true;
}

int main(int argc, char** argv) {
  Options options;
  const romp::CommandLine commandLine = romp::ParseRompOptions(argc, argv, options);
  if (!commandLine.run) return commandLine.Finish();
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
  if (!ChooseDuels(app, options)) return 2;
  app.Get<romp::game::AdvertSettings>().interstitialUnitId = options.adUnit;
  // A shown advert stays up a few seconds, as a real one does, unless the player closes it.
  romp::Adverts::Of(app).config().showSeconds = kAdvertSeconds;
  romp::Links::Of(app);  // links open with the desktop's opener
  // A profile that cannot be written has said why in its one line (and the hub shows it).
  if (app.store().NotSavedReason().empty())
    app.log().Info("profile at " + app.store().FilePath().string());
  if (!AttachPresentation(app, options)) return 1;
  std::unique_ptr<romp::EmbeddedServer> embedded;
  if (!AttachNetwork(app, options, embedded)) return 1;
  const std::string address = embedded ? embedded->Address() : options.server;
  std::vector<std::unique_ptr<romp::game::HubBot>> bots;
  if (options.autoplay == kNoAutoplay) bots = StartBots(options, address, app.log());
  auto partyBots = StartPartyBots(options, address, app.log());
  auto autoplay = StartAutoplay(app, options);
  double nextReport = 5;
  app.scenes().LoadScene(options.scene >= 0 ? static_cast<int>(options.scene)
                                             : romp::game::kEntrySceneIndex);
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
  app.log().Info(std::string("running ") + (options.headless ? "headless" : "in a window") +
                 "; Ctrl-C quits");

  using Clock = std::chrono::steady_clock;
  // The game's target frame rate paces the loop; --fps stands in while it sets none.
  auto frameTimeNow = [&] {
    int fps = app.settings().targetFrameRate();
    return std::chrono::duration<double>(1.0 / (fps > 0 ? fps : options.fps));
  };
  const auto frameTime = frameTimeNow();
  auto last = Clock::now();
  auto nextFrame = last;
  long frame = 0;
  long counted = 0;  // the frames --frames counts
  bool counting = options.screenshot.empty() || options.screenshotScene < 0;
  bool menuPageOpened = false;
  romp::MenuRoom menuRoom(options.room, options.ready);
  while (!gInterrupted && !app.quitRequested() &&
         (options.frames < 0 || counted < options.frames)) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (embedded) embedded->Service(app.time().unscaledTime());
    app.Frame(frame == 0 ? frameTime.count() : dt);
    for (auto& bot : bots) {
      bot->Frame(frame == 0 ? frameTime.count() : dt, app.time().unscaledTime());
      LogWarnings(*bot, app.log());
    }
    for (auto& bot : partyBots) bot->Frame(frame == 0 ? frameTime.count() : dt);
    Autoplay(autoplay.get(), partyBots, app.log());
    OpenMenuPage(app, options.menuPage, menuPageOpened);
    menuRoom.Frame(app);
    if (!counting && app.scenes().activeScene().buildIndex == options.screenshotScene) {
      counting = true;
      app.log().Info("scene " + std::to_string(options.screenshotScene) + " after " +
                     std::to_string(frame) + " frames");
    }
    if (counting) ++counted;
    if (options.headless) ReportRoom(app, app.time().unscaledTime(), nextReport);
    ++frame;
    nextFrame += std::chrono::duration_cast<Clock::duration>(frameTimeNow());
    if (nextFrame < Clock::now()) nextFrame = Clock::now();  // behind: do not try to catch up
    std::this_thread::sleep_until(nextFrame);
  }
  int status = 0;
  if (!options.screenshot.empty() &&
      !romp::Presentation::Of(app)->SaveScreenshot(options.screenshot))
    status = 1;
  app.log().Info("stopped after " + std::to_string(frame) + " frames (" +
                 (gInterrupted ? "interrupted" : "done") + ")");
  for (auto& bot : partyBots)
    app.log().Info(bot->nickname() + " played in room \"" + bot->result().room + "\"");
  autoplay.reset();
  partyBots.clear();
  bots.clear();
  app.Shutdown();  // the session says goodbye to the server before it stops
  embedded.reset();
  return status;
}
