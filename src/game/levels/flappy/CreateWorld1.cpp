/*
 * Generates the fly course on the host and extends it during play. Start and Update both draw
 * obstacles from NextObstacle and pass them to Lay, which creates them. NextObstacle depends on
 * what it left behind last time: the end position, the last gap height, the last kind and the
 * count. Those fields advance only on the client that lays, so a new host rebuilds them in
 * TakeOver before its first draw. Kind and gate mask travel with each obstacle, so clients switch
 * off the same gates.
 */
#include "game/levels/flappy/CreateWorld1.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "game/core/Tags.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"

namespace romp::game {

namespace {

// A whole index below `count` from a draw in [0, count - 0.01], as the course has always
// picked its templates.
size_t PickIndex(Random& random, size_t count) {
  // For three templates the top is 2.99, which truncates to 2 at most. Callers check for an empty
  // list first, because count - 1 would wrap at zero.
  const float top = static_cast<float>(count) - 0.01f;
  const auto i = static_cast<size_t>(std::max(0.0f, random.Range(0.0f, top)));
  return std::min(i, count - 1);
}

}  // namespace

const OperationTable* CreateWorld1::Operations() const {
  static const OperationTable table{OperationTable::Op("SpawnWorld", &CreateWorld1::SpawnWorld)};
  return &table;
}

uint32_t CreateWorld1::DrawGateMask(Random& random, int gates) {
  uint32_t mask = 0;
  for (int i = 0; i < gates && i < 32; ++i)
    if (random.Range(0, 10) < kGateOffInTen) mask |= 1u << i;
  return mask;
}

int CreateWorld1::ScoreDisabler(GameObject& block, uint32_t mask) {
  int index = 0;
  int off = 0;
  for (BoxCollider* box : block.GetComponentsInChildren<BoxCollider>(true)) {
    GameObject& gate = box->gameObject();
    if (!gate.CompareTag(Tags::kScore)) continue;
    // Bits count only the score gates, in child order: mask 5 switches off gates 0 and 2. The
    // index test comes first because shifting a 32-bit mask by 32 or more is undefined.
    if (index < 32 && (mask >> index) & 1u) {
      gate.SetActive(false);
      ++off;
    }
    ++index;
  }
  return off;
}

CreateWorld1::Placement CreateWorld1::spawnPregrad20m(Random& random) {
  pos.z += kLongStep;
  pos.y = kLongHeight;
  Placement p;
  if (!pregradi_20m.empty()) p.templateName = pregradi_20m[PickIndex(random, pregradi_20m.size())];
  return p;
}

CreateWorld1::Placement CreateWorld1::NextObstacle(Random& random) {
  // Kinds 1 and 2 both lead to a gap obstacle, so after the opening ones a long obstacle comes up
  // one time in three.
  const int k = cube_col < kFirstGapObstacles ? 2 : random.Range(0, 3);
  cube_col += 1;
  rand_vibora = k;
  // Extra room behind a long obstacle: with one at z = 45, the next gap lands at 45 + 10 + 10 =
  // 65. The old kind starts at 0, so the first obstacle gets it too, going from -5 to 15.
  if (rand_vibora_old == 0) pos.z += kAfterLong;
  Placement p;
  if (k == 0) {
    p = spawnPregrad20m(random);
  } else {
    pos.z += kGapStep;
    float y = random.Range(kLowestGap, kHighestGap);
    // With the last gap at -2, a draw of -2.6 is replaced; if the second draw is -2.7 it stays,
    // being more than 0.5 away. The third draw is kept whatever it is.
    if (std::fabs(y - oldd) < kRedrawNear) y = random.Range(kLowestGap, kHighestGap);
    if (std::fabs(y - oldd) < kLastRedrawNear) y = random.Range(kLowestGap, kHighestGap);
    pos.y = oldd = y;
    if (!pregrada_easy.empty())
      p.templateName = pregrada_easy[PickIndex(random, pregrada_easy.size())];
  }
  rand_vibora_old = k;
  p.position = pos;
  p.kind = k;
  p.gateMask = DrawGateMask(random, FlyObstacles::GateCount(p.templateName));
  return p;
}

bool CreateWorld1::IsHost() const {
  const auto* session = net::NetworkSession::Of(app());
  if (!session) return true;  // no network: this client is the whole room
  const net::Client& client = session->client();
  return client.InRoom() && (client.IsHost() || client.OfflineMode());
}

void CreateWorld1::Lay(const Placement& p) {
  if (p.templateName.empty()) {
    app().log().Error("the fly course has no obstacle templates to lay");
    return;
  }
  if (auto* session = net::NetworkSession::Of(app())) {
    const net::Value data(
        net::ValueArray{net::Value(int32_t{p.kind}), net::Value(static_cast<int32_t>(p.gateMask))});
    // FlyObstacleGates::Start reads this array by position, kind first and mask second, so the
    // order must match there.
    session->Instantiate(p.templateName, p.position, Quaternion::Identity(), data, true);
    return;
  }
  GameObject* block = app().Instantiate(p.templateName, p.position);
  if (auto* gates = block ? block->GetComponent<FlyObstacleGates>() : nullptr) {
    // Without a session no creation data carries these, so they are set directly for
    // FlyObstacleGates::Start to use.
    gates->kind = p.kind;
    gates->gateMask = p.gateMask;
  }
}

void CreateWorld1::SpawnWorld() {
  if (laidHere_ || !IsHost()) return;
  laidHere_ = true;
  for (int i = 0; i < kFirstObstacles; ++i) Lay(NextObstacle(app().random()));
}

float CreateWorld1::LeadingZ() const {
  // With no flyer in the scene the lead stays at minus infinity, so Update lays nothing.
  float lead = -Mathf::kInfinity;
  for (const FlappySuperController* flyer :
       app().scenes().FindObjectsOfType<FlappySuperController>())
    lead = std::max(lead, flyer->transform().position().z);
  return lead;
}

void CreateWorld1::TakeOver() {
  laidHere_ = true;
  const FlyObstacleGates* last = nullptr;
  const FlyObstacleGates* lastGap = nullptr;
  int count = 0;
  for (const FlyObstacleGates* o : app().scenes().FindObjectsOfType<FlyObstacleGates>(true)) {
    ++count;
    const float z = o->transform().position().z;
    if (!last || z > last->transform().position().z) last = o;
    // The height comes from the last gap obstacle, since a long one sits at a fixed height that
    // was never drawn.
    if (o->kind != 0 && (!lastGap || z > lastGap->transform().position().z)) lastGap = o;
  }
  if (!last) {
    // SpawnWorld returns at once while this flag is set, so it is cleared before the call.
    laidHere_ = false;
    SpawnWorld();
    return;
  }
  pos = last->transform().position();
  rand_vibora_old = last->kind;
  cube_col = count;
  if (lastGap) oldd = lastGap->transform().position().y;
}

void CreateWorld1::Start() { SpawnWorld(); }

void CreateWorld1::Update() {
  if (!IsHost()) return;
  // Still unset here means this client was not the host when Start ran.
  if (!laidHere_) TakeOver();
  // Two at most a frame: the course grows ahead of the flyers without a burst of messages.
  for (int laid = 0; laid < 2 && cube_col < kMostObstacles && LeadingZ() + kLayAhead > pos.z;
       ++laid)
    Lay(NextObstacle(app().random()));
}

}  // namespace romp::game
