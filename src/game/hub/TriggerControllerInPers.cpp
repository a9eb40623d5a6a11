#include "game/hub/TriggerControllerInPers.h"

#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "game/core/DuelScoreHook.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/core/Wallet.h"
#include "game/hub/BonusChestOnetime.h"
#include "game/hub/ChestOpening.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// The portal names that enter a game: the single modes and the party mix (-2 duels, -1 any
// open room), and the checkpoint courses, which fill rooms of eight.
constexpr int kFirstPortal = -2;
constexpr int kLastPartyPortal = 7;
constexpr int kLastCoursePortal = 10;
constexpr const char* kBackToStart = "99";
constexpr const char* kSecretLedge = "-3";
constexpr const char* kIslandPortal = "-4";
constexpr float kIslandLandingSpread = 0.5f;
constexpr float kIslandFallBackHeight = 2;  // above the island the pit belongs to
constexpr int kIslandChestCoins = 777;
// Another character's copy that lands where ours stands is snapped there and throws ours off
// the island, so the landing keeps clear of the characters already there.
constexpr float kLandingClearance = 1;
constexpr float kLandingRing = 1.6f;
constexpr int kLandingRingSpots = 8;
constexpr float kSecretLedgeX = 26.7f;
constexpr float kSecretLedgeY = 276;
constexpr float kSecretLedgeZ = 1371;
// The lava duel's finishes leave the player looking down on the arena from here.
constexpr Vector3 kFrozenCameraPos{0, 11.11f, 0.21f};
constexpr Vector3 kFrozenCameraEuler{54.56f, 0, 0};
// The falling floor's finish: the first one in gets this, each earlier finisher costs a step.
constexpr int kFallFloorFinishPoints = 50;
constexpr int kFallFloorFinishStep = 10;
constexpr int kLavaPortalPoints = 50;
constexpr int kScoreTilePoints = 10;
constexpr float kFallenTileLifeSeconds = 3;

// The number a portal's name spells, exactly as written ("07" or "+1" are not portals).
bool PortalNumber(const std::string& name, int& out) {
  for (int n = kFirstPortal; n <= kLastCoursePortal; ++n) {
    if (name == std::to_string(n)) {
      out = n;
      return true;
    }
  }
  return false;
}

}  // namespace

void TriggerControllerInPers::Awake() {
  controllerPers = GetComponent<ControllerPersFreeWalk>();
  startPos = transform().position();
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
  // Only the hub has a lobby controller; elsewhere the portal rows find none and do nothing.
  if (!lobbyManager5) lobbyManager5 = app().scenes().FindObjectOfType<LobbyManager5>();
  if (!guideClick) guideClick = app().scenes().FindObjectOfType<GuideClickToSave>(true);
}

InitializationObjects* TriggerControllerInPers::Registry() { return initializationObjects.Get(); }

SoundController2* TriggerControllerInPers::Bank() {
  if (InitializationObjects* registry = Registry())
    if (registry->soundController2) return registry->soundController2.Get();
  return app().scenes().FindObjectOfType<SoundController2>();
}

int TriggerControllerInPers::FlagIndex(const GameObject& flag) {
  const GameObject* parent = flag.parent();
  if (!parent) return 0;
  const auto& siblings = parent->children();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i]->name() == flag.name()) return static_cast<int>(i);
  return 0;
}

DuelScoreHook* TriggerControllerInPers::Duel() {
  InitializationObjects* registry = Registry();
  GameObject* board = registry ? registry->duelsInterface.Get() : nullptr;
  return board ? board->GetComponent<DuelScoreHook>() : nullptr;
}

int TriggerControllerInPers::OthersFinished(App& app) {
  const net::ClientRoom* room = CurrentRoom(app);
  if (!room) return 0;
  int finished = 0;
  for (const auto& [number, player] : room->players)
    if (number != room->localNumber && BoolOr(player.properties, PlayerKeys::kFinish, false))
      ++finished;
  return finished;
}

