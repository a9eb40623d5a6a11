/*
 * Opens a listening TCP socket and answers waiting connections with freshly built text. Open must
 * succeed before Poll has anything to serve; until then fd_ is -1 and Poll returns at once. The
 * caller supplies the text through a callback, which runs once per accepted connection, and the
 * destructor closes the listening socket.
 */
#include "MetricsListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace romp {

MetricsListener::~MetricsListener() {
  if (fd_ >= 0) close(fd_);
}

bool MetricsListener::Open(const std::string& bindHost, uint16_t port, std::string* error) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    *error = std::strerror(errno);
    return false;
  }
  int one = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (inet_pton(AF_INET, bindHost.c_str(), &addr.sin_addr) != 1) {
    *error = "bad bind address " + bindHost;
    return false;
  }
  if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  // Port 0 lets the kernel choose, so the bound port is read back for Port() to report.
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  return true;
}

void MetricsListener::Poll(const Page& page) {
  if (fd_ < 0) return;
  // At most eight clients per call; the listening socket is non-blocking, so an empty queue ends
  // the loop early.
  for (int i = 0; i < 8; ++i) {
    int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    // The request itself does not matter: every path gets the counters.
    char scratch[1024];
    timeval tv{0, 200000};
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ssize_t got = recv(c, scratch, sizeof scratch, 0);
    (void)got;
    std::string body = page();
    std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body;
    // send may take only part of the reply, so the loop resumes at the offset reached.
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
    size_t sent = 0;
    while (sent < reply.size()) {
      ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(c);
  }
}

}  // namespace romp
