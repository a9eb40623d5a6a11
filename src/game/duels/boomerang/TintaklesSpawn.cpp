/*
 * The host runs the spawning and the wall here, and every other client only follows. HostStep
 * drives both from one clock, timeWall: the wall's z and multiplierX are computed from it, so
 * holding that clock freezes position and difficulty together. Update steps it only while the duel
 * is in play. FollowWall needs no message of its own, because a tentacle's z is the wall's z plus
 * a fixed offset.
 */
#include "game/duels/boomerang/TintaklesSpawn.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void TintaklesSpawn::Awake() {
  if (tintakle.empty()) tintakle = boomerang::kTentacleTemplate;
  // Kept once, so that OnEnable can put the wall back however far an earlier turn moved it.
  if (GameObject* w = wall.Get()) startPos = w->transform().position();
  if (!syncScreept2) syncScreept2 = DuelLookups::Sync(app());
}

// Each turn of the duel starts from the first wall position and difficulty.
void TintaklesSpawn::OnEnable() {
  NetworkListener::OnEnable();
  timeWall = 0;
  nextSpawn = kFirstSpawn;
  multiplierX = 1;
  wallGo = true;
  if (GameObject* w = wall.Get()) w->transform().SetPosition(startPos);
}

void TintaklesSpawn::OnDisable() {
  NetworkListener::OnDisable();
  RemoveTentacles();
}

bool TintaklesSpawn::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

bool TintaklesSpawn::CheckCountOfTintakles() const {
  // Counts every object in the scenes that carries the tag, whoever created it.
  return app().scenes().FindGameObjectsWithTag(Tags::kScore).size() <
         static_cast<size_t>(kMaxStanding);
}

void TintaklesSpawn::SpawnTintakle() {
  auto* session = net::NetworkSession::Of(app());
  const GameObject* w = wall.Get();
  if (!session || !w) return;
  Random& random = app().random();
  // At multiplierX 3, widen is 1: x then runs from -5.56 to 3.66 and y from -1.6 to 0.9.
  const float widen = multiplierX / 3;
  spawnPosTintakles = {random.Range(kLeftEdge - widen, widen + kRightEdge),
                       random.Range(kLowest, kHighest) + widen,
                       w->transform().position().z + kInFrontOfWall};
  session->Instantiate(tintakle, spawnPosTintakles, Quaternion::Identity(), net::Value(), true);
}

void TintaklesSpawn::HostStep(float dt) {
  if (nextSpawn < 0) {
    // The wait is 3 to 5.1 s at multiplierX 1 and 1 to 1.7 s at 3.
    nextSpawn = app().random().Range(kMinInterval / multiplierX, kMaxInterval / multiplierX);
    if (CheckCountOfTintakles()) {
      SpawnTintakle();
      wallGo = true;
    } else {
      // The next count comes only when the new wait has run out, so the wall can stay still for a
      // while after a place is free again.
      wallGo = false;
    }
  } else {
    nextSpawn -= dt;
  }
  if (!wallGo) return;
  timeWall += dt;
  // Computed from startPos rather than added to the current position: 30 s on the clock puts the
  // wall 3 units along.
  if (GameObject* w = wall.Get())
    w->transform().SetPosition(startPos + Vector3{0, 0, timeWall / kWallSecondsPerUnit});
  // 15 s on the clock gives 2, and from 30 s on it stays at 3.
  multiplierX = Mathf::Clamp(timeWall / kSecondsPerLevel + 1, 1.0f, kMaxMultiplier);
}

// Only the host moves the wall; the others keep theirs where the host's newest tentacle
// says it stands.
void TintaklesSpawn::FollowWall() {
  GameObject* w = wall.Get();
  if (!w) return;
  // Starting from the wall's own z means it never moves back, and stays where it is when no
  // tentacle stands.
  float z = w->transform().position().z;
  for (const TintakleControl* t : app().scenes().FindObjectsOfType<TintakleControl>())
    z = std::max(z, t->transform().position().z - kInFrontOfWall);
  w->transform().SetPosition({startPos.x, startPos.y, z});
}

void TintaklesSpawn::Update() {
  if (!IsHost()) {
    FollowWall();
    return;
  }
  const SyncScreept2* sync = syncScreept2.Get();
  if (sync && sync->stateTimes == SyncScreept2::kPlay) HostStep(app().time().deltaTime());
}

void TintaklesSpawn::RemoveTentacles() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost()) return;
  // The template name keeps other room objects out of this, and those already being destroyed are
  // passed over.
  for (net::NetworkView* view : session->Views())
    if (view->isRoomObject() && view->templateName() == tintakle &&
        !view->gameObject().IsDestroying())
      session->Destroy(&view->gameObject());
}

void TintaklesSpawn::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kTentacleAnimation) return;
  const std::optional<uint32_t> struck = TintakleControl::ReadStrike(payload);
  auto* session = net::NetworkSession::Of(app());
  // A malformed payload, no session and an unknown id all give null here, and all end in the
  // warning below.
  const net::NetworkView* view = struck && session ? session->FindView(*struck) : nullptr;
  if (view && view->GetComponent<TintakleControl>()) return;
  ++ignoredStrikes;
  app().log().Warning("TintaklesSpawn: dropped a strike from player " + std::to_string(sender) +
                      " that names no tentacle: " + payload.ToString());
}

}  // namespace romp::game
