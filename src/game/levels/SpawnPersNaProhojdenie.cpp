/*
 * Turns the stored checkpoint index into a spawn point and creates the runner there after a delay.
 * Start fixes randPos and queues InvokeSpawn by its name in the operation table; if a check fails,
 * it logs an error and queues nothing.
 */
#include "game/levels/SpawnPersNaProhojdenie.h"

#include <algorithm>

#include "engine/App.h"
#include "game/core/IndexClamp.h"
#include "game/core/ProfileKeys.h"
#include "net/sync/NetworkSession.h"
#include "physics/Rigidbody.h"

namespace romp::game {

const OperationTable* SpawnPersNaProhojdenie::Operations() const {
  static const OperationTable table{
      OperationTable::Op("InvokeSpawn", &SpawnPersNaProhojdenie::InvokeSpawn),
  };
  return &table;
}

void SpawnPersNaProhojdenie::Start() {
  // Has to come before ClampIndex, whose result is dereferenced without a check.
  if (flags.empty()) {
    app().log().Error("SpawnPersNaProhojdenie: no checkpoints to spawn at");
    return;
  }
  // The stored index may come from a longer course or a damaged profile: take the last flag.
  const size_t i = *ClampIndex(app().log(), "SpawnPersNaProhojdenie: stored checkpoint",
                               app().store().GetInt(ProfileKeys::kScalePosBet), flags.size());
  GameObject* flag = flags[i].Get();
  if (!flag) {
    app().log().Error("SpawnPersNaProhojdenie: checkpoint " + std::to_string(i) + " is gone");
    return;
  }
  Vector3 p = flag->transform().position();
  // A flag at z = 120 gives a z from 119.5 to 120.5; the flag's own x is dropped.
  randPos = {0, p.y, p.z + app().random().Range(-kSpread, kSpread)};
  Invoke("InvokeSpawn", kSpawnDelay);
}

void SpawnPersNaProhojdenie::InvokeSpawn() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("SpawnPersNaProhojdenie: no network session for the runner");
    return;
  }
  GameObject* runner = session->Instantiate(pers, randPos, Quaternion{});
  if (!runner) return;  // the session logged why
  // A template without a Rigidbody is accepted and left as created.
  if (auto* body = runner->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
}

}  // namespace romp::game
