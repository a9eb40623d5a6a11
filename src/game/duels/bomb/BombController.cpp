/*
 * Runs the bomb-passing duel: the host draws the first holder, and from then on the holder's own
 * client decides passes and its own elimination and sends them to the others. `playersInGame`,
 * `personages`, `ruki`, `pesrAnims` and `seatOf_` are parallel lists in which one index means one
 * player, and `currentPlayer` is such an index. Eliminations shorten all five together. Update
 * moves the bomb towards the holder's hand, or to its resting place once the duel is decided.
 */
#include "game/duels/bomb/BombController.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/IndexClamp.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/bomb/BombRules.h"
#include "game/hub/HubCharacterModel.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {
constexpr float kHoldingDistance = 0.2f;  // a hand this close to the bomb holds it
constexpr float kEyeHeight = 1;           // the camera looks between the bomb and this

void SetActive(const ObjectRef<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void BombController::Awake() {
  if (!initialization1) initialization1 = InitializationObjects::Find(app());
  // The full lists are kept because play erases entries from the working ones; ResetDuel restores
  // them for the next turn.
  allPersonages_ = personages;
  allRuki_ = ruki;
  allAnims_ = pesrAnims;
  if (GameObject* b = bomba.Get()) {
    restAtStart_ = b->transform().position();
    if (!bombAnim) bombAnim = b->GetComponent<Animator>();
  }
  if (!soundController) soundController = DuelLookups::Bank(app());
  if (!duelsInterface) duelsInterface = DuelLookups::Scores(app());
  if (!syncScreept2) syncScreept2 = DuelLookups::Sync(app());
}

// Each turn of the duel starts from the whole circle, the bomb at rest, nobody out.
void BombController::OnEnable() {
  NetworkListener::OnEnable();
  // This must come before the lists are cut to the player count, or a second duel would start from
  // lists already shortened by eliminations.
  ResetDuel();
  if (InitializationObjects* registry = initialization1.Get()) {
    SetActive(registry->ControlPanelFreeWalk, false);
    SetActive(registry->PlayersNScore1, true);
  }
  ShowPanel(false);
  playersInGame.clear();
  if (const net::ClientRoom* room = CurrentRoom(app()))
    for (const net::Player* p : room->ActivePlayers()) playersInGame.push_back(p->number);
  if (playersInGame.size() > personages.size()) {
    app().log().Warning("BombController: " + std::to_string(playersInGame.size()) +
                        " players for a circle of " + std::to_string(personages.size()) +
                        "; the last ones watch");
    // With the surplus players cut, the resizes below can only shrink the lists; growing them
    // would add seats with no figure or hand.
    playersInGame.resize(personages.size());
  }
  // The lists are index-aligned with the players from here on.
  personages.resize(playersInGame.size());
  ruki.resize(playersInGame.size());
  pesrAnims.resize(playersInGame.size());
  seatOf_.resize(playersInGame.size());
  ActivatedPersonages();
  ShowCounter();
  Invoke("StartGame1", 2);
}

void BombController::OnDisable() {
  NetworkListener::OnDisable();
  // Cancels a pending StartGame1, so a duel switched off within the two-second delay does not
  // start afterwards.
  CancelInvoke();
  ShowPanel(false);
}

// Restores everything a previous duel changed: the lists, figures, animator flags, counter, timers
// and the bomb's place. It does not touch `playersInGame`, which OnEnable fills afterwards.
void BombController::ResetDuel() {
  // Seats without a player stay hidden; the players' are shown again as they are placed.
  for (const auto& p : allPersonages_) SetActive(p, false);
  personages = allPersonages_;
  ruki = allRuki_;
  pesrAnims = allAnims_;
  seatOf_.clear();
  // Maps a list index to its original seat. It starts as 0, 1, 2, 3 and becomes 0, 2, 3 once the
  // player at index 1 is out.
  for (size_t i = 0; i < allPersonages_.size(); ++i) seatOf_.push_back(static_cast<int>(i));
  for (const auto& a : allAnims_)
    if (Animator* anim = a.Get()) {
      anim->SetBool("down", false);
      anim->SetBool("throw", false);
    }
  currentPlayer = 0;
  currentBombNumber = BombRules::kStartCounter;
  startBombMove = endBombMove = false;
  addScore = canPlay = true;
  inOnePlayerTime = BombRules::kHoldSeconds;
  bombStartPos = restAtStart_;
  holderKnown_ = startDue_ = false;
  handOver_.reset();
  if (GameObject* b = bomba.Get()) b->transform().SetPosition(restAtStart_);
  if (Animator* a = bombAnim.Get()) a->SetBool("blink", false);
}

void BombController::ActivatedPersonages() {
  for (const auto& p : personages) SetActive(p, false);
  auto* session = net::NetworkSession::Of(app());
  for (size_t i = 0; i < playersInGame.size(); ++i) {
    GameObject* pers = personages[i].Get();
    if (!pers) continue;
    pers->SetActive(true);
    const net::Player* player = session ? session->FindPlayer(playersInGame[i]) : nullptr;
    // Bodies, nicknames and camera mounts are looked up by seat, not by list index, because those
    // lists are not shortened with the others.
    const size_t seat = static_cast<size_t>(seatOf_[i]);
    if (seat < bodies.size() && bodies[seat] && player) {
      const int hero = IntOr(player->properties, PlayerKeys::kNumberOfHero, 0);
      const auto skin = ClampIndex(app().log(), "NumberOfHero of a bomb duel player", hero,
                                   HubCharacterModel::kCharacterCount);
      // A player without a hero number gets material 0, and so does one whose number ClampIndex
      // yields no index for.
      bodies[seat]->SetMaterial(HubCharacterModel::CharacterMaterial(skin ? int(*skin) : 0));
    }
    if (seat < nicknames.size() && nicknames[seat] && player) {
      nicknames[seat]->SetText(player->nickname);
      // The camera stands behind the player's own figure: its name would cover the circle.
      nicknames[seat]->gameObject().SetActive(playersInGame[i] != LocalNumber());
    }
    // From here on the loop body concerns the local player alone: its list index and its camera.
    if (playersInGame[i] != LocalNumber()) continue;
    myIntInList = static_cast<int>(i);
    GameObject* camera = cam.Get();
    const GameObject* mount = seat < cameraMounts.size() ? cameraMounts[seat].Get() : nullptr;
    if (camera && mount)
      camera->transform().SetPositionAndRotation(mount->transform().position(),
                                                 mount->transform().rotation());
  }
}

void BombController::StartGame1() {
  // Set before the host check, so every client records that the start delay has passed.
  // `holderKnown_` then keeps a holder that is already known from being drawn again.
  startDue_ = true;
  if (!IsHost() || holderKnown_ || playersInGame.empty()) return;
  currentPlayer = app().random().Range(0, static_cast<int>(playersInGame.size()));
  holderKnown_ = true;
  SendAnimState();
  startBombMove = true;
  inOnePlayerTime = BombRules::kHoldSeconds;
  // With a single player there is nobody to pass to, so the panel stays hidden.
  ShowPanel(LocalHolds() && playersInGame.size() > 1);
}

// Passes the bomb on, if the local player holds it while the duel is live. The new holder and
// counter are set before SendAnimState, which sends whatever the two fields contain.
void BombController::NextPersBomb(int plusNminus) {
  if (!LocalHolds() || !canPlay || !Live()) return;
  currentPlayer =
      BombRules::PassTarget(currentPlayer, plusNminus, static_cast<int>(playersInGame.size()));
  inOnePlayerTime = BombRules::kHoldSeconds;
  currentBombNumber = BombRules::CounterAfterPass(currentBombNumber, plusNminus);
  ShowPanel(false);
  ShowCounter();
  SendAnimState();
  if (SoundController2* bank = soundController.Get()) bank->SoundThrow();
}

void BombController::SendAnimState() {
  // The holder travels as a list index, not a player number, so it names the same player only
  // where the same players have been removed.
  Send(EventCodes::kBombHolder, {currentPlayer, currentBombNumber});
}

void BombController::Update() {
  const float dt = app().time().deltaTime();
  if (startBombMove) BombMove(dt);
  if (endBombMove) RestMove(dt);
  // The bomb keeps moving for a player who is out, while the hand, counter and camera steps stop.
  // BombMove may itself clear `canPlay`, so the test has to follow it.
  if (!canPlay) return;
  WatchHands();
  CheckBobmZero();
  LookAtBomb();
}

// Towards the holder's hand, aimed above it by a third of the way left: an arc that flattens
// as the bomb arrives.
void BombController::BombMove(float dt) {
  GameObject* bomb = bomba.Get();
  const size_t holder = static_cast<size_t>(currentPlayer);
  // A negative index turns into a huge size_t and fails the same bound test as one past the end.
  const GameObject* hand = holder < ruki.size() ? ruki[holder].Get() : nullptr;
  if (!bomb || !hand) return;
  const Vector3 at = bomb->transform().position();
  const Vector3 handAt = hand->transform().position();
  // From 3 units away the bomb aims 1 above the hand, from 0.3 away only 0.1.
  const Vector3 target = handAt + Vector3{0, Vector3::Distance(at, handAt) / 3, 0};
  bomb->transform().SetPosition(Vector3::MoveTowards(at, target, BombRules::kBombSpeed * dt));
  // The flight goes on outside live play, but the holding time does not run down then.
  if (!Live()) return;
  inOnePlayerTime -= dt;
  if (inOnePlayerTime < BombRules::kOutBelow) {
    // Each client runs this countdown, but the call acts only on the holder's own; elsewhere the
    // time just starts again.
    DeletePlayerAtLostTime();
    inOnePlayerTime = BombRules::kHoldSeconds;
  }
  ShowCounter();
}

void BombController::RestMove(float dt) {
  // MoveTowards stops at its target, so repeating this each frame keeps the bomb still once it has
  // arrived.
  if (GameObject* bomb = bomba.Get())
    bomb->transform().SetPosition(Vector3::MoveTowards(bomb->transform().position(), bombStartPos,
                                                       BombRules::kBombSpeed * dt));
}

void BombController::WatchHands() {
  const GameObject* bomb = bomba.Get();
  if (!bomb) return;
  for (size_t i = 0; i < ruki.size() && i < pesrAnims.size(); ++i) {
    const GameObject* hand = ruki[i].Get();
    Animator* anim = pesrAnims[i].Get();
    if (!hand || !anim) continue;
    // "throw" is set for hands without the bomb and cleared for the one holding it: 0.1 away
    // clears it, 0.2 or more sets it.
    anim->SetBool("throw", Vector3::Distance(hand->transform().position(),
                                             bomb->transform().position()) >= kHoldingDistance);
  }
}

void BombController::LookAtBomb() {
  GameObject* camera = cam.Get();
  const GameObject* bomb = bomba.Get();
  const std::optional<int> seat = LocalSeat();
  const GameObject* me = seat ? personages[static_cast<size_t>(*seat)].Get() : nullptr;
  if (!camera || !bomb || !me) return;
  const Vector3 eye = me->transform().position() + Vector3{0, kEyeHeight, 0};
  // Between the player and the bomb, held towards the circle's middle so the far side of the
  // circle stays in view while the player holds the bomb itself.
  const Vector3 between = (eye + bomb->transform().position()) * 0.5f;
  // The look point is half the circle's middle, a quarter the player's eye and a quarter the bomb,
  // so a flying bomb swings the view only gently.
  camera->transform().LookAt((between + restAtStart_) * 0.5f);
}

void BombController::CheckBobmZero() {
  if (currentBombNumber > 0 || !LocalHolds() || !Live()) return;
  EliminateSelf();
}

void BombController::DeletePlayerAtLostTime() {
  // The live check is left to BombMove, which makes it before the time runs down.
  if (!LocalHolds() || !canPlay) return;
  EliminateSelf();
}

// The holder's own client puts it out (the counter reached 0 in its hands, or it held too
// long) and hands the bomb on.
void BombController::EliminateSelf() {
  // Kept because PickNewHolder overwrites `currentPlayer` further down.
  const int index = currentPlayer;
  if (SoundController2* bank = soundController.Get()) bank->SoundFall();
  // The elimination is sent before the new holder, whose index counts in the shortened list.
  Send(EventCodes::kBombPlayerOut, {index});
  SetDown(index);
  canPlay = false;
  // Points depend on how many players remain, so this runs while the loser is still in the list.
  AddPlayerScore();
  MinusValue(index);
  currentBombNumber = BombRules::kStartCounter;
  ShowPanel(false);
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SendFinishMessage();
  // Drawn after the removal, so only remaining players can get the bomb: with index 2 of four out,
  // the draw is from 0 to 2, and 2 now means the former 3.
  PickNewHolder();
  ShowCounter();
  SendAnimState();
  LastPlayerDetected();
}

void BombController::PickNewHolder() {
  const int left = static_cast<int>(playersInGame.size());
  currentPlayer = left >= 2 ? app().random().Range(0, left) : 0;
  inOnePlayerTime = BombRules::kHoldSeconds;
}

void BombController::AddPlayerScore() {
  // `addScore` allows one payment per duel; ResetDuel sets it again.
  if (!addScore) return;
  addScore = false;
  const int points =
      BombRules::EliminationPoints(RoomPlayers(), static_cast<int>(playersInGame.size()));
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(points);
}

void BombController::MinusValue(int index) {
  const size_t at = static_cast<size_t>(index);
  if (index < 0 || at >= playersInGame.size()) return;
  // The bomb comes to rest where the last loser's hand was.
  if (playersInGame.size() == 2) {
    // `currentPlayer` still names the loser here, so the hand must be read before the lists are
    // erased.
    const size_t holder = static_cast<size_t>(currentPlayer);
    if (const GameObject* hand = holder < ruki.size() ? ruki[holder].Get() : nullptr)
      bombStartPos = hand->transform().position();
  }
  const auto offset = static_cast<std::ptrdiff_t>(at);
  // All five lists lose the same position; missing one would pair players with the wrong hands or
  // seats.
  personages.erase(personages.begin() + offset);
  ruki.erase(ruki.begin() + offset);
  pesrAnims.erase(pesrAnims.begin() + offset);
  playersInGame.erase(playersInGame.begin() + offset);
  seatOf_.erase(seatOf_.begin() + offset);
  // Later players move down by one: a local player at index 3 is at 2 after index 1 leaves.
  if (const auto seat = LocalSeat()) myIntInList = *seat;
}

// The last one standing has won: its points (once), its finish, and the bomb goes to rest.
void BombController::LastPlayerDetected() {
  if (playersInGame.size() != 1) return;
  // `canPlay` is false on a client that was eliminated, and it is cleared below only after this
  // test has read it.
  if (playersInGame.front() == LocalNumber() && canPlay) AddPlayerScore();
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SendFinishMessage();
  ShowPanel(false);
  if (GameObject* bomb = bomba.Get()) bomb->transform().SetPosition(bombStartPos);
  if (Animator* a = bombAnim.Get()) a->SetBool("blink", false);
  // Swapping the two flags makes Update call RestMove instead of BombMove, which also ends the
  // holding countdown.
  startBombMove = false;
  endBombMove = true;
  canPlay = false;
}

}  // namespace romp::game
