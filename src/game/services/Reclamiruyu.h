#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "platform/Adverts.h"

namespace romp::game {

// The classic games' own interstitial: one game in `chance` ends with an advert, drawn when
// the game's scene starts (and again for each bet run), and only if the advert has loaded.
class Reclamiruyu : public Component {
 public:
  InterstitialHandle interstitial;
  int chance = 3;
  int currentNumber = 0;  // the last draw; 0: this game shows an advert

  void RequestInterstitial();
  void BatRequest();
  void Reklamiruiu();
  void ZapuskReclami();

  void OnEnable() override;
  void OnDestroy() override;
  const OperationTable* Operations() const override;

 private:
  void Draw();
  uint64_t requestSeq_ = 0;
};

}  // namespace romp::game
