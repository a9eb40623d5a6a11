/*
 * Fills the shaft from the bottom up with randomly picked segments. Start lets only the host, or
 * an offline client, go on, and only when no network view already carries a segment's template
 * name. For each index the build loop then takes the group, draws a name from that group's list
 * and instantiates it at the index's height. The four name lists must be filled before Start runs.
 */
#include "game/levels/rebound/LvLReboundWorldCreate.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/levels/rebound/ReboundShaft.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

int LvLReboundWorldCreate::GroupOf(int index) {
  if (index <= 4) return 1;
  if (index <= 9) return 2;
  if (index <= 14) return 3;
  return 4;
}

Vector3 LvLReboundWorldCreate::SegmentPosition(int index) {
  return ReboundShaft::kFirstSegment +
         Vector3{0, ReboundShaft::kSegmentHeight * static_cast<float>(index), 0};
}

// Group 4 and any number outside 1 to 3 share the last list.
const std::vector<std::string>& LvLReboundWorldCreate::GroupList(int group) const {
  switch (group) {
    case 1:
      return stolbs1;
    case 2:
      return stolbs2;
    case 3:
      return stolbs3;
    default:
      return stolbs4;
  }
}

void LvLReboundWorldCreate::Start() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("LvLReboundWorldCreate: no network session");
    return;
  }
  const bool host = session->client().IsHost() || session->client().OfflineMode();
  if (host && !ShaftExists()) SpavnStolbov();
}

// One view named after a template of any group counts as a shaft.
bool LvLReboundWorldCreate::ShaftExists() const {
  const auto* session = net::NetworkSession::Of(app());
  if (!session) return false;
  const std::vector<std::string> all[] = {stolbs1, stolbs2, stolbs3, stolbs4};
  for (const net::NetworkView* v : session->Views())
    for (const auto& names : all)
      if (std::find(names.begin(), names.end(), v->templateName()) != names.end()) return true;
  return false;
}

// Does not check for an existing shaft; Start does that before calling.
void LvLReboundWorldCreate::SpavnStolbov() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) return;
  for (int i = 0; i < kSegments; ++i) {
    const std::vector<std::string>& names = GroupList(GroupOf(i));
    if (names.empty()) {
      app().log().Error("LvLReboundWorldCreate: no segments for group " +
                        std::to_string(GroupOf(i)));
      // Heights come from the index, so a skipped segment leaves a 12-unit gap and the ones above
      // keep their places.
      continue;
    }
    const int pick = app().random().Range(0, static_cast<int>(names.size()));
    if (session->Instantiate(names[static_cast<size_t>(pick)], SegmentPosition(i),
                             Quaternion::Identity(), net::Value(), true))
      ++created;
  }
}

const OperationTable* LvLReboundWorldCreate::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SpavnStolbov", &LvLReboundWorldCreate::SpavnStolbov)};
  return &table;
}

}  // namespace romp::game
