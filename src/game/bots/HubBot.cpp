#include "game/bots/HubBot.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/bots/BotApp.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/online/LobbyManager5.h"

namespace romp::game {

namespace {

// Inside this distance from the middle a bot walks where it likes; beyond it heads back.
constexpr float kWanderRadius = 12;
// A newcomer looks around for a moment before it sets off.
constexpr double kLookAroundSeconds = 2;

}  // namespace

std::unique_ptr<HubBot> HubBot::Create(int index, const std::string& server, uint64_t seed,
                                       Log& errors, net::TransportKind transport) {
  auto app = bot::CreateUdpApp(index, server, seed, errors, transport);
  if (!app) return nullptr;
  std::unique_ptr<HubBot> hubBot(new HubBot());
  hubBot->app_ = std::move(app);
  hubBot->nickname_ = bot::Nickname(index);
  return hubBot;
}

HubBot::~HubBot() {
  // Say goodbye: the session leaves its room and disconnects as the app shuts down.
  if (app_) app_->Shutdown();
}

void HubBot::Frame(double frameSeconds, double now) {
  app_->Frame(frameSeconds);
  if (!menu_.Step(*app_, now, nickname_, warnings_)) return;
  if (InHubRoom()) Play(now);
}

std::vector<std::string> HubBot::TakeWarnings() { return std::exchange(warnings_, {}); }

bool HubBot::InHubRoom() { return bot::InHubRoom(*app_); }

std::string HubBot::RoomName() {
  const net::ClientRoom* room = bot::Room(*app_);
  return room ? room->name : std::string();
}

size_t HubBot::PlayersInRoom() {
  const net::ClientRoom* room = bot::Room(*app_);
  return room ? room->PlayerCount() : 0;
}

bool HubBot::HasCharacter() { return bot::OwnHubCharacter(*app_) != nullptr; }

int HubBot::OtherCharacters() {
  int seen = static_cast<int>(bot::ViewsOf(*app_, kHubCharacterTemplate).size());
  return seen - (HasCharacter() ? 1 : 0);
}

// Walks with the keyboard controls (the camera stays put, so W is +z and D is +x), heading
// back to the middle when it strays; jumps and plays emotions now and then.
void HubBot::Play(double now) {
  App& app = *app_;
  LobbyManager5* lobby = bot::HubLobby(app);
  ControllerPersFreeWalk* own = bot::OwnHubCharacter(app);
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
    std::vector<KeyCode> keys;
    if (next != KeyCode::None) keys.push_back(next);
    held_.Hold(app.input(), std::move(keys));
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
