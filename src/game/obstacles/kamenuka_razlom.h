#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

// A crumbling stone, switched on by the runner's touch on its "crack" collider: it shows its
// four fragments (children 0 to 3) at once and, `razlom` seconds later, lets them fall apart
// (the stone's collider goes, the fragments fly off and are gone 3 seconds after).
class kamenuka_razlom : public Component {
 public:
  static constexpr size_t kFragments = 4;
  static constexpr float kFragmentLife = 3;

  float razlom = 1;
  float otschet = 0;  // seconds since the touch
  int rand1 = 0;      // sideways spread of the fragments, drawn at set-up in [-4, 3]
  std::array<ObjectRef<GameObject>, kFragments> fragments;

  bool broken() const { return broken_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowFragments();
  void BreakApart();

  bool shown_ = false;
  bool broken_ = false;
};

}  // namespace romp::game
