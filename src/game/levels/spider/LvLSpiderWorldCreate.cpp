/*
 * Lays the level's course once, on the host, by asking the network session for one template after
 * another at rising z. The number of slots already passed decides which groups may come up; one
 * random draw then picks the group and another the template in it. The three name lists must be
 * filled before Start runs, since SpawnWorld reads them there and does its work a single time.
 */
#include "game/levels/spider/LvLSpiderWorldCreate.h"

#include "engine/App.h"
#include "engine/Random.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void LvLSpiderWorldCreate::Start() {
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) SpawnWorld();
}

LvLSpiderWorldCreate::Group LvLSpiderWorldCreate::GroupOf(int built, Random& random) {
  if (built < kEasyUntil) return kEasy;
  if (built < kMediumUntil) {
    // Truncation sets the odds: a draw from 0.25 up to 1 gives easy and the rest medium, so an
    // even draw yields about 43% easy (0.75 of 1.75).
    const int whole = static_cast<int>(random.Range(0.25f, 2.0f));
    return whole == 0 ? kEasy : kMedium;
  }
  // Here an even draw gives about 18% easy (0.5 of 2.75), 36% medium (1 to 2) and 45% high, which
  // also takes the values from 3 up.
  const int whole = static_cast<int>(random.Range(0.5f, 3.25f));
  if (whole == 0) return kEasy;
  return whole == 1 ? kMedium : kHigh;
}

size_t LvLSpiderWorldCreate::SectionIndex(size_t count, Random& random) {
  if (count <= 1) return 0;
  // Needs an integer Range that leaves out its upper bound: four templates give 1, 2 or 3.
  return static_cast<size_t>(random.Range(1, static_cast<int>(count)));
}

const std::vector<std::string>& LvLSpiderWorldCreate::Templates(Group group) const {
  switch (group) {
    case kMedium:
      return world_Medium;
    case kHigh:
      return world_High;
    default:
      return world_Eesy;
  }
}

bool LvLSpiderWorldCreate::Create(const std::string& templateName, float z) {
  auto* session = net::NetworkSession::Of(app());
  if (!session) return false;
  return session->Instantiate(templateName, {0, 0, z}, Quaternion::Identity(), net::Value(),
                              true) != nullptr;
}

void LvLSpiderWorldCreate::SpawnWorld() {
  if (built_) return;
  // Set before the check below, so a call that finds no start section also uses up the one
  // attempt.
  built_ = true;
  if (world_Eesy.empty()) {
    app().log().Error("LvLSpiderWorldCreate: no start section");
    return;
  }
  Create(world_Eesy[0], 0);
  Random& random = app().random();
  for (int i = 0; i < kSections; ++i) {
    // Advanced before use because the start section holds z 0: the slots run from 30 to 900.
    pos += kSectionLength;
    const std::vector<std::string>& group = Templates(GroupOf(kolvo_w, random));
    // An empty group leaves a gap in the course rather than ending it.
    if (group.empty()) {
      app().log().Warning("LvLSpiderWorldCreate: an empty section group at z " +
                          std::to_string(pos));
    } else {
      Create(group[SectionIndex(group.size(), random)], pos);
    }
    // Gaps count too, so difficulty follows the distance along the course.
    ++kolvo_w;
  }
}

const OperationTable* LvLSpiderWorldCreate::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SpawnWorld", &LvLSpiderWorldCreate::SpawnWorld)};
  return &table;
}

}  // namespace romp::game
