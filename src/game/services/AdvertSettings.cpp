/*
 * Decides from the stored age how advert requests are tagged, and loads interstitials under that
 * tag. LoadInterstitial sets the tag before each request, so an age entered since the last load
 * counts for the next one.
 */
#include "game/services/AdvertSettings.h"

#include "engine/App.h"
#include "game/core/ProfileKeys.h"

namespace romp::game {

// A profile with no age counts as a child, and so does an age equal to the limit.
bool AdvertSettings::PersonalisedAllowed(const ProfileStore& store) {
  return store.HasKey(ProfileKeys::kVozrast) &&
         store.GetInt(ProfileKeys::kVozrast) > kChildAgeLimit;
}

void AdvertSettings::TagRequests(App& app) {
  AdvertRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = !PersonalisedAllowed(app.store());
  Adverts::Of(app).SetRequestConfiguration(configuration);
}

void AdvertSettings::LoadInterstitial(App& app, std::function<void(InterstitialHandle)> onDone) {
  TagRequests(app);
  // The callback keeps this pointer for logging, so the app must outlive the load.
  App* a = &app;
  Adverts::Of(app).LoadInterstitial(
      app.Get<AdvertSettings>().interstitialUnitId, AdvertRequest{},
      [a, done = std::move(onDone)](InterstitialHandle ad, std::optional<AdvertError> error) {
        if (!ad || error) {
          // A failed load only costs an advert: the game goes on without one.
          a->log().Error("interstitial ad failed to load an ad with error : " +
                         (error ? error->ToString() : std::string("no advert")));
          if (ad) ad->Destroy();
          if (done) done(nullptr);
          return;
        }
        a->log().Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
        if (done) {
          done(std::move(ad));
        } else {
          // With no callback to take the advert over, it is destroyed here.
          ad->Destroy();
        }
      });
}

}  // namespace romp::game
