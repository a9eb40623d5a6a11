/*
 * Lays a row of random formations ending in a portal when enabled on the host, and takes the
 * pieces away when disabled. The made list holds what this component created: OnEnable does
 * nothing while it has entries, and OnDisable empties it, so a later enabling can lay a new
 * course.
 */
#include "game/duels/starship/Starflight_SpawnWorld.h"

#include <iterator>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/starship/StarshipNames.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void Starflight_SpawnWorld::Awake() {
  // Templates set beforehand are kept; the defaults fill in when there are none.
  if (meteors.empty())
    meteors.assign(std::begin(starship::kFormationTemplates),
                   std::end(starship::kFormationTemplates));
  if (portal.empty()) portal = starship::kPortalTemplate;
}

void Starflight_SpawnWorld::OnEnable() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost() || meteors.empty() || !made.empty()) return;
  Random& random = app().random();
  spawnpos = kFirstFormation;
  for (int k = 0; k < meteorsCount; ++k) {
    GameObject* piece = nullptr;
    if (k == meteorsCount - 1) {
      // The last formation has already added its own 20 to 50, so the portal stands 50 to 80 past
      // it.
      spawnpos.z += kPortalGap;
      piece = session->Instantiate(portal, spawnpos, Quaternion::Identity(), {}, true);
    } else {
      const std::string& formation =
          meteors[static_cast<size_t>(random.Range(0, static_cast<int>(meteors.size())))];
      piece = session->Instantiate(formation, spawnpos, Quaternion::Identity(), {}, true);
      spawnpos.z += random.Range(kMinGap, kMaxGap);
    }
    if (piece) made.emplace_back(piece);
  }
}

void Starflight_SpawnWorld::OnDisable() {
  for (ObjectRef<GameObject>& piece : made) RemoveOwn(app(), piece);
  made.clear();
}

}  // namespace romp::game
