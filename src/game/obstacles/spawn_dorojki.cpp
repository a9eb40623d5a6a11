/*
 * Lays the first piece at set-up and then at most one more per update, when the carrier's z passes
 * `newz`; `possozd` separately tracks where pieces go.
 */
#include "game/obstacles/spawn_dorojki.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"

namespace romp::game {

void spawn_dorojki::Lay(const std::string& piece) {
  if (!app().templates().Has(piece)) {
    app().log().Error("spawn_dorojki: no ground piece '" + piece + "'");
    return;
  }
  app().Instantiate(piece, {kX, kY, possozd}, Quaternion::Identity());
}

void spawn_dorojki::Awake() {
  Lay(zemlya0);
  possozd += kFirstLength;
}

void spawn_dorojki::LayNext() {
  newz += kAhead;
  yamad = app().random().Range(0, 2);
  zemlyad = app().random().Range(0, 2);
  const std::vector<std::string>& pieces = zemlyad == 1 ? zemlya2 : zemlya1;
  const float length = zemlyad == 1 ? kLong : kShort;
  // The length is added before and after laying: from 36, a short piece goes to 51 and the next
  // starts from 71 with the narrow gap.
  possozd += length;
  if (!pieces.empty()) {
    Lay(pieces[static_cast<size_t>(app().random().Range(0, static_cast<int>(pieces.size())))]);
  }
  possozd += length + (yamad == 1 ? kWideGap : kGap);
}

void spawn_dorojki::Update() {
  if (newz < transform().position().z + kAhead) LayNext();
}

}  // namespace romp::game
