/*
 * Decides by a draw whether this game shows an interstitial, loads it early and shows it later.
 * Only a draw of 0 leads to a load on its own or to a showing; Reklamiruiu starts the showing
 * after a short delay, and an advert that is not ready by then is skipped.
 */
#include "game/services/Reclamiruyu.h"

#include <algorithm>

#include "engine/App.h"
#include "game/services/AdvertSettings.h"

namespace romp::game {

const OperationTable* Reclamiruyu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("RequestInterstitial", &Reclamiruyu::RequestInterstitial),
      OperationTable::Op("BatRequest", &Reclamiruyu::BatRequest),
      OperationTable::Op("Reklamiruiu", &Reclamiruyu::Reklamiruiu),
      OperationTable::Op("ZapuskReclami", &Reclamiruyu::ZapuskReclami),
  };
  return &table;
}

// The upper bound is exclusive: a chance of 3 draws 0, 1 or 2, so one game in three gets an
// advert.
void Reclamiruyu::Draw() {
  // A scene's chance below 1 would leave no numbers to draw from: every game then shows one.
  currentNumber = app().random().Range(0, std::max(1, chance));
}

void Reclamiruyu::OnEnable() {
  Draw();
  if (currentNumber == 0) RequestInterstitial();
}

void Reclamiruyu::OnDestroy() {
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void Reclamiruyu::RequestInterstitial() {
  // A held advert is let go first; otherwise it would stay loaded for nothing.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  // Numbers the request so that a late answer can be told apart. If request 2 starts while 1 is
  // loading, the answer to 1 finds requestSeq_ at 2 and its advert is destroyed.
  uint64_t seq = ++requestSeq_;
  ObjectRef<Reclamiruyu> self(this);
  AdvertSettings::LoadInterstitial(app(), [self, seq](InterstitialHandle ad) {
    Reclamiruyu* me = self.Get();
    if (!me || seq != me->requestSeq_) {
      if (ad) ad->Destroy();
      return;
    }
    me->interstitial = std::move(ad);
  });
}

void Reclamiruyu::Reklamiruiu() {
  if (currentNumber == 0) Invoke("ZapuskReclami", 0.65f);
}

void Reclamiruyu::ZapuskReclami() {
  // The draw is checked again because BatRequest may have drawn anew during the delay.
  if (currentNumber != 0 || !interstitial || !interstitial->CanShowAd()) return;
  interstitial->Show();
  interstitial->Destroy();
  interstitial.reset();
}

void Reclamiruyu::BatRequest() {
  Draw();
  if (currentNumber == 0) Invoke("RequestInterstitial", 0.25f);
}

}  // namespace romp::game
