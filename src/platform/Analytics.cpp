#include "platform/Analytics.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/App.h"

namespace romp {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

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
  std::string line = "{\"event\":";
  AppendJsonString(line, event.name);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [key, value] : event.parameters) {
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, key);
    line += ':';
    if (const auto* i = std::get_if<int64_t>(&value)) {
      line += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
      if (std::isfinite(*d)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        line += buf;
      } else {
        line += "null";  // JSON has no infinities
      }
    } else {
      AppendJsonString(line, std::get<std::string>(value));
    }
  }
  line += "}}";
  return line;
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
