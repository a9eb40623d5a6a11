/*
 * Keeps one app's quality choice, turns locales into language names and passes links on. The
 * quality level stays a valid index into a name list that is never empty, so both quality setters
 * go through the same clamp.
 */
#include "engine/AppSettings.h"

#include <algorithm>
#include <utility>

namespace romp {

AppSettings::AppSettings() : qualityNames_{"Low", "Medium", "High"}, qualityLevel_(2) {}

void AppSettings::SetQualityNames(std::vector<std::string> names) {
  qualityNames_ = std::move(names);
  if (qualityNames_.empty()) qualityNames_.push_back("Default");
  // Fits the old level to the new list: level 2 with only two names becomes 1.
  SetQualityLevel(qualityLevel_);
}

void AppSettings::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

std::string AppSettings::LanguageFromLocale(std::string_view locale) {
  static constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
      {"en", "English"},    {"ru", "Russian"},   {"es", "Spanish"},   {"pt", "Portuguese"},
      {"id", "Indonesian"}, {"tr", "Turkish"},   {"ar", "Arabic"},    {"de", "German"},
      {"fr", "French"},     {"uk", "Ukrainian"}, {"it", "Italian"},   {"pl", "Polish"},
      {"sv", "Swedish"},    {"zh", "Chinese"},   {"ja", "Japanese"},  {"ko", "Korean"},
      {"nl", "Dutch"},      {"cs", "Czech"},     {"fi", "Finnish"},   {"el", "Greek"},
      {"he", "Hebrew"},     {"hu", "Hungarian"}, {"no", "Norwegian"}, {"nb", "Norwegian"},
      {"da", "Danish"},     {"ro", "Romanian"},  {"th", "Thai"},      {"vi", "Vietnamese"},
      {"be", "Belarusian"}, {"bg", "Bulgarian"},
  };
  if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
  // Cuts at the first separator, so "pt_BR" becomes "pt" and matches Portuguese; a locale with no
  // separator is kept whole.
  std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  for (const auto& [prefix, name] : kLanguages)
    if (code == prefix) return std::string(name);
  return "Unknown";
}

void AppSettings::OpenURL(const std::string& url) {
  // Recorded first, so the request is listed even with no hook set.
  openedUrls_.push_back(url);
  if (openUrl_) openUrl_(url);
}

}  // namespace romp
