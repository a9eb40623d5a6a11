/*
 * Chooses a point above the stored checkpoint, then creates the walking character there and
 * connects it to the course. Start fixes randPos and queues InvokeSpavn by its table name, and
 * InvokeSpavn passes the new character to the objects that need it.
 */
#include "game/levels/SpawnPersParkour1.h"

#include <algorithm>

#include "engine/App.h"
#include "game/core/IndexClamp.h"
#include "game/core/Wallet.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/SpawnLocalWalker.h"
#include "game/levels/ChangeSpawn.h"
#include "game/match/ProgressBar.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* SpawnPersParkour1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("InvokeSpavn", &SpawnPersParkour1::InvokeSpavn),
  };
  return &table;
}

void SpawnPersParkour1::Start() {
  // Done before the checkpoint test, so the coins are shown even when nothing can be spawned.
  if (Text* text = textCoin.Get())
    text->SetText(std::to_string(Wallet::Balance(app())));
  GameObject* parent = flagsParent.Get();
  if (!parent || parent->childCount() == 0) {
    app().log().Error("SpawnPersParkour1: no checkpoints to spawn at");
    return;
  }
  // The stored index may come from a longer course or a damaged profile: take the last flag.
  const size_t i = *ClampIndex(app().log(), "SpawnPersParkour1: stored checkpoint",
                               app().store().GetInt(nameScale), parent->childCount());
  Vector3 p = parent->GetChild(i)->transform().position();
  Random& random = app().random();
  float dx = random.Range(-kSpread, kSpread);
  float dz = random.Range(-kSpread, kSpread);
  // A flag at (3, 10, 40) gives y = 11, x from 2.5 to 3.5 and z from 39.5 to 40.5.
  randPos = p + Vector3{dx, kRise, dz};
  Invoke("InvokeSpavn", kSpawnDelay);
}

void SpawnPersParkour1::InvokeSpavn() {
  ControllerPersFreeWalk* controller = SpawnLocalWalker(app(), pers, randPos, "SpawnPersParkour1");
  // With no character the panel and the bar keep their previous references.
  if (!controller) return;
  GameObject& character = controller->gameObject();
  if (auto* panel = app().scenes().FindObjectOfType<ChangeSpawn>(true)) panel->pers = &character;
  // The panel and the bar are both optional; a course lacking either still gets its fall limit
  // below.
  if (auto* bar = app().scenes().FindObjectOfType<ProgressBar>(true)) {
    bar->pers = &character;
    bar->checkPosPers = true;
  }
  controller->fallDetector = true;
  controller->fallDeep = fallD;
}

}  // namespace romp::game
