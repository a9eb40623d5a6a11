#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

class App;

// Opening web pages (privacy policy, store pages) from the game. Every request is recorded.
// An address is opened with the desktop's opener (xdg-open found on the search path) when
// there is one; it is handed over as one argument of a program started directly, never through
// a shell, so nothing in it can become a command. Only http and https addresses are accepted.
class Links {
 public:
  enum class Outcome {
    Opened,    // the opener was started with the address
    Recorded,  // a valid address, but this machine has no opener
    Refused,   // not an http(s) address; logged
    Failed,    // the opener could not be started; logged
  };
  struct Request {
    std::string address;
    Outcome outcome = Outcome::Recorded;
  };

  static constexpr const char* kOpenerName = "xdg-open";
  static constexpr size_t kMaxAddressLength = 4096;

  // The app's service, attached on first use; it also becomes the app's link hook
  // (AppSettings::OpenURL).
  static Links& Of(App& app);

  Links() = default;
  ~Links();
  Links(const Links&) = delete;
  Links& operator=(const Links&) = delete;

  Outcome Open(const std::string& address);
  const std::vector<Request>& requests() const { return requests_; }

  // The directories searched for the opener; the process's PATH unless set.
  void SetSearchPath(std::string path) { searchPath_ = std::move(path); }
  // The opener that would be used now, if any.
  std::optional<std::filesystem::path> FindOpener() const;

  // Collects openers that have finished; the frame does it, tests may wait for all.
  void ReapFinished();
  void WaitForOpeners();

  // An absolute http or https address with a host and no spaces or control characters.
  static bool IsWebAddress(std::string_view address);

 private:
  App* app_ = nullptr;
  uint64_t hook_ = 0;
  std::optional<std::string> searchPath_;
  std::vector<Request> requests_;
  std::vector<pid_t> children_;
};

}  // namespace romp
