#include "game/levels/jump/LvLJumpWorldCreate.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Random.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void LvLJumpWorldCreate::Start() {
  auto* session = net::NetworkSession::Of(app());
  // Only the host builds; the others receive the blocks as the room's objects.
  if (!session || !session->client().InRoom() || !session->client().IsHost()) return;
  CreateWorld();
}

float LvLJumpWorldCreate::SideOffset(float r, float previousZ) {
  // The new block goes to the other side of the centre line.
  if ((previousZ > 0 && r > 0) || (previousZ <= 0 && r < 0)) r = -r;
  return std::fabs(previousZ - r) < kTooClose ? 3 * r : r;
}

int LvLJumpWorldCreate::DrawTemplate(Random& random) {
  const int count = static_cast<int>(blocks.size());
  // Redrawing until the index differs would never end with a single template.
  if (count < 2) {
    if (!warnedFewTemplates_)
      app().log().Error("LvLJumpWorldCreate: " + std::to_string(count) +
                        " block template(s), at least two are needed; repeating template 0");
    warnedFewTemplates_ = true;
    return 0;
  }
  int index = oldblockNumber;
  while (index == oldblockNumber) index = random.Range(0, count);
  return index;
}

std::optional<JumpBlockPlacement> LvLJumpWorldCreate::PlaceNext(Random& random) {
  if (blocks.empty()) {
    app().log().Error("LvLJumpWorldCreate: no block templates, no tower");
    return std::nullopt;
  }
  JumpBlockPlacement out;
  out.index = DrawTemplate(random);
  const JumpBlockTemplate& block = blocks[static_cast<size_t>(out.index)];
  float z = 0;
  if (const auto& side = block.positions) {
    z = SideOffset(random.Range(side->L, side->R), oldZ);
    oldZ = z;
  }
  out.position = {kTowerX, posY, z};
  if (block.positions) posY += block.positions->plusY;
  posY += kRise;
  oldblockNumber = out.index;
  return out;
}

void LvLJumpWorldCreate::CreateWorld() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("LvLJumpWorldCreate: no network session, no tower");
    return;
  }
  for (int i = 0; i < kBlockCount; ++i) {
    std::optional<JumpBlockPlacement> next = PlaceNext(app().random());
    if (!next) return;
    // Room objects: the tower stays when its builder leaves, and late joiners get it.
    session->Instantiate(blocks[static_cast<size_t>(next->index)].name, next->position,
                         Quaternion::Identity(), net::Value(), true);
  }
}

const OperationTable* LvLJumpWorldCreate::Operations() const {
  static const OperationTable table{
      OperationTable::Op("CreateWorld", &LvLJumpWorldCreate::CreateWorld)};
  return &table;
}

}  // namespace romp::game
