#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace romp::game {

// The classic race's endless ground: it rides with the runner and keeps laying random ground
// pieces (short ones from `zemlya1`, long ones from `zemlya2`, with gaps between them) ahead.
class spawn_dorojki : public Component {
 public:
  std::string zemlya0;               // the first piece
  std::vector<std::string> zemlya1;  // short pieces (15)
  std::vector<std::string> zemlya2;  // long pieces (30)
  float possozd = 0;                 // where the next piece goes
  float newz = 0;                    // the carrier's z at which the next piece is laid
  int yamad = 0;                     // 1: the wide gap after the piece
  int zemlyad = 0;                   // 1: a long piece

  static constexpr float kX = -39.3f;
  static constexpr float kY = -15;
  static constexpr float kFirstLength = 36;
  static constexpr float kAhead = 30;
  static constexpr float kShort = 15, kLong = 30;
  static constexpr float kGap = 5, kWideGap = 6.5f;

  void Awake() override;
  void Update() override;

 private:
  void Lay(const std::string& piece);
  void LayNext();
};

}  // namespace romp::game
