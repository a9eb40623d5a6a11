/*
 * Brings the local player's walking character into the waiting room after a short delay and
 * connects it to the emotion and jump controls. OnEnable schedules SpawnMyCharacter by name, so
 * the name has to stay in Operations.
 */
#include "game/duels/SpawnCharactersInWaitingRoom.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/SpawnLocalWalker.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

namespace {
// The waiting room's floor, where the characters walk in.
constexpr float kMinX = -84.3f, kMaxX = -79;
constexpr float kSpawnY = 5;
constexpr float kMinZ = 107.5f, kMaxZ = 114;
constexpr float kFallDepth = 2;  // below this the character comes back onto the floor
}  // namespace

void SpawnCharactersInWaitingRoom::OnEnable() { Invoke("SpawnMyCharacter", kSpawnDelay); }

void SpawnCharactersInWaitingRoom::SpawnMyCharacter() {
  auto* session = net::NetworkSession::Of(app());
  // Checked after the delay, since the room may have been left in the meantime.
  if (!session || !session->client().InRoom()) return;
  // The series began within the half second: no walking in any more.
  if (auto* manager = app().scenes().FindObjectOfType<DuelsLevelManager>();
      manager && manager->started)
    return;
  Random& random = app().random();
  // x and z are drawn at random so that players arriving together are spread over the floor; the
  // height is fixed.
  const Vector3 at{random.Range(kMinX, kMaxX), kSpawnY, random.Range(kMinZ, kMaxZ)};
  ControllerPersFreeWalk* walker =
      SpawnLocalWalker(app(), pers, at, "SpawnCharactersInWaitingRoom");
  // Without a character the controls stay untouched, as there would be nothing for them to steer.
  if (!walker) return;
  walker->fallDetector = true;
  walker->fallDeep = kFallDepth;
  // A fall puts the character back at the height it first came in from.
  walker->ySpawnInFall = kSpawnY;
  if (GameObject* buttons = buttonsEmotion.Get()) buttons->SetActive(true);
  if (GameObject* jump = jumpButton.Get()) jump->SetActive(true);
  if (ButtonsEmotionChose* chooser = buttonsEmotionChose.Get())
    chooser->controllerPersFreeWalk = walker;
}

const OperationTable* SpawnCharactersInWaitingRoom::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SpawnMyCharacter", &SpawnCharactersInWaitingRoom::SpawnMyCharacter),
  };
  return &table;
}

}  // namespace romp::game
