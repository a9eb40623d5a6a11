#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace romp {

class App;

// The analytics service of one app: named events with parameters. The stand-in keeps every
// accepted event in memory and appends it as one JSON line to the event log in the profile
// folder (none for an in-memory profile), which is where a real service would queue them.
class Analytics {
 public:
  using Value = std::variant<int64_t, double, std::string>;
  using Parameters = std::vector<std::pair<std::string, Value>>;
  struct Event {
    std::string name;
    Parameters parameters;
  };

  static constexpr const char* kLogFileName = "analytics.log";
  // Names longer than this, empty, or with characters other than letters, digits and '_' are
  // refused, as the real services refuse them.
  static constexpr size_t kMaxNameLength = 40;

  // The app's service, attached on first use; its log file sits next to the profile.
  static Analytics& Of(App& app);

  Analytics() = default;

  // False when collection is off or the name or a parameter name is refused.
  bool LogEvent(const std::string& name, Parameters parameters = {});
  // Collection switch (the player's settings); while off, events are dropped and counted.
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  const std::vector<Event>& events() const { return events_; }
  size_t dropped() const { return dropped_; }
  const std::filesystem::path& logFile() const { return logFile_; }
  void SetLogFile(std::filesystem::path file) { logFile_ = std::move(file); }

  static bool ValidName(const std::string& name);
  // One event as the line written to the log (without the newline).
  static std::string ToJsonLine(const Event& event);

 private:
  App* app_ = nullptr;
  bool enabled_ = true;
  bool writeFailureLogged_ = false;
  std::filesystem::path logFile_;
  std::vector<Event> events_;
  size_t dropped_ = 0;
};

}  // namespace romp
