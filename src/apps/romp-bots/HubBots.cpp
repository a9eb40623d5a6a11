#include "HubBots.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/online/LobbyManager5.h"
#include "game/scenes/GameScenes.h"
#include "game/templates/HubCharacterTemplate.h"
#include "net/EnetEndpoint.h"
#include "net/sync/NetworkSession.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"

namespace romp {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Inside this distance from the middle a bot walks where it likes; beyond it heads back.
constexpr float kWanderRadius = 12;
constexpr double kLookAroundSeconds = 2;

struct Bot {
  std::unique_ptr<App> app;
  std::string nickname;
  double landedAt = -1;  // when its character first showed up
  double nextMove = 0;
  double nextJump = 0;
  double nextEmotion = 0;
  KeyCode held = KeyCode::None;
  bool wasInRoom = false;
};

game::LobbyManager5* LobbyOf(App& app) {
  return app.scenes().FindObjectOfType<game::LobbyManager5>();
}

std::vector<net::NetworkView*> Characters(App& app) {
  std::vector<net::NetworkView*> out;
  if (auto* session = net::NetworkSession::Of(app))
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == game::kHubCharacterTemplate) out.push_back(v);
  return out;
}

game::ControllerPersFreeWalk* OwnCharacter(App& app) {
  for (net::NetworkView* v : Characters(app))
    if (v->isMine()) return v->GetComponent<game::ControllerPersFreeWalk>();
  return nullptr;
}

std::unique_ptr<Bot> MakeBot(int index, const HubBotsSettings& s, Log& errors) {
  auto bot = std::make_unique<Bot>();
  AppConfig config;
  config.name = "bot" + std::to_string(index + 1);
  config.seed = s.seed * 1000 + static_cast<uint64_t>(index) + 1;
  config.echoLog = false;
  bot->app = std::make_unique<App>(config);
  App& app = *bot->app;
  game::RegisterGameScenes(app);
  Presentation::Attach(app, std::make_unique<NullBackend>());
  net::EnetOptions enet;
  enet.bindHost = "127.0.0.1";
  enet.port = 0;
  enet.maxPeers = 4;
  auto endpoint = net::EnetEndpoint::Create(enet, errors);
  if (!endpoint) return nullptr;
  net::ClientSettings settings;
  settings.serverAddress = s.server;
  net::NetworkSession::Attach(app, settings, std::move(endpoint));
  // A stored nickname: bots skip the nickname panel and are told apart in the output.
  bot->nickname = "Bot" + std::to_string(index + 1);
  app.store().SetString(game::ProfileKeys::kPlayerNick, bot->nickname);
  app.store().SetInt(game::ProfileKeys::kCharacterN, index % 8);
  app.scenes().LoadScene(game::kEntrySceneIndex);
  return bot;
}

// Walks with the keyboard controls (the camera stays put, so W is +z and D is +x), heading
// back to the middle when it strays; jumps and plays emotions now and then.
void Play(Bot& bot, double now) {
  App& app = *bot.app;
  game::LobbyManager5* lobby = LobbyOf(app);
  game::ControllerPersFreeWalk* own = OwnCharacter(app);
  if (!lobby || !own) return;
  own->PC = true;
  // A newcomer looks around for a moment before it sets off.
  if (bot.landedAt < 0) bot.landedAt = now;
  if (now < bot.landedAt + kLookAroundSeconds) return;
  Random& random = app.random();
  if (now >= bot.nextMove) {
    bot.nextMove = now + random.Range(0.8f, 2.5f);
    Vector3 p = own->transform().position();
    KeyCode next = KeyCode::None;
    if (p.x * p.x + p.z * p.z > kWanderRadius * kWanderRadius) {
      if (std::abs(p.x) > std::abs(p.z))
        next = p.x > 0 ? KeyCode::A : KeyCode::D;
      else
        next = p.z > 0 ? KeyCode::S : KeyCode::W;
    } else {
      const KeyCode choices[] = {KeyCode::None, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
      next = choices[random.Range(0, 5)];
    }
    if (bot.held != KeyCode::None) app.input().FeedKey(bot.held, false);
    if (next != KeyCode::None) app.input().FeedKey(next, true);
    bot.held = next;
  }
  if (now >= bot.nextJump) {
    bot.nextJump = now + random.Range(1.5f, 4.0f);
    lobby->JumpPers();
  }
  if (now >= bot.nextEmotion) {
    bot.nextEmotion = now + random.Range(3.0f, 7.0f);
    lobby->SetEmotion(random.Range(1, 6));
  }
}

// JSON strings: quotes, backslashes and control bytes escaped.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int RunHubBots(const HubBotsSettings& s) {
  Log errors;
  std::vector<std::unique_ptr<Bot>> bots;
  for (int i = 0; i < s.count; ++i) {
    auto bot = MakeBot(i, s, errors);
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
      bot->app->Frame(kFrameSeconds);
      bool in = LobbyOf(*bot->app) && LobbyOf(*bot->app)->connected1;
      allIn = allIn && in;
      if (in) Play(*bot, now);
    }
    if (playUntil < 0 && (allIn || now > s.joinTimeoutSeconds)) playUntil = now + s.seconds;
    if (playUntil >= 0 && now >= playUntil) break;
    next +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    if (next < Clock::now()) next = Clock::now();
    std::this_thread::sleep_until(next);
  }

  int status = 0;
  for (auto& bot : bots) {
    App& app = *bot->app;
    auto& client = net::NetworkSession::Of(app)->client();
    const net::ClientRoom* room = client.Room();
    size_t seen = Characters(app).size();
    bool mine = OwnCharacter(app) != nullptr;
    int others = static_cast<int>(seen) - (mine ? 1 : 0);
    if (!room || !mine) status = 1;
    std::printf("{\"bot\":%s,\"room\":%s,\"nickname\":%s,\"others\":%d,\"players\":%zu}\n",
                Quoted(app.name()).c_str(), Quoted(room ? room->name : "").c_str(),
                Quoted(client.Settings().nickname).c_str(), others,
                room ? room->PlayerCount() : size_t{0});
  }
  std::fflush(stdout);
  // Say goodbye: each session leaves its room and disconnects as its app shuts down.
  for (auto& bot : bots) bot->app->Shutdown();
  return status;
}

int HubBotsCommand(int argc, char** argv) {
  HubBotsSettings s;
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "romp-bots: %s needs a value\n", arg.c_str());
      return 2;
    }
    std::string v = argv[++i];
    if (arg == "--server")
      s.server = v;
    else if (arg == "--count")
      s.count = std::atoi(v.c_str());
    else if (arg == "--seconds")
      s.seconds = std::atof(v.c_str());
    else if (arg == "--seed")
      s.seed = std::strtoull(v.c_str(), nullptr, 10);
    else {
      std::fprintf(stderr, "romp-bots: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  // Bounded by design: the run stops by itself.
  if (s.count < 1 || s.count > 64 || s.seconds <= 0 || s.seconds > 600) {
    std::fprintf(stderr, "romp-bots: out of range (count 1..64, seconds 0..600)\n");
    return 2;
  }
  if (s.server.rfind("127.", 0) != 0 && s.server.rfind("localhost:", 0) != 0) {
    std::fprintf(stderr, "romp-bots: bots run only against this machine (127.x or localhost)\n");
    return 2;
  }
  return RunHubBots(s);
}

}  // namespace romp
