#pragma once

#include "game/levels/CameraControl.h"

namespace romp::game {

// The follow camera of a party level character. On the "Run" level the camera starts above
// the character's start row: the room property "Bet" picks the child of "Spawns".
class CameraControl_1 : public CameraControl {
 public:
  static constexpr const char* kRowsName = "Spawns";
  static constexpr const char* kRowProperty = "Bet";

  // Level 6 only: the start pose above the room's start row; the anchor moves there.
  void BetStartPosCamera();

  const OperationTable* Operations() const override;

 protected:
  void BeforeSetUp() override;
  void AfterSetUp() override;
};

}  // namespace romp::game
