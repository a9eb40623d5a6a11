#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  bool IsError() const { return level == LogLevel::Error; }
};

// One log per app. Every line is kept (up to a cap) so tests can read what a client said;
// lines at or above the echo level are also handed to the sink (stderr by default).
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  Log();

  void Write(LogLevel level, std::string text);
  void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when some kept line contains the fragment (at the given level, if one is given).
  bool Contains(std::string_view fragment) const;
  bool ContainsError(std::string_view fragment) const;
  size_t ErrorCount() const { return errorCount_; }
  void Clear();

  // A prefix put before every echoed line, e.g. the app's name in a multi-client run.
  void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
  void SetEcho(bool on) { echo_ = on; }
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void SetCapacity(size_t maxLines) { capacity_ = maxLines; }

 private:
  std::vector<LogLine> lines_;
  size_t errorCount_ = 0;
  size_t capacity_ = 100000;
  std::string prefix_;
  LogLevel echoLevel_ = LogLevel::Warning;
  bool echo_ = true;
  Sink sink_;
};

}  // namespace romp
