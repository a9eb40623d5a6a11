#include "game/services/PokazInicializationScreept.h"

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "game/services/AdvertSettings.h"

namespace romp::game {

const OperationTable* PokazInicializationScreept::Operations() const {
  using P = PokazInicializationScreept;
  static const OperationTable table{
      OperationTable::Op("RequestInterstitial", &P::RequestInterstitial),
      OperationTable::Op("ZapuskReclami", &P::ZapuskReclami),
      OperationTable::Op("ZapuskInInvoke", &P::ZapuskInInvoke),
      OperationTable::Op("ZapuskRewardAds", &P::ZapuskRewardAds),
      OperationTable::Op("ReRequest", &P::ReRequest),
  };
  return &table;
}

PokazInicializationScreept::ClassWide& PokazInicializationScreept::Values(App& app) {
  return app.Get<ClassWide>();
}

PokazInicializationScreept* PokazInicializationScreept::Find(App& app) {
  if (auto* instance = Values(app).instance.Get()) return instance;
  return app.scenes().FindObjectOfType<PokazInicializationScreept>();
}

void PokazInicializationScreept::OnEnable() {
  ClassWide& values = Values(app());
  // The flag follows the stored age, down as well as up: a player who turned the cookies
  // switch off in this run gets child-directed requests again.
  values.useCooke = AdvertSettings::PersonalisedAllowed(app().store());
  if (!showAD) return;
  if (values.oneInit) {
    // The run's object coming back from an inactive spell is not a copy.
    if (values.instance.Get() != this) app().Destroy(&gameObject());
    return;
  }
  values.oneInit = true;
  values.instance = this;
  Adverts::Of(app()).Initialize([] {});
  RequestInterstitial();
  app().scenes().DontDestroyOnLoad(&gameObject());
}

void PokazInicializationScreept::OnDestroy() { DropInterstitial(); }

void PokazInicializationScreept::DropInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void PokazInicializationScreept::RequestInterstitial() {
  DropInterstitial();
  Values(app()).useCooke = AdvertSettings::PersonalisedAllowed(app().store());
  uint64_t seq = ++requestSeq_;
  ObjectRef<PokazInicializationScreept> self(this);
  AdvertSettings::LoadInterstitial(app(), [self, seq](InterstitialHandle ad) {
    PokazInicializationScreept* me = self.Get();
    if (!me || seq != me->requestSeq_) {
      // The object is gone or a newer request replaced this one.
      if (ad) ad->Destroy();
      return;
    }
    me->interstitial = std::move(ad);
  });
}

void PokazInicializationScreept::ZapuskReclami() {
  if (!Values(app()).oneInit || !showAD || !AdLoadedState()) return;
  interstitial->Show();
  DropInterstitial();
  Invoke("RequestInterstitial", 1);
}

void PokazInicializationScreept::ZapuskInInvoke() { ZapuskReclami(); }

void PokazInicializationScreept::ZapuskRewardAds() { ZapuskReclami(); }

void PokazInicializationScreept::ReRequest() {
  DropInterstitial();
  ++requestSeq_;  // a load still on its way is no longer wanted
  Invoke("RequestInterstitial", 1);
}

bool PokazInicializationScreept::AdLoadedState() const {
  return interstitial && interstitial->CanShowAd();
}

}  // namespace romp::game
