#include "engine/Log.h"

#include <cstdio>

namespace romp {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string text) {
  LogLine line{level, std::move(text)};
  if (line.IsError()) ++errorCount_;
  if (echo_ && level >= echoLevel_) {
    if (sink_) {
      sink_(line);
    } else {
      std::fprintf(stderr, "%s[%s] %s\n", prefix_.c_str(), LogLevelName(level).data(),
                   line.text.c_str());
    }
  }
  // Keep the newest lines: drop the oldest half when the cap is reached, so long runs
  // stay bounded without paying for a shift on every line.
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + lines_.size() / 2);
  lines_.push_back(std::move(line));
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Log::ContainsError(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.IsError() && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  lines_.clear();
  errorCount_ = 0;
}

}  // namespace romp
