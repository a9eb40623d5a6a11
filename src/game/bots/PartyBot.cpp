#include "game/bots/PartyBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/core/Wallet.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/levels/BetController.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/match/ButtonExit1.h"
#include "game/match/FinishMenu.h"
#include "game/match/PlayerStates_1.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

namespace {

// The gate is walked through from this far in front of it, straight on.
constexpr float kApproach = 3.5f;
constexpr float kThrough = 1.5f;
constexpr float kNear = 0.8f;
// Without this much progress in a check period the character jumps over what is in the way.
constexpr double kProgressPeriod = 1.5;
constexpr float kProgress = 0.3f;
// A walk that has not reached the portal by then takes the portal's operation instead.
constexpr double kWalkSeconds = 45;
// The podium pays its bonuses 1.3 s after it opens; its lists are read after this.
constexpr double kPodiumSettle = 1.6;

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
float FlatLength(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

GameObject* Portal(App& app, int mode) {
  const std::string name = std::to_string(mode);
  for (GameObject* o : app.scenes().FindGameObjectsWithTag(Tags::kPortal))
    if (o->name() == name) return o;
  return nullptr;
}

int Coins(App& app) { return Wallet::Balance(app); }

}  // namespace

PartyBot::PartyBot(App& app, int index, int mode, uint64_t seed)
    : app_(&app),
      nickname_(bot::Nickname(index)),
      mode_(mode),
      seed_(seed * 1000 + static_cast<uint64_t>(index) + 1),
      runner_(seed * 1000 + static_cast<uint64_t>(index) + 1),
      duels_(seed * 1000 + static_cast<uint64_t>(index) + 1, 1) {}

std::unique_ptr<PartyBot> PartyBot::Create(int index, const std::string& server, int mode,
                                           uint64_t seed, Log& errors,
                                           net::TransportKind transport) {
  auto app = bot::CreateUdpApp(index, server, seed, errors, transport);
  if (!app) return nullptr;
  auto partyBot = std::make_unique<PartyBot>(*app, index, mode, seed);
  partyBot->ownedApp_ = std::move(app);
  return partyBot;
}

PartyBot::~PartyBot() {
  // Say goodbye: the session leaves its room and disconnects as the app shuts down.
  if (ownedApp_) ownedApp_->Shutdown();
}

std::vector<std::string> PartyBot::TakeWarnings() { return std::exchange(warnings_, {}); }

void PartyBot::Frame(double frameSeconds) {
  app_->Frame(frameSeconds);
  Update();
}

bool PartyBot::ReadyInHub() {
  return stage_ == Stage::Hub && bot::InHubRoom(*app_) && bot::OwnHubCharacter(*app_);
}

bool PartyBot::InGameRoom() {
  const net::ClientRoom* room = bot::Room(*app_);
  if (!room) return false;
  const net::Value* mode = FindValue(room->properties, RoomKeys::kMode);
  return mode && mode->Type() == net::ValueType::Int && mode->AsInt() == mode_;
}

void PartyBot::SendTogether(const std::vector<PartyBot*>& crew) {
  if (crew.empty()) return;
  if (!crew.front()->sent()) {
    for (PartyBot* b : crew)
      if (!b->ReadyInHub()) return;
    // The duels' host starts its series once this many are in its waiting room.
    for (PartyBot* b : crew) b->duels_.SetCrewSize(static_cast<int>(crew.size()));
    crew.front()->GoToPortal();
    return;
  }
  if (!crew.front()->InGameRoom()) return;
  for (PartyBot* b : crew) b->GoToPortal();
}

void PartyBot::Update() {
  App& app = *app_;
  now_ += app.time().unscaledDeltaTime();
  const int scene = app.scenes().activeScene().buildIndex;
  if (scene != sceneIndex_) {
    sceneIndex_ = scene;
    sceneSince_ = now_;
  }
  auto moveTo = [&](Stage next) {
    stage_ = next;
    stageSince_ = now_;
  };
  switch (stage_) {
    case Stage::Menu:
      if (menu_.Step(app, now_, nickname_, warnings_)) moveTo(Stage::Hub);
      break;
    case Stage::Hub:
      if (sent_ && ReadyInHub()) {
        result_.coinsBefore = Coins(app);
        moveTo(Stage::Walking);
        nextProgressCheck_ = now_ + kProgressPeriod;
        lastDistance_ = -1;
      }
      break;
    case Stage::Walking:
      Walk();
      if (LobbyManager5* lobby = bot::HubLobby(app); lobby && lobby->startedGame) {
        keys_.ReleaseAll(app.input());
        moveTo(Stage::Matching);
      }
      break;
    case Stage::Matching:
      Match();
      break;
    case Stage::Playing:
      if (scene == Scenes::kFinalResults ||
          (scene == Scenes::kDuels && duels_.AtFinishRoom(app))) {
        runner_.Release(app);
        if (levelBot_) levelBot_->Release(app);
        duels_.Release(app);
        moveTo(Stage::Podium);
      } else if (scene == Scenes::kDuels) {
        duels_.Frame(app, now_);
      } else {
        Play();
      }
      break;
    case Stage::Podium:
      if (now_ - stageSince_ < podiumSeconds_) break;
      if (scene == Scenes::kDuels)
        ReadDuelReward();
      else
        ReadPodium();
      if (result_.reachedPodium) moveTo(Stage::Leaving);
      break;
    case Stage::Leaving:
      WaitForMenu();
      break;
    case Stage::BackAtMenu:
    case Stage::GaveUp:
      break;
  }
}

void PartyBot::Match() {
  if (InGameRoom()) {
    result_.room = bot::Room(*app_)->name;
    stage_ = Stage::Playing;
    stageSince_ = now_;
    return;
  }
  if (now_ - stageSince_ <= waitSeconds_) return;
  char line[160];
  std::snprintf(line, sizeof line, "%s: gave up looking for the game room of mode %d after %.0f s",
                nickname_.c_str(), mode_, waitSeconds_);
  warnings_.push_back(line);
  result_.gaveUp = true;
  stage_ = Stage::GaveUp;
  stageSince_ = now_;
}

// Toward the point in front of the gate, then straight through it, with the desktop keys.
void PartyBot::Walk() {
  App& app = *app_;
  ControllerPersFreeWalk* own = bot::OwnHubCharacter(app);
  LobbyManager5* lobby = bot::HubLobby(app);
  if (!own || !lobby || lobby->startedGame) return;
  GameObject* portal = Portal(app, mode_);
  if (!portal) {
    EnterPortalByCall("the hub has no portal named \"" + std::to_string(mode_) + "\"");
    return;
  }
  if (now_ - stageSince_ > kWalkSeconds) {
    EnterPortalByCall("the walk to portal " + std::to_string(mode_) + " took too long");
    return;
  }
  own->PC = true;
  const Vector3 at = own->transform().position();
  const Vector3 gate = portal->transform().position();
  Vector3 facing = Flat(portal->transform().forward());
  if (FlatLength(facing) < 1e-3f) facing = {0, 0, 1};
  facing = facing * (1 / FlatLength(facing));
  const Vector3 fromGate = Flat(at - gate);
  const float side = fromGate.x * facing.x + fromGate.z * facing.z < 0 ? -1.0f : 1.0f;
  const Vector3 approach = Flat(gate) + facing * (side * kApproach);
  // Lined up with the gate (in front of it, close to its axis): straight through.
  const float across = std::fabs(fromGate.x * facing.z - fromGate.z * facing.x);
  const bool lined =
      across < kNear && side * (fromGate.x * facing.x + fromGate.z * facing.z) < kApproach + kNear;
  const Vector3 target = lined ? Flat(gate) - facing * (side * kThrough) : approach;
  const Vector3 along = target - Flat(at);
  const Transform& pivot = own->centerPers ? own->centerPers->transform() : own->transform();
  keys_.Hold(app.input(), FlatLength(along) < 0.05f
                              ? std::vector<KeyCode>{}
                              : bot::KeysToward(along, pivot.forward(), pivot.right()));

  const float distance = FlatLength(along);
  if (now_ >= nextProgressCheck_) {
    if (lastDistance_ >= 0 && lastDistance_ - distance < kProgress) lobby->JumpPers();
    lastDistance_ = distance;
    nextProgressCheck_ = now_ + kProgressPeriod;
  }
}

void PartyBot::EnterPortalByCall(const std::string& why) {
  warnings_.push_back(nickname_ + ": " + why + "; entering it with ConnectToPortal(" +
                      std::to_string(mode_) + ")");
  keys_.ReleaseAll(app_->input());
  if (LobbyManager5* lobby = bot::HubLobby(*app_)) lobby->ConnectToPortal(mode_);
}

// In a level: the runner bot on the obstacle run, the level's own policy on the others while
// the character plays; a tap whenever the player states wait for one (the start, a restart).
void PartyBot::Play() {
  App& app = *app_;
  net::NetworkView* own = bot::OwnView(app, kLevelCharacterTemplate);
  if (!own) return;
  if (auto* runner = own->GetComponent<BetController>();
      runner && runner->enabled() && sceneIndex_ == Scenes::SceneOfMode(Modes::kRun)) {
    runner_.Frame(*runner);
    return;
  }
  auto* states = own->GetComponent<PlayerStates_1>();
  if (!states) return;
  const int level = sceneIndex_ - Scenes::SceneOfMode(0);
  if (level != levelBotLevel_) {
    if (levelBot_) levelBot_->Release(app);
    levelBot_ = MakeLevelBot(level, seed_);
    levelBotLevel_ = level;
  }
  if (states->statePers == PlayerStates_1::kWaitingForTap) {
    if (levelBot_) levelBot_->Release(app);
    bot::Tap(app.input());
  } else if (levelBot_ && states->statePers == PlayerStates_1::kPlaying) {
    levelBot_->Frame(app, own->gameObject());
  } else if (levelBot_) {
    levelBot_->Release(app);
  }
}

void PartyBot::ReadPodium() {
  App& app = *app_;
  FinishMenu* menu = app.scenes().FindObjectOfType<FinishMenu>();
  if (!menu || now_ - sceneSince_ < kPodiumSettle || menu->IsInvoking()) return;
  const net::ClientRoom* room = bot::Room(app);
  const net::Player* me = room ? room->Local() : nullptr;
  const std::string& name = me ? me->nickname : nickname_;
  const auto& names = menu->nicknamesPlayers;
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) {
    const size_t place = static_cast<size_t>(it - names.begin());
    result_.place = static_cast<int>(place) + 1;
    if (place < menu->scoresPlayers.size()) result_.fullScore = menu->scoresPlayers[place];
  }
  result_.coinsAfter = Coins(app);
  result_.reachedPodium = true;
  if (ButtonExit1* exit = app.scenes().FindObjectOfType<ButtonExit1>())
    exit->ButtonX();
  else
    warnings_.push_back(nickname_ + ": the final results have no exit button");
}

// The finish room of the duels: its score and rank, and the coins it paid.
void PartyBot::ReadDuelReward() {
  DuelSeriesBot::Outcome outcome;
  if (!duels_.ReadRewardAndLeave(*app_, now_, outcome)) return;
  result_.fullScore = outcome.score;
  result_.place = outcome.rank;
  for (const std::string& digit : outcome.duelsPlayed) result_.duels += digit;
  result_.coinsAfter = Coins(*app_);
  result_.reachedPodium = true;
}

// Every way out of a game leads to the start menu, which hands the player on once its
// connection is back in the lobby.
void PartyBot::WaitForMenu() {
  if (!bot::AtMenuLobby(*app_)) return;
  result_.backAtMenu = true;
  stage_ = Stage::BackAtMenu;
}

}  // namespace romp::game
