/*
 * Lays the ring of islands on the host and takes it over on every client. Awake sets the map
 * centre's angle and the start island, then the host walks a cursor round the centre and creates a
 * networked island at each stop. Update waits on each client until enough islands have arrived,
 * orders and names them, asks for the player's character and switches itself off. From then on a
 * filled islandss marks the ring as ready and answers which island comes next.
 */
#include "game/levels/island/LvLIslandSpawnIslands.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/match/SpawnPlayers1.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

namespace {

// Zero stands for an object without a network view, which keeps tagged scenery out of the ring.
uint32_t ViewIdOf(const GameObject* o) {
  const auto* view = o->GetComponent<net::NetworkView>();
  return view ? view->viewId() : 0;
}

}  // namespace

// From 0.95 the next radius lies between 0.85 and 1.06: the step down to 0.84 is cut off at the
// minimum.
std::pair<float, float> LvLIslandSpawnIslands::NextRadiusRange(float previous) {
  return {std::max(kMinRadius, previous - kMaxRadiusStep),
          std::min(kMaxRadius, previous + kMaxRadiusStep)};
}

// Accepts 0.74 to 1.21. Beyond that NextRadiusRange would turn inside out: 0.6 would give a low of
// 0.85 and a high of 0.71.
bool LvLIslandSpawnIslands::StartRadiusUsable(float x) {
  return x >= kMinRadius - kMaxRadiusStep && x <= kMaxRadius + kMaxRadiusStep;
}

float LvLIslandSpawnIslands::UsableStartRadius(float x) {
  return StartRadiusUsable(x) ? x : std::clamp(x, kMinRadius, kMaxRadius);
}

bool LvLIslandSpawnIslands::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

void LvLIslandSpawnIslands::Awake() {
  if (!spawnPlayers1) spawnPlayers1 = GetComponent<SpawnPlayers1>();
  // The order counts: the cursor is a child of the centre, so the centre turns first, then the
  // start island goes to the cursor. The ring comes last, because laying it moves the cursor on.
  if (GameObject* centre = CenterOfMap.Get()) {
    // The host draws the angle; a value from the room is only used as an angle.
    const int yaw = RoomIntOr(app(), RoomKeys::kIsland, 0) % 360;
    Vector3 e = centre->transform().localEulerAngles();
    centre->transform().SetLocalEulerAngles({e.x, static_cast<float>(yaw), e.z});
  }
  if (GameObject* first = firstIsland.Get(); first && spasnPos)
    first->transform().SetPosition(spasnPos->transform().position());
  BuildRingIfMissing();
}

void LvLIslandSpawnIslands::OnHostChanged(uint32_t /*newHost*/) {
  // The host who was to lay the ring may have left before it did.
  BuildRingIfMissing();
}

// The room already has islands when this client knows of any, also ones it has not made
// yet: room objects that came with the scene are created only after its set-up.
bool LvLIslandSpawnIslands::RingInRoom() const {
  // Islands already made here answer first; the loop then checks the room's own records for
  // unowned objects made from one of the island templates.
  if (!RingIslands().empty()) return true;
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return false;
  for (const auto& [id, object] : room->objects)
    for (const IslandTemplate& island : islands)
      if (object.owner == 0 && object.templateName == island.name) return true;
  return false;
}

void LvLIslandSpawnIslands::BuildRingIfMissing() {
  // Guards against a second ring, for instance when a host change is reported after this client
  // has laid one. SpawnI has no such guard of its own.
  if (spawned || RingReady() || !IsHost() || RingInRoom()) return;
  SpawnI();
  spawned = true;
}

