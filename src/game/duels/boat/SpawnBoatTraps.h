#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace romp::game {

// The host lays the boat duel's rotating obstacles along the channel when the duel starts, as
// room objects: a random obstacle every 3 to 5 units (5 to 7 after a long one) from z 45 on,
// up to z 100; they go when the duel's root is switched off.
class SpawnBoatTraps : public Component {
 public:
  static constexpr float kFirstZ = 45;
  static constexpr float kLastZ = 100;
  static constexpr int kMaxTraps = 100;
  static constexpr float kX = -59.24f;
  static constexpr float kY = 0.373f;

  std::vector<std::string> traps;  // the obstacle templates
  float dalnost = kFirstZ;         // z of the next obstacle
  int trapsLaid = 0;

  // Lays the whole row (host).
  void LayTraps();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RemoveTraps();
};

}  // namespace romp::game
