#include "platform/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/App.h"

namespace romp {

Analytics& Analytics::Of(App& app) {
  Analytics& analytics = app.Get<Analytics>();
  if (!analytics.app_) {
    analytics.app_ = &app;
    std::filesystem::path db = app.store().FilePath();
    if (!db.empty()) analytics.logFile_ = db.parent_path() / kLogFileName;
  }
  return analytics;
}

bool Analytics::ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string Analytics::ToJsonLine(const Event& event) {
  // Parameters keep their order; a non-finite float is written as null (JSON has no
  // infinities) and bytes that are not UTF-8 as U+FFFD, so every line stays readable.
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& p : event.parameters)
    std::visit([&](const auto& v) { parameters[p.first] = v; }, p.second);
  const nlohmann::ordered_json line = {{"event", event.name}, {"parameters", parameters}};
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Analytics::LogEvent(const std::string& name, Parameters parameters) {
  if (!enabled_) {
    ++dropped_;
    return false;
  }
  bool valid = ValidName(name);
  for (const auto& p : parameters) valid = valid && ValidName(p.first);
  if (!valid) {
    ++dropped_;
    if (app_) app_->log().Warning("analytics: refused an event with a malformed name");
    return false;
  }
  events_.push_back({name, std::move(parameters)});
  if (logFile_.empty()) return true;
  std::ofstream out(logFile_, std::ios::app | std::ios::binary);
  out << ToJsonLine(events_.back()) << '\n';
  out.flush();
  if (!out && !writeFailureLogged_) {
    // Kept in memory all the same; one line in the log is enough to say why the file lacks it.
    writeFailureLogged_ = true;
    if (app_) app_->log().Error("analytics: cannot write " + logFile_.string());
  }
  return true;
}

}  // namespace romp