void LvLIslandSpawnIslands::SpawnI() {
  GameObject* centre = CenterOfMap.Get();
  GameObject* cursor = spasnPos.Get();
  if (!centre || !cursor || islands.empty()) {
    app().log().Error("LvLIslandSpawnIslands: no map centre, cursor or island templates");
    return;
  }
  const float start = cursor->transform().localPosition().x;
  oldPosSpawnX = UsableStartRadius(start);
  if (oldPosSpawnX != start)
    app().log().Error("LvLIslandSpawnIslands: the cursor's radius " + std::to_string(start) +
                      " is too far from the island range; the ring starts at " +
                      std::to_string(oldPosSpawnX));
  Random& random = app().random();
  // The turns average 5.2 degrees, so 64 of them make about 333, just short of a full circle. At
  // the course's scale of 40, a radius of 0.95 is 38 units and such a turn moves about 3.4 units
  // along the ring.
  for (int i = 0; i < kIslandCount; ++i) {
    centre->transform().Rotate(Vector3{0, random.Range(kMinTurn, kMaxTurn), 0});
    // A uniform draw inside the allowed band: the same as drawing from the whole range until
    // a radius is near enough, without the loop.
    const auto [low, high] = NextRadiusRange(oldPosSpawnX);
    oldPosSpawnX = random.Range(low, high);
    cursor->transform().SetLocalPosition({oldPosSpawnX, 0, 0});
    const IslandTemplate& island =
        islands[static_cast<size_t>(random.Range(0, static_cast<int>(islands.size())))];
    CreateIsland(island, random.Range(0, 4));
  }
}

void LvLIslandSpawnIslands::CreateIsland(const IslandTemplate& island, int quarterTurns) {
  auto* session = net::NetworkSession::Of(app());
  if (!session) return;
  // A template's z axis points up once it is laid, so three quarter turns spin it by 270 degrees
  // without tilting its surface.
  const Vector3 euler = island.euler + Vector3{0, 0, 90.0f * static_cast<float>(quarterTurns)};
  if (session->Instantiate(island.name, spasnPos->transform().position(), Quaternion::Euler(euler),
                           net::Value(), true))
    ++islandsCreated;
}

std::vector<GameObject*> LvLIslandSpawnIslands::RingIslands() const {
  std::vector<GameObject*> out;
  for (GameObject* o : app().scenes().FindGameObjectsWithTag(Tags::kScore))
    if (ViewIdOf(o) != 0) out.push_back(o);
  return out;
}

void LvLIslandSpawnIslands::Update() {
  std::vector<GameObject*> found = RingIslands();
  if (static_cast<int>(found.size()) < kIslandsToStart) return;
  // The host created them one after another round the ring, so view numbers follow it.
  std::stable_sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) {
    // The tag search promises no ring order, and every client must give the same island the same
    // number, which IslandController later reads from its name.
    return ViewIdOf(a) < ViewIdOf(b);
  });
  // Islands go beside the centre, not under it, so its scale and turning do not affect them.
  Transform* keep = CenterOfMap ? CenterOfMap->transform().parent() : nullptr;
  islandss.clear();
  for (size_t i = 0; i < found.size(); ++i) {
    found[i]->SetName(std::to_string(i + 1));
    found[i]->transform().SetParent(keep);
    islandss.emplace_back(found[i]);
  }
  // Called after islandss is filled, because a new character asks for its next island as it
  // starts.
  if (SpawnPlayers1* spawner = spawnPlayers1.Get())
    spawner->SpawnIslandOnline();
  else
    app().log().Error("LvLIslandSpawnIslands: no player spawner");
  // The ring is taken over once; staying enabled would search, rename and ask for a character
  // again every frame.
  SetEnabled(false);
}

GameObject* LvLIslandSpawnIslands::GetnextTransform(int number) const {
  if (islandss.empty()) return nullptr;
  const int last = static_cast<int>(islandss.size()) - 1;
  // Island n is stored at index n - 1, so index number is already the following one: 0 gives "1",
  // and 64 is held at the last index and gives "64" again.
  return islandss[static_cast<size_t>(std::clamp(number, 0, last))].Get();
}

const OperationTable* LvLIslandSpawnIslands::Operations() const {
  static const OperationTable table{OperationTable::Op("SpawnI", &LvLIslandSpawnIslands::SpawnI)};
  return &table;
}

}  // namespace romp::game
