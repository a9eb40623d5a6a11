/*
 * Runs the tall duel's moving and networked parts. Enabling it puts the crane back and, on the
 * host, lays the platforms, which are remembered in `platforms_` until OnDisable removes them.
 * Update runs on every client, moving the crane and equipping walkers with coin takers.
 */
#include "game/duels/tall/SpawnWorld_TallPlatforms.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/duels/tall/CoinDestroy.h"
#include "game/duels/tall/TallPlatforms.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

Vector3 SpawnWorld_TallPlatforms::PlatformPoint(int i) {
  // Places count from 1: place 1 is at kFirstZ and place 3 two steps further.
  return {TallPlatforms::kX, TallPlatforms::kY,
          TallPlatforms::kFirstZ + TallPlatforms::kStepZ * static_cast<float>(i - 1)};
}

void SpawnWorld_TallPlatforms::OnEnable() {
  if (GameObject* kran = kranCube.Get()) {
    // Each run starts with the crane back at its first place.
    if (!kranStartKnown_) kranStart_ = kran->transform().position();
    kranStartKnown_ = true;
    kran->transform().SetPosition(kranStart_);
  }
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) SpawnPlatforms();
}

void SpawnWorld_TallPlatforms::SpawnPlatforms() {
  auto* session = net::NetworkSession::Of(app());
  // OnEnable has checked for the host already, but this method is public and checks again. The
  // non-empty list is what stops a second set being laid.
  if (!session || !session->client().IsHost() || !platforms_.empty()) return;
  if (platform0.empty() || platform1.empty()) {
    app().log().Error("SpawnWorld_TallPlatforms: no platform templates");
    return;
  }
  Random& random = app().random();
  for (int i = 1; i <= TallPlatforms::kCount; ++i) {
    // Place 1 is odd, so the run starts with a `platform1` template and then alternates.
    const std::vector<std::string>& set = i % 2 == 1 ? platform1 : platform0;
    const std::string& name =
        set[static_cast<size_t>(random.Range(0, static_cast<int>(set.size())))];
    // Every template of a set is made upright, as the set's first one.
    if (GameObject* platform = session->Instantiate(name, PlatformPoint(i), Quaternion::Identity(),
                                                    net::Value(), true))
      platforms_.push_back(platform);
  }
}

void SpawnWorld_TallPlatforms::OnDisable() {
  auto* session = net::NetworkSession::Of(app());
  for (ObjectRef<GameObject>& ref : platforms_) {
    GameObject* platform = ref.Get();
    if (!platform) continue;
    // The host removes a platform through the session; without a session, or on another client,
    // only the local object is destroyed.
    if (session && session->client().IsHost())
      session->Destroy(platform);
    else
      app().Destroy(platform);
  }
  platforms_.clear();
}

void SpawnWorld_TallPlatforms::Update() {
  CoinDestroy::AttachToWalkers(app());
  GameObject* kran = kranCube.Get();
  // The crane halts at the first position at or past kKranStopZ, so it may overshoot by up to one
  // frame's step.
  if (!kran || !(kran->transform().position().z < kKranStopZ)) return;
  Transform& t = kran->transform();
  t.SetPosition(t.position() - t.up() * (kranSpeed * app().time().deltaTime()));
}

}  // namespace romp::game