void TriggerControllerInPers::FreezeView() {
  if (ControllerPersFreeWalk* pers = controllerPers.Get()) pers->states = 0;
  GameObject* camera = nullptr;
  if (ControllerPersFreeWalk* pers = controllerPers.Get()) camera = pers->camera1.Get();
  if (!camera) camera = app().scenes().FindWithTag(Tags::kMainCamera);
  if (!camera) return;
  camera->transform().SetPosition(kFrozenCameraPos);
  camera->transform().SetEulerAngles(kFrozenCameraEuler);
}

// ---- contacts ----

void TriggerControllerInPers::CollisionEnter1(const Collision& collision) {
  if (!enabled() || !collision.gameObject) return;
  GameObject& touched = *collision.gameObject;
  if (touched.CompareTag(Tags::kScore10)) {
    touched.SetTag(Tags::kUntagged);  // a tile pays once, however long it is stood on
    if (DuelScoreHook* duel = Duel()) duel->SetScore(kScoreTilePoints);
  } else if (touched.CompareTag(Tags::kEnd)) {
    BreakTile(touched);
  }
}

void TriggerControllerInPers::BreakTile(GameObject& tile) {
  tile.SetTag(Tags::kUntagged);  // the next contact of the same step must not break it again
  if (auto* body = tile.GetComponent<Rigidbody>()) body->SetIsKinematic(false);
  int number = 0;
  if (ReadTileNumber(tile.name(), number)) {
    if (ControllerPersFreeWalk* pers = controllerPers.Get()) pers->FallFloorChangeValue(number);
  } else {
    app().log().Warning("TriggerControllerInPers: floor tile \"" + tile.name() +
                        "\" has no number; not shared");
  }
  app().Destroy(&tile, kFallenTileLifeSeconds);
}

