#include "game/hub/TriggerControllerInPers.h"

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/core/Wallet.h"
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
constexpr float kSecretLedgeX = 26.7f;
constexpr float kSecretLedgeY = 276;
constexpr float kSecretLedgeZ = 1371;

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

// ---- contacts ----

// The score and falling-floor tiles are duel pieces; they arrive with the duels.
void TriggerControllerInPers::CollisionEnter1(const Collision&) {}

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

void TriggerControllerInPers::OnName(GameObject& other) {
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
    transform().SetPosition(startPos);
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
