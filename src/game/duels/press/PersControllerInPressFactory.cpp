/*
 * Steers the local player's runner and settles its points when it is caught, survives or is the
 * last left. Start disables remote copies; on the player's own, Update turns input into velocity
 * and pose, and OnTriggerEnter leads to Caught. A remote copy plays its part as it is destroyed,
 * when CheckLastPlayers looks for a lone local runner to reward. addScore is the latch these paths
 * share: whichever scores first clears it, so a runner is scored once.
 */
#include "game/duels/press/PersControllerInPressFactory.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/press/PressNames.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

void PersControllerInPressFactory::Awake() {
  if (spawnBoom.empty()) spawnBoom = press::kBoomTemplate;
  if (!view) view = GetComponent<net::NetworkView>();
  if (!rig) rig = GetComponent<Rigidbody>();
  if (!anim) anim = GetComponent<Animator>();
}

void PersControllerInPressFactory::Start() {
  const net::NetworkView* own = view.Get();
  mine = !own || own->isMine();
  if (own && outline) PaintAsOwnerCharacter(*own, *outline);
  if (!mine) {
    SetEnabled(false);
    return;
  }
  duelsInterface = DuelLookups::Scores(app());
  syncScreept = DuelLookups::Sync(app());
  if (MeshRenderer* body = outline.Get()) body->SetOutline(true);
}

int PersControllerInPressFactory::Steering() const {
  const Input& in = app().input();
  // A held pointer overrides the keys. On a screen 800 wide, x 399 runs left and x 400 runs right.
  if (in.PointerHeld()) {
    const int half = app().screen().width() / 2;
    return in.PointerPosition().x < static_cast<float>(half) ? -1 : 1;
  }
  const bool left = in.GetKey(KeyCode::A) || in.GetKey(KeyCode::LeftArrow);
  const bool right = in.GetKey(KeyCode::D) || in.GetKey(KeyCode::RightArrow);
  // The bools subtract as integers, so both keys together give 0.
  return right - left;
}

void PersControllerInPressFactory::Update() {
  const float dt = app().time().deltaTime();
  const int way = caught_ ? 0 : Steering();
  if (Rigidbody* body = rig.Get()) {
    const Vector3 v = body->velocity();
    // Keeping v.y leaves falling to the physics, and the zero z keeps the runner from drifting out
    // of the row.
    body->SetVelocity({sped * static_cast<float>(way), v.y, 0});
  }
  rotPers = way < 0   ? static_cast<int>(kTurnDegrees)
            : way > 0 ? -static_cast<int>(kTurnDegrees)
                      : 0;
  s = way != 0 ? 1 : -1;
  if (Animator* a = anim.Get()) a->SetFloat("speedx", s);
  // Each frame closes a share of the remaining angle: with dt 0.02 the share is 0.3, so from 0
  // towards 80 the first step reaches 24. The clamp prevents overshooting on a long frame.
  currentRot += (static_cast<float>(rotPers) - currentRot) * Mathf::Clamp(kTurnRate * dt, 0, 1);
  if (GameObject* model = persInside.Get())
    model->transform().SetLocalEulerAngles({0, currentRot, 0});
  const SyncScreept2* sync = syncScreept.Get();
  // The timer reads 1 for many frames; addScore lets only the first of them score.
  if (sync && sync->timeInTaimer == 1 && addScore && Playing()) {
    addScore = false;
    if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(100);
  }
}

void PersControllerInPressFactory::OnTriggerEnter(Collider& other) {
  // A remote copy is judged on its owner's client, and caught_ keeps a second trigger from running
  // Caught again.
  if (!mine || caught_ || other.gameObject().tag() != Tags::kEnd) return;
  Caught();
}

void PersControllerInPressFactory::Caught() {
  caught_ = true;
  AddPlayerScore();
  if (DuelsInterface* scores = duelsInterface.Get()) scores->DelayFinishMessage(1);
  auto* session = net::NetworkSession::Of(app());
  if (!session) return;
  // The explosion takes its place from this object, so it is made before the object is destroyed.
  session->Instantiate(spawnBoom, transform().position(), Quaternion::Identity());
  session->Destroy(&gameObject());
}

// 25, and 25 more for every player who has already finished (been caught a second ago).
void PersControllerInPressFactory::AddPlayerScore() {
  if (!addScore) return;
  addScore = false;
  int finished = 0;
  if (const net::ClientRoom* room = CurrentRoom(app()))
    for (const net::Player* p : room->ActivePlayers())
      if (BoolOr(p->properties, PlayerKeys::kFinish, false)) ++finished;
  // With two players already finished this gives 75.
  if (DuelsInterface* scores = duelsInterface.Get()) scores->SetScore(25 + 25 * finished);
}

void PersControllerInPressFactory::OnDestroy() {
  // mine stays true until Start has run, so a copy destroyed before that starts no check.
  if (!mine) CheckLastPlayers();
}

// Another player's character goes (caught or gone with its player): if the local player's own
// character is the only one left, it has won.
void PersControllerInPressFactory::CheckLastPlayers() {
  PersControllerInPressFactory* last = nullptr;
  int standing = 0;
  for (PersControllerInPressFactory* pers :
       app().scenes().FindObjectsOfType<PersControllerInPressFactory>(true)) {
    // Characters that are themselves on their way out do not count as standing, so several leaving
    // together cannot hide the winner.
    if (pers == this || pers->gameObject().IsDestroying()) continue;
    ++standing;
    last = pers;
  }
  // With standing at 1, last is not null. Playing is asked of the local runner because Start does
  // not look up the sync object for a remote copy.
  if (standing != 1 || !last->mine || last->caught_ || !last->Playing()) return;
  if (last->addScore) {
    last->addScore = false;
    const net::ClientRoom* room = CurrentRoom(app());
    const int players = room ? static_cast<int>(room->ActivePlayers().size()) : 1;
    // With four active players the winner gets 100.
    if (DuelsInterface* scores = last->duelsInterface.Get()) scores->SetScore(25 * players);
  }
  if (DuelsInterface* scores = last->duelsInterface.Get()) scores->DelayFinishMessage(1);
  app().log().Info("I Win!");
}

// The duel's rules hold only while it plays: the results destroy every character at once.
bool PersControllerInPressFactory::Playing() const {
  const SyncScreept2* sync = syncScreept.Get();
  // No sync object means not playing here, so without one neither the survival points nor the last
  // runner's are given.
  return sync && sync->stateTimes == SyncScreept2::kPlay;
}

}  // namespace romp::game
