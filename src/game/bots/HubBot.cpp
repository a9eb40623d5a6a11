#include "game/bots/HubBot.h"

#include <cmath>
#include <vector>

#include "game/core/ProfileKeys.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/online/LobbyManager5.h"
#include "game/scenes/GameScenes.h"
#include "game/templates/HubCharacterTemplate.h"
#include "net/EnetEndpoint.h"
#include "net/sync/NetworkSession.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"

namespace romp::game {

namespace {

// Inside this distance from the middle a bot walks where it likes; beyond it heads back.
constexpr float kWanderRadius = 12;
// A newcomer looks around for a moment before it sets off.
constexpr double kLookAroundSeconds = 2;

LobbyManager5* LobbyOf(App& app) { return app.scenes().FindObjectOfType<LobbyManager5>(); }

std::vector<net::NetworkView*> Characters(App& app) {
  std::vector<net::NetworkView*> out;
  if (auto* session = net::NetworkSession::Of(app))
    for (net::NetworkView* v : session->Views())
      if (v->templateName() == kHubCharacterTemplate) out.push_back(v);
  return out;
}

ControllerPersFreeWalk* OwnCharacter(App& app) {
  for (net::NetworkView* v : Characters(app))
    if (v->isMine()) return v->GetComponent<ControllerPersFreeWalk>();
  return nullptr;
}

}  // namespace

std::unique_ptr<HubBot> HubBot::Create(int index, const std::string& server, uint64_t seed,
                                       Log& errors) {
  std::unique_ptr<HubBot> bot(new HubBot());
  AppConfig config;
  config.name = "bot" + std::to_string(index + 1);
  config.seed = seed * 1000 + static_cast<uint64_t>(index) + 1;
  config.echoLog = false;
  bot->app_ = std::make_unique<App>(config);
  App& app = *bot->app_;
  RegisterGameScenes(app);
  Presentation::Attach(app, std::make_unique<NullBackend>());
  net::EnetOptions enet;
  enet.bindHost = "127.0.0.1";
  enet.port = 0;
  enet.maxPeers = 4;
  auto endpoint = net::EnetEndpoint::Create(enet, errors);
  if (!endpoint) return nullptr;
  net::ClientSettings settings;
  settings.serverAddress = server;
  net::NetworkSession::Attach(app, settings, std::move(endpoint));
  // A stored nickname: bots skip the nickname panel and are told apart.
  bot->nickname_ = "Bot" + std::to_string(index + 1);
  app.store().SetString(ProfileKeys::kPlayerNick, bot->nickname_);
  app.store().SetInt(ProfileKeys::kCharacterN, index % 8);
  app.scenes().LoadScene(kEntrySceneIndex);
  return bot;
}

HubBot::~HubBot() {
  // Say goodbye: the session leaves its room and disconnects as the app shuts down.
  if (app_) app_->Shutdown();
}

void HubBot::Frame(double frameSeconds, double now) {
  app_->Frame(frameSeconds);
  if (InHubRoom()) Play(now);
}

bool HubBot::InHubRoom() {
  LobbyManager5* lobby = LobbyOf(*app_);
  return lobby && lobby->connected1;
}

std::string HubBot::RoomName() {
  auto* session = net::NetworkSession::Of(*app_);
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  return room ? room->name : std::string();
}

size_t HubBot::PlayersInRoom() {
  auto* session = net::NetworkSession::Of(*app_);
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  return room ? room->PlayerCount() : 0;
}

bool HubBot::HasCharacter() { return OwnCharacter(*app_) != nullptr; }

int HubBot::OtherCharacters() {
  int seen = static_cast<int>(Characters(*app_).size());
  return seen - (HasCharacter() ? 1 : 0);
}

// Walks with the keyboard controls (the camera stays put, so W is +z and D is +x), heading
// back to the middle when it strays; jumps and plays emotions now and then.
void HubBot::Play(double now) {
  App& app = *app_;
  LobbyManager5* lobby = LobbyOf(app);
  ControllerPersFreeWalk* own = OwnCharacter(app);
  if (!lobby || !own) return;
  own->PC = true;
  if (landedAt_ < 0) landedAt_ = now;
  if (now < landedAt_ + kLookAroundSeconds) return;
  Random& random = app.random();
  if (now >= nextMove_) {
    nextMove_ = now + random.Range(0.8f, 2.5f);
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
    if (held_ != KeyCode::None) app.input().FeedKey(held_, false);
    if (next != KeyCode::None) app.input().FeedKey(next, true);
    held_ = next;
  }
  if (now >= nextJump_) {
    nextJump_ = now + random.Range(1.5f, 4.0f);
    lobby->JumpPers();
  }
  if (now >= nextEmotion_) {
    nextEmotion_ = now + random.Range(3.0f, 7.0f);
    lobby->SetEmotion(random.Range(1, 6));
  }
}

}  // namespace romp::game
