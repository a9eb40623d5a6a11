#include "engine/AppSettings.h"

#include <algorithm>

namespace romp {

AppSettings::AppSettings() : qualityNames_{"Low", "Medium", "High"}, qualityLevel_(2) {}

void AppSettings::SetQualityNames(std::vector<std::string> names) {
  qualityNames_ = std::move(names);
  if (qualityNames_.empty()) qualityNames_.push_back("Default");
  SetQualityLevel(qualityLevel_);
}

void AppSettings::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

void AppSettings::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  if (openUrl_) openUrl_(url);
}

}  // namespace romp
