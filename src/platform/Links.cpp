/*
 * Opens web addresses by starting a desktop opener program as a child process. Of attaches the
 * service to the app, routing the settings' URL hook to Open and reaping finished children from a
 * render frame hook. Open checks the address, looks for the opener, forks and learns through a
 * pipe whether exec worked. Each request is recorded with its outcome, including those refused or
 * made where no opener exists.
 */
#include "platform/Links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/App.h"

namespace romp {

Links& Links::Of(App& app) {
  Links& links = app.Get<Links>();
  if (!links.app_) {
    links.app_ = &app;
    Links* self = &links;
    // Both hooks keep a raw pointer to this object, so the destructor has to take them off the
    // app.
    app.settings().SetOpenUrlHook([self](const std::string& url) { self->Open(url); });
    links.hook_ = app.AddFrameHook(FrameSlot::Render, [self] { self->ReapFinished(); });
  }
  return links;
}

Links::~Links() {
  if (app_) {
    app_->settings().SetOpenUrlHook(nullptr);
    if (hook_) app_->RemoveFrameHook(hook_);
  }
  // Never wait here: an opener that keeps running must not hold up quitting the game.
  ReapFinished();
}

bool Links::IsWebAddress(std::string_view address) {
  if (address.empty() || address.size() > kMaxAddressLength) return false;
  // The unsigned type matters: as negative chars, bytes from 0x80 up would compare below 0x20 and
  // be refused.
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  }
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
  };
  size_t colon = address.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme = lower(address.substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = address.substr(colon + 3);
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // User information before the last '@' is dropped: "user@host:80" leaves "host:80", and "user@"
  // leaves nothing, which is refused.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  // A host is needed; "http://" alone or "http://:80" is no address.
  return !authority.empty() && authority.front() != ':';
}

// A set searchPath_ replaces PATH entirely, even when it is empty. The first directory with a
// match wins.
std::optional<std::filesystem::path> Links::FindOpener() const {
  std::string path;
  if (searchPath_) {
    path = *searchPath_;
  } else if (const char* env = std::getenv("PATH")) {
    path = env;
  }
  size_t start = 0;
  // With "/a:/b" start takes the values 0 and 3, then 6 ends the loop, as the size is 5.
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    start = end + 1;
    if (dir.empty()) continue;  // an empty entry would mean the working directory: not trusted
    std::filesystem::path candidate = std::filesystem::path(dir) / kOpenerName;
    struct stat st {};
    // The regular file test is needed because directories usually pass the execute check too.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

Links::Outcome Links::Open(const std::string& address) {
  auto finish = [&](Outcome outcome) {
    requests_.push_back({address, outcome});
    return outcome;
  };
  if (!IsWebAddress(address)) {
    if (app_) app_->log().Error("links: refused to open a non-web address");
    return finish(Outcome::Refused);
  }
  std::optional<std::filesystem::path> opener = FindOpener();
  if (!opener) {
    if (app_) app_->log().Info("links: no desktop opener; recorded " + address);
    return finish(Outcome::Recorded);
  }
  ReapFinished();
  // Everything the child needs is ready before the fork: after it, only exec and _exit.
  std::string program = opener->string();
  std::string argument = address;
  // The address is a single argument to execv and no shell parses it, so characters such as '&' or
  // ';' have no special effect.
  char* argv[] = {program.data(), argument.data(), nullptr};
  int pipeFds[2];
  // Close-on-exec is what signals success: exec closes the child's write end and the parent reads
  // end of file. Without it the read would block for as long as the opener held the pipe.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    if (app_) app_->log().Error(std::string("links: pipe failed: ") + std::strerror(errno));
    return finish(Outcome::Failed);
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    // Saved first, because the close calls may overwrite errno.
    int err = errno;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    if (app_) app_->log().Error(std::string("links: fork failed: ") + std::strerror(err));
    return finish(Outcome::Failed);
  }
  // The child leaves through _exit, which skips the exit handlers and stream buffers copied from
  // the game.
  if (pid == 0) {
    ::close(pipeFds[0]);
    ::execv(program.c_str(), argv);
    // The pipe closes on a successful exec; a failure sends its errno back instead.
    int err = errno;
    ssize_t ignored = ::write(pipeFds[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The parent's own write end has to be closed by now, or the read below would never see end of
  // file.
  int childErr = 0;
  ssize_t n;
  do {
    n = ::read(pipeFds[0], &childErr, sizeof childErr);
  } while (n < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  // Bytes arrived, so exec failed; the child is about to exit and the wait is short.
  if (n > 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (app_) {
      app_->log().Error("links: cannot start " + program + ": " + std::strerror(childErr));
    }
    return finish(Outcome::Failed);
  }
  // Kept so that ReapFinished can collect the exit status; otherwise the finished child would stay
  // a zombie.
  children_.push_back(pid);
  return finish(Outcome::Opened);
}

void Links::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which stays listed. ECHILD means there is no such
    // child left to wait for, so its entry goes too.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

// Blocks until every listed opener has exited, retrying when a signal interrupts the wait.
void Links::WaitForOpeners() {
  for (pid_t pid : children_) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace romp
