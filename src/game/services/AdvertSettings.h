#pragma once

#include <functional>
#include <string>

#include "platform/Adverts.h"

namespace romp {
class App;
class ProfileStore;
}  // namespace romp

namespace romp::game {

// The game's advert settings, one record per app (`app.Get<AdvertSettings>()`), and the one
// way the game's advert components ask for an interstitial.
struct AdvertSettings {
  // The identifier the advertising network issued for the game's interstitial unit. The
  // program may set it from its configuration; set empty, every load fails and is logged.
  static constexpr const char* kGameInterstitialUnit = "romp-interstitial";
  std::string interstitialUnitId = kGameInterstitialUnit;

  // Stored ages above this allow personalised adverts and the advert-for-coins button.
  static constexpr int kChildAgeLimit = 13;
  // True when the stored "vozrast" is above the limit; no stored age counts as a child.
  static bool PersonalisedAllowed(const ProfileStore& store);
  // Sets the child-directed tag from the age stored now. Done before every request: the
  // player may change the age (or the cookies switch) at any time during a run.
  static void TagRequests(App& app);
  // Tags and loads an interstitial for the game's unit. The result is logged either way; the
  // callback gets the advert, or null after a failure.
  static void LoadInterstitial(App& app, std::function<void(InterstitialHandle)> onDone);
};

}  // namespace romp::game
