#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp::game {

// Builds the Leap shaft once per level, on the host: 100 segments, each a random template of
// the difficulty group its height belongs to, created as room objects so that every client
// (and every late joiner) gets the same shaft.
class LvLReboundWorldCreate : public Component {
 public:
  static constexpr int kSegments = 100;

  // Segment template names of the four groups, easiest first.
  std::vector<std::string> stolbs1, stolbs2, stolbs3, stolbs4;
  int created = 0;  // segments this client created

  void Start() override;
  void SpavnStolbov();

  // The group (1 to 4) segment `index` draws from: 0-4, 5-9, 10-14, then the rest.
  static int GroupOf(int index);
  // Where segment `index` stands.
  static Vector3 SegmentPosition(int index);
  const std::vector<std::string>& GroupList(int group) const;

  const OperationTable* Operations() const override;

 private:
  // A shaft already in the room (this host took over, or the level was rejoined).
  bool ShaftExists() const;
};

}  // namespace romp::game
