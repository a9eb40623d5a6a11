#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace romp {

class App;

// The local notification service of one app: channels, notifications scheduled for a local
// date and time, their status, cancelling, and the notification whose tap opened the app.
// Channels and notifications are kept in a small file in the profile folder, so they outlive
// the app as the device's own service keeps them; an in-memory profile keeps them in memory.
class Notifications {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // The values the service reports for an identifier.
  enum class Status { Unknown = 0, Scheduled = 1, Delivered = 2 };

  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool operator==(const Channel&) const = default;
  };
  struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour&) const = default;
  };
  struct Notification {
    std::string title;
    std::string text;
    TimePoint fireTime;
    Colour color;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
    bool operator==(const Notification&) const = default;
  };
  struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
    Status status = Status::Scheduled;
  };
  // What a tap on a delivered notification hands the app it opens.
  struct Intent {
    int id = 0;
    std::string channel;
    Notification notification;
  };

  static constexpr const char* kFileName = "notifications.txt";

  // The app's service, attached on first use; it loads what the profile folder keeps.
  static Notifications& Of(App& app);

  Notifications() = default;

  void RegisterChannel(Channel channel);
  const Channel* FindChannel(const std::string& id) const;
  const std::map<std::string, Channel>& channels() const { return channels_; }

  // Schedules on a registered channel and returns the new identifier; -1 (and a logged error)
  // for a channel that was never registered.
  int SendNotification(Notification notification, const std::string& channelId);
  // Replaces the content of a notification still scheduled; false otherwise.
  bool UpdateScheduledNotification(int id, Notification notification, const std::string& channelId);
  Status CheckScheduledNotificationStatus(int id);
  void CancelNotification(int id);
  void CancelAllScheduledNotifications();
  void CancelAllDisplayedNotifications();
  void CancelAllNotifications();

  // The notification whose tap brought the app to the front, if any.
  std::optional<Intent> GetLastNotificationIntent() const { return lastIntent_; }
  // The player taps a delivered notification: it leaves the shade and opens the app with its
  // intent. False when no such notification is displayed.
  bool TapNotification(int id);

  // Every notification the service holds, in identifier order, after delivering those due.
  std::vector<Entry> Entries();
  const std::filesystem::path& file() const { return file_; }
  // Lines of the kept file that could not be read and were dropped.
  size_t skippedLines() const { return skippedLines_; }

 private:
  void Bind(App& app);
  // The app's wall clock, which tests set.
  TimePoint Now() const;
  // Moves notifications whose time has come to the shade.
  void Deliver();
  void Load();
  void Save();

  App* app_ = nullptr;
  std::filesystem::path file_;
  std::map<std::string, Channel> channels_;
  std::map<int, Entry> entries_;
  int nextId_ = 1;
  std::optional<Intent> lastIntent_;
  size_t skippedLines_ = 0;
};

}  // namespace romp
