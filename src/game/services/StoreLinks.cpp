/*
 * Turns package identifiers into store addresses and passes them to the link service. Both public
 * openers go through Open, which logs and refuses an identifier that fails ValidPackage.
 */
#include "game/services/StoreLinks.h"

#include "engine/App.h"

namespace romp::game {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale.
bool IsPart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool StoreLinks::ValidPackage(std::string_view package) {
  if (package.empty() || package.size() > 150 || package.front() == '.' || package.back() == '.')
    return false;
  // Holds the previous character. In "a..b" the second dot finds a dot here and the identifier is
  // rejected.
  char last = '.';
  for (char c : package) {
    if (c == '.' && last == '.') return false;  // no empty segment
    if (c != '.' && !IsPart(c)) return false;
    last = c;
  }
  return true;
}

// The empty string is the sign for an invalid package, and Open relies on it.
std::string StoreLinks::PageOf(std::string_view package) {
  return ValidPackage(package) ? kStorePage + std::string(package) : std::string();
}

Links::Outcome StoreLinks::Open(App& app, const std::string& package) {
  std::string page = PageOf(package);
  if (page.empty()) {
    app.log().Error("StoreLinks: not a package identifier: \"" + package + "\"");
    return Links::Outcome::Refused;
  }
  return Links::Of(app).Open(page);
}

Links::Outcome StoreLinks::OpenGamePage(App& app) {
  return Open(app, app.Get<StoreLinks>().gamePackage);
}

Links::Outcome StoreLinks::OpenSiblingPage(App& app) {
  return Open(app, app.Get<StoreLinks>().siblingPackage);
}

}  // namespace romp::game
