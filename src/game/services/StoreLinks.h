#pragma once

#include <string>
#include <string_view>

#include "platform/Links.h"

namespace romp {
class App;
}

namespace romp::game {

// The store pages the game links to, per app: the game's own page (the rating prompt) and
// the sibling game's (its two buttons). Pages are built from package identifiers, which the
// program may set; only https store addresses are ever handed to the link service.
struct StoreLinks {
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

  std::string gamePackage = "com.romp.party";
  std::string siblingPackage = "com.romp.challenge";

  // The game's and the sibling game's pages; Refused (and logged) for a package identifier
  // that is not dot-separated letters, digits and '_', so nothing can be smuggled into the
  // address.
  static Links::Outcome OpenGamePage(App& app);
  static Links::Outcome OpenSiblingPage(App& app);

  static bool ValidPackage(std::string_view package);
  // The store page of a valid package; empty otherwise.
  static std::string PageOf(std::string_view package);

 private:
  static Links::Outcome Open(App& app, const std::string& package);
};

}  // namespace romp::game
