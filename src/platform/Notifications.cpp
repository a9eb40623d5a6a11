/*
 * Keeps an app's notification channels and notifications in memory and mirrors them to a
 * tab-separated text file. No timer runs here: a notification becomes delivered when a later call
 * compares its fire time with the clock in Deliver, so methods that depend on status call that
 * first. Changes to channels or entries end in Save, which rewrites the whole file, and Load reads
 * it back when the service is bound to its app. With no file path both do nothing, and the state
 * lasts only as long as the object.
 */
#include "platform/Notifications.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/App.h"

namespace romp {

namespace {

constexpr const char* kHeader = "romp-notifications 1";

// Fields are tab-separated; these escapes keep a title or text from breaking a line apart.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The percent sign is escaped too, so Unescape can tell an escape from literal text: "5%"
    // followed by a tab becomes "5%25%09".
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes Escape. Returns false on a percent sign without two hex digits after it; out then holds
// only the part decoded so far.
bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    unsigned value = 0;
    auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || p != text.data() + i + 3) return false;
    out += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// Keeps empty fields, so a field's position is fixed: "a", tab, tab, "b" gives three fields. An
// empty line gives one empty field, which lets Load read f[0] unchecked.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Succeeds only when the whole text is one number: "12" passes, while "12x" and an empty text
// fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> out;
  // Reaching the end means nothing follows the number; "0.5x" is refused.
  return !in.fail() && in.eof();
}

std::string FloatText(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Nine significant digits are enough for a float to read back as the same value.
  out.precision(9);
  out << v;
  return out.str();
}

}  // namespace

Notifications& Notifications::Of(App& app) {
  Notifications& n = app.Get<Notifications>();
  if (!n.app_) n.Bind(app);
  return n;
}

void Notifications::Bind(App& app) {
  app_ = &app;
  std::filesystem::path db = app.store().FilePath();
  if (!db.empty()) file_ = db.parent_path() / kFileName;
  Load();
}

void Notifications::RegisterChannel(Channel channel) {
  // The id is copied first because the channel is moved from on the next line. Registering an id
  // again replaces the earlier channel.
  std::string id = channel.id;
  channels_[id] = std::move(channel);
  Save();
}

const Notifications::Channel* Notifications::FindChannel(const std::string& id) const {
  auto it = channels_.find(id);
  return it == channels_.end() ? nullptr : &it->second;
}

int Notifications::SendNotification(Notification notification, const std::string& channelId) {
  if (!FindChannel(channelId)) {
    if (app_) app_->log().Error("notifications: no channel \"" + channelId + "\" is registered");
    return -1;
  }
  int id = nextId_++;
  // Stored as scheduled whatever its time; the Deliver that follows turns it to delivered at once
  // if that time has already come.
  entries_[id] = Entry{id, channelId, std::move(notification), Status::Scheduled};
  Deliver();
  Save();
  return id;
}

bool Notifications::UpdateScheduledNotification(int id, Notification notification,
                                                const std::string& channelId) {
  // Settles the status first, so a notification that is already due counts as delivered and is
  // refused.
  Deliver();
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.status != Status::Scheduled || !FindChannel(channelId))
    return false;
  it->second.channel = channelId;
  it->second.notification = std::move(notification);
  Deliver();
  Save();
  return true;
}

Notifications::Status Notifications::CheckScheduledNotificationStatus(int id) {
  Deliver();
  auto it = entries_.find(id);
  return it == entries_.end() ? Status::Unknown : it->second.status;
}

// Removes the entry whether scheduled or delivered, so no Deliver is needed; an unknown id leaves
// the file untouched.
void Notifications::CancelNotification(int id) {
  if (entries_.erase(id)) Save();
}

void Notifications::CancelAllScheduledNotifications() {
  // Those already due become delivered here and so survive the erase.
  Deliver();
  std::erase_if(entries_, [](const auto& e) { return e.second.status == Status::Scheduled; });
  Save();
}

void Notifications::CancelAllDisplayedNotifications() {
  Deliver();
  std::erase_if(entries_, [](const auto& e) { return e.second.status == Status::Delivered; });
  Save();
}

void Notifications::CancelAllNotifications() {
  // Channels and nextId_ stay, so later notifications still get fresh identifiers.
  entries_.clear();
  Save();
}

bool Notifications::TapNotification(int id) {
  Deliver();
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.status != Status::Delivered) return false;
  // Copied before the erase, which ends the life of the entry. lastIntent_ is not written to the
  // file.
  lastIntent_ = Intent{id, it->second.channel, it->second.notification};
  entries_.erase(it);
  Save();
  return true;
}