bool TriggerControllerInPers::ReadTileNumber(const std::string& name, int& out) {
  if (name.empty() || name.size() > 4) return false;
  int value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

void TriggerControllerInPers::TriggerEnter1(Collider& other) {
  if (!enabled()) return;
  GameObject& touched = other.gameObject();
  OnTag(touched);
  OnName(touched);
  MenuPortals(touched.name());
}

void TriggerControllerInPers::OnTag(GameObject& other) {
  ControllerPersFreeWalk* pers = controllerPers.Get();
  if (other.CompareTag(Tags::kCoin)) {
    TakeCoin(other);
  } else if (other.CompareTag(Tags::kTrap)) {
    if (pers) pers->StopedPers(true, true);
    StartRoutine(RespawnAfterDelay());
  } else if (other.CompareTag(Tags::kFall)) {
    if (pers) pers->StopedPers(true, false);
    StartRoutine(RespawnAfterDelay());
  } else if (other.CompareTag(Tags::kFinish)) {
    DuelFinish(other);
  } else if (other.CompareTag(Tags::kChestOneTime)) {
    if (auto* chest = other.GetComponent<BonusChestOnetime>()) chest->OpenChest();
  } else if (other.CompareTag(Tags::kSave)) {
    Checkpoint(other, true);
  } else if (other.CompareTag(Tags::kRespawn)) {
    Checkpoint(other, false);
  } else if (other.CompareTag(Tags::kCrack)) {
    if (pers) pers->GotoSpawn(true);
  } else if (other.CompareTag(Tags::kGuide)) {
    other.SetActive(false);
    if (GuideClickToSave* guide = guideClick.Get()) guide->OnStartGuideSave();
  } else if (other.CompareTag(Tags::kTrampoline)) {
    if (pers) pers->Batut();
  }
}

void TriggerControllerInPers::DuelFinish(GameObject& finish) {
  DuelScoreHook* duel = Duel();
  if (!duel) return;
  // Counted before this player's own mark lands, so the first one in gets the full points.
  const int before = OthersFinished(app());
  duel->SendFinishMessage();
  if (SoundController2* bank = Bank()) bank->SoundFinish();
  finish.SetTag(Tags::kUntagged);  // a finish counts once
  if (finish.name() == "FallFloorFinish") {
    duel->SetScore(kFallFloorFinishPoints - kFallFloorFinishStep * before);
  } else if (finish.name() == "LavaPortal") {
    duel->SetScore(kLavaPortalPoints);
    FreezeView();
    transform().SetPosition(startPos);
    SetEnabled(false);
  }
}

void TriggerControllerInPers::OnName(GameObject& other) {
  if (other.name() == "LavaFloor") {
    FreezeView();
    if (DuelScoreHook* duel = Duel()) duel->SendFinishMessage();
    if (SoundController2* bank = Bank()) bank->SoundBoom();
    SetEnabled(false);
  }
  OnIslandName(other);
  if (other.name() == "Finish") {
    other.SetActive(false);
    if (SoundController2* bank = Bank()) bank->SoundFinish();
  }
}

void TriggerControllerInPers::TakeCoin(GameObject& coin) {
  // A contact reported after the coin was taken in the same step must not pay twice.
  if (!coin.activeSelf()) return;
  if (SoundController2* bank = Bank()) bank->SoundCoin();
  coin.SetActive(false);
  Wallet::Add(app(), 1);  // a coin picked up is never lost to a crash or a closed window
  if (InitializationObjects* registry = Registry())
    if (Text* text = registry->textCoin.Get())
      text->SetText(std::to_string(Wallet::Balance(app())));
}

void TriggerControllerInPers::Checkpoint(GameObject& flag, bool progress) {
  if (GameObject* pole = flag.GetChild(0))
    if (auto* animator = pole->GetComponent<Animator>()) animator->SetBool("AnimGo", true);
  if (SoundController2* bank = Bank()) bank->SaveGame();
  const Vector3 at = flag.transform().position();
  if (ControllerPersFreeWalk* pers = controllerPers.Get()) {
    // A flag is a small square to come back to; a dropped respawn point is exact.
    const float half = progress ? 0.5f : 0;
    pers->xSpawnInFall[0] = at.x - half;
    pers->xSpawnInFall[1] = at.x + half;
    pers->ySpawnInFall = at.y + 1;
    pers->zSpawnInFall[0] = at.z - half;
    pers->zSpawnInFall[1] = at.z + half;
  }
  if (!progress) return;
  if (InitializationObjects* registry = Registry())
    if (ProgressBar* bar = registry->progressBar.Get()) bar->SetPosScale(FlagIndex(flag));
}

// The hub's island area: pits that put you back on their island, flags that wave, the chest.
void TriggerControllerInPers::OnIslandName(GameObject& other) {
  const std::string& name = other.name();
  if (name == "Trig Fall Islands") {
    const GameObject* island = other.parent();
    const Vector3 base = island ? island->transform().position() : other.transform().position();
    Random& random = app().random();
    const float dx = random.Range(-kIslandLandingSpread, kIslandLandingSpread);
    const float dz = random.Range(-kIslandLandingSpread, kIslandLandingSpread);
    transform().SetPosition(base + Vector3{dx, kIslandFallBackHeight, dz});
    if (SoundController2* bank = Bank()) bank->SoundFall();
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
  } else if (name == "Trig Prapor Islands") {
    if (GameObject* flag = other.parent())
      if (auto* animator = flag->GetComponent<Animator>()) animator->SetTrigger("AnimGo");
  } else if (name == "Chest777") {
    OpenIslandChest(other);
  }
}

void TriggerControllerInPers::OpenIslandChest(GameObject& chest) {
  // Once per device: a stored mark means it was paid, in this run or an earlier one.
  if (app().store().HasKey(ProfileKeys::kIslandChest)) return;
  ChestOpening::ShowOpen(chest, chest.GetComponentInChildren<Animator>(true));
  ChestOpening::Pay(app(), ProfileKeys::kIslandChest, kIslandChestCoins, Registry());
}

Routine TriggerControllerInPers::RespawnAfterDelay() {
  co_await WaitSeconds{kRespawnDelaySeconds};
  if (ControllerPersFreeWalk* pers = controllerPers.Get()) pers->Respawn1();
}

void TriggerControllerInPers::TriggerStay1(Collider& other) {
  if (!enabled()) return;
  GameObject& touched = other.gameObject();
  if (touched.name() == "WaterUp")
    if (ControllerPersFreeWalk* pers = controllerPers.Get()) pers->PersUp();
  // Riding a moving block: as its child the character moves with it.
  if (touched.CompareTag(Tags::kRide) && transform().parent() != &touched.transform())
    transform().SetParent(&touched.transform());
}

void TriggerControllerInPers::TriggerExit1(Collider& other) {
  if (!enabled()) return;
  if (other.gameObject().CompareTag(Tags::kRide) && transform().parent() == &other.transform())
    transform().SetParent(nullptr);
}

// ---- portals ----

void TriggerControllerInPers::MenuPortals(const std::string& name) {
  if (!enabled()) return;
  if (name == kBackToStart) {
    ResetPos();
    return;
  }
  if (name == kIslandPortal) {
    GoToIslands();
    return;
  }
  if (name == kSecretLedge) {
    Random& random = app().random();
    const float dx = random.Range(-1.0f, 1.0f);
    const float dz = random.Range(-1.0f, 1.0f);
    transform().SetPosition({kSecretLedgeX + dx, kSecretLedgeY, kSecretLedgeZ + dz});
    return;
  }
  int portal = 0;
  if (!PortalNumber(name, portal)) return;  // any other name is scenery
  LeaveForPortal(portal, portal > kLastPartyPortal);
}

void TriggerControllerInPers::ResetPos() {
  transform().SetPosition(startPos);
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
}

void TriggerControllerInPers::GoToIslands() {
  InitializationObjects* registry = Registry();
  GameObject* area = registry ? registry->menuIslandWorld.Get() : nullptr;
  GameObject* landing = registry ? registry->menuPortalIsland0.Get() : nullptr;
  if (!area || !landing) {
    // Only the hub has the island area; a gate of that name elsewhere leads nowhere.
    app().log().Warning("TriggerControllerInPers: portal -4 touched with no island area");
    return;
  }
  area->SetActive(true);
  transform().SetPosition(IslandLanding(landing->transform().position()));
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
}

Vector3 TriggerControllerInPers::IslandLanding(const Vector3& landing) {
  Random& random = app().random();
  const float dx = random.Range(-kIslandLandingSpread, kIslandLandingSpread);
  const float dz = random.Range(-kIslandLandingSpread, kIslandLandingSpread);
  const Vector3 first = landing + Vector3{dx, 0, dz};
  // Side by side is what counts: a character standing there reaches above the landing height.
  auto clear = [&](const Vector3& spot) {
    for (TriggerControllerInPers* other :
         app().scenes().FindObjectsOfType<TriggerControllerInPers>()) {
      const Vector3 gap = other->transform().position() - spot;
      if (other != this && Vector2{gap.x, gap.z}.Magnitude() < kLandingClearance) return false;
    }
    return true;
  };
  if (clear(first)) return first;
  for (int i = 0; i < kLandingRingSpots; ++i) {
    const float angle = Mathf::kPi * 2 * static_cast<float>(i) / kLandingRingSpots;
    const Vector3 spot = landing + Vector3{std::cos(angle), 0, std::sin(angle)} * kLandingRing;
    if (clear(spot)) return spot;
  }
  return first;  // a crowd on the landing: a push is better than no way in
}

void TriggerControllerInPers::LeaveForPortal(int portal, bool fullGame) {
  LobbyManager5* lobby = lobbyManager5.Get();
  if (!lobby) {
    app().log().Warning("TriggerControllerInPers: portal " + std::to_string(portal) +
                        " touched with no lobby in the scene");
    return;
  }
  // One portal per character: a second gate touched in the same step must not start another trip.
  SetEnabled(false);
  // The character goes first, so the hub room sees it leave before its owner does.
  auto* session = net::NetworkSession::Of(app());
  auto* view = GetComponent<net::NetworkView>();
  if (session && view && view->session())
    session->Destroy(&gameObject());
  else
    app().Destroy(&gameObject());
  if (fullGame)
    lobby->ConnectToPortalFullGames(portal);
  else
    lobby->ConnectToPortal(portal);
}

}  // namespace romp::game
