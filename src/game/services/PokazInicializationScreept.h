#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "platform/Adverts.h"

namespace romp {
class App;
}

namespace romp::game {

// The one advert object of an app run: it initialises the advertising service, keeps one
// interstitial loaded and shows it at the game's advert moments (start menu, leaving a
// match, exit buttons). The first copy to become active lives for the whole run; later copies
// (every start menu brings one) remove themselves.
class PokazInicializationScreept : public Component {
 public:
  // Values of the class for the whole run, one record per app.
  struct ClassWide {
    bool useCooke = false;  // requests may be personalised; the age gates write it too
    bool oneInit = false;   // the service was initialised in this run
    ObjectRef<PokazInicializationScreept> instance;  // the copy that did it
  };
  static ClassWide& Values(App& app);
  // The run's advert object, or null when none was set up.
  static PokazInicializationScreept* Find(App& app);

  InterstitialHandle interstitial;
  bool showAD = true;  // a scene may switch adverts off for its copy

  void RequestInterstitial();
  void ZapuskReclami();
  void ZapuskInInvoke();
  void ZapuskRewardAds();
  void ReRequest();
  bool AdLoadedState() const;

  void OnEnable() override;
  void OnDestroy() override;
  const OperationTable* Operations() const override;

 private:
  void DropInterstitial();
  uint64_t requestSeq_ = 0;  // only the latest request may fill `interstitial`
};

}  // namespace romp::game