std::vector<Notifications::Entry> Notifications::Entries() {
  Deliver();
  std::vector<Entry> out;
  for (const auto& [id, e] : entries_) out.push_back(e);
  return out;
}

Notifications::TimePoint Notifications::Now() const {
  return app_ ? app_->wallClock().Now() : std::chrono::system_clock::now();
}

void Notifications::Deliver() {
  TimePoint now = Now();
  bool changed = false;
  for (auto& [id, e] : entries_) {
    if (e.status == Status::Scheduled && e.notification.fireTime <= now) {
      e.status = Status::Delivered;
      changed = true;
    }
  }
  if (changed) Save();
}

void Notifications::Save() {
  if (file_.empty()) return;
  std::ostringstream out;
  out << kHeader << '\n' << "next\t" << nextId_ << '\n';
  for (const auto& [id, c] : channels_) {
    out << "channel\t" << Escape(c.id) << '\t' << Escape(c.name) << '\t' << Escape(c.description)
        << '\t' << c.importance << '\n';
  }
  for (const auto& [id, e] : entries_) {
    const Notification& n = e.notification;
    // Only whole seconds are kept: a time 10.9 s after the epoch reads back as 10 s.
    long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count();
    out << "note\t" << id << '\t' << static_cast<int>(e.status) << '\t' << Escape(e.channel) << '\t'
        << seconds << '\t' << FloatText(n.color.r) << '\t' << FloatText(n.color.g) << '\t'
        << FloatText(n.color.b) << '\t' << FloatText(n.color.a) << '\t' << Escape(n.smallIcon)
        << '\t' << Escape(n.largeIcon) << '\t' << Escape(n.intentData) << '\t' << Escape(n.title)
        << '\t' << Escape(n.text) << '\n';
  }
  // Written aside and renamed over the old file, so a crash leaves one whole version.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << out.str();
    // Flushing brings out write errors before the check; on failure the old file is left in place.
    f.flush();
    if (!f) {
      if (app_) app_->log().Error("notifications: cannot write " + temp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec && app_) app_->log().Error("notifications: cannot replace " + file_.string());
}

void Notifications::Load() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // nothing kept yet
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    if (app_) app_->log().Warning("notifications: " + file_.string() + " is not ours; ignored");
    return;
  }
  while (std::getline(in, line)) {
    std::vector<std::string> f = Split(line);
    // Stays false for an unknown first field or a wrong field count, so such a line is counted as
    // skipped and reading goes on.
    bool ok = false;
    if (f[0] == "next" && f.size() == 2) {
      ok = ParseNumber(f[1], nextId_) && nextId_ > 0;
    } else if (f[0] == "channel" && f.size() == 5) {
      Channel c;
      ok = Unescape(f[1], c.id) && Unescape(f[2], c.name) && Unescape(f[3], c.description) &&
           ParseNumber(f[4], c.importance);
      if (ok) channels_[c.id] = c;
    } else if (f[0] == "note" && f.size() == 14) {
      Entry e;
      int status = 0;
      long long seconds = 0;
      Notification& n = e.notification;
      // The checks run left to right and stop at the first bad field. A status other than 1 or 2
      // is refused, and the entry is stored only if all of them pass.
      ok = ParseNumber(f[1], e.id) && e.id > 0 && ParseNumber(f[2], status) &&
           (status == 1 || status == 2) && Unescape(f[3], e.channel) &&
           ParseNumber(f[4], seconds) && ParseFloat(f[5], n.color.r) &&
           ParseFloat(f[6], n.color.g) && ParseFloat(f[7], n.color.b) &&
           ParseFloat(f[8], n.color.a) && Unescape(f[9], n.smallIcon) &&
           Unescape(f[10], n.largeIcon) && Unescape(f[11], n.intentData) &&
           Unescape(f[12], n.title) && Unescape(f[13], n.text);
      if (ok) {
        e.status = static_cast<Status>(status);
        n.fireTime = TimePoint(std::chrono::seconds(seconds));
        entries_[e.id] = e;
      }
    }
    if (!ok) ++skippedLines_;
  }
  // An identifier is never handed out twice, even when the file's counter was lost.
  if (!entries_.empty() && entries_.rbegin()->first >= nextId_) {
    nextId_ = entries_.rbegin()->first + 1;
  }
  if (skippedLines_ && app_) {
    app_->log().Warning("notifications: dropped " + std::to_string(skippedLines_) +
                        " unreadable line(s) of " + file_.string());
  }
}

}  // namespace romp
