/*
 * Wraps a non-blocking IPv4 socket so that datagrams cross the kernel boundary in batches of up to
 * kBatch, with two free helpers for buffer sizes and "host:port" text. On the way in, Receive
 * fills fixed arrays that Received and From then read by index until the next Receive overwrites
 * them. On the way out, the caller writes into the slot Buffer() returns, Queue records its
 * address and length, and Send hands the filled slots to the kernel. Open must succeed before any
 * traffic.
 */
#include "net/udp/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace romp::net::udp {

void SetSocketBuffer(int fd, int option, size_t bytes, const char* what, Log& log) {
  if (bytes == 0) return;
  // The clamp keeps the value within int, with room for the doubling Linux applies to it.
  int want = static_cast<int>(std::min<size_t>(bytes, INT32_MAX / 2));
  setsockopt(fd, SOL_SOCKET, option, &want, sizeof want);
  int got = 0;
  socklen_t length = sizeof got;
  // Linux reports twice the usable size it granted (the rest is its bookkeeping).
  if (getsockopt(fd, SOL_SOCKET, option, &got, &length) == 0 && got / 2 < want)
    log.Warning("net: UDP " + std::string(what) + " buffer is " + std::to_string(got / 2) +
                " bytes, not the " + std::to_string(want) +
                " asked for (raise net.core.rmem_max / wmem_max)");
}

bool ResolveAddress(std::string_view address, sockaddr_in& out, std::string* error) {
  size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    *error = "address '" + std::string(address) + "' has no " + (colon == 0 ? "host" : "port") +
             " (HOST:PORT)";
    return false;
  }
  std::string host(address.substr(0, colon));
  // The whole rest must be the port: "host:80x" is a typo, not port 80.
  const std::string_view portText = address.substr(colon + 1);
  int port = 0;
  // from_chars takes no leading space or plus sign and fails on empty text. "70000" parses in full
  // and is turned down by the range check instead.
  const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (ec != std::errc() || end != portText.data() + portText.size() || port <= 0 || port > 65535) {
    *error = "port '" + std::string(portText) + "' is not a number from 1 to 65535";
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  // AF_INET in the hints makes the cast to sockaddr_in below valid. No service is passed, so the
  // port is filled in by hand; only the first result is used.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
    *error = "host " + host + " cannot be resolved";
    return false;
  }
  out = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  out.sin_port = htons(static_cast<uint16_t>(port));
  freeaddrinfo(found);
  return true;
}

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) close(fd_);
}

bool UdpSocket::Open(const std::string& bindHost, uint16_t port, std::string* error) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  // A dotted address is taken as it is. Any other text is looked up as a name, with ":1" added
  // only because ResolveAddress insists on a port; just the address is copied.
  if (!bindHost.empty() && inet_pton(AF_INET, bindHost.c_str(), &local.sin_addr) != 1) {
    sockaddr_in resolved{};
    if (!ResolveAddress(bindHost + ":1", resolved, error)) return false;
    local.sin_addr = resolved.sin_addr;
  }
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    *error = std::string("cannot open UDP ") + bindHost + ":" + std::to_string(port) + ": " +
             std::strerror(errno);
    return false;
  }
  // Don't-fragment, without path MTU discovery: every datagram fits any path's MTU
  // (kMaxDatagramBytes), and with the flag set the kernel skips choosing an IP id for each one.
  int probe = IP_PMTUDISC_PROBE;
  setsockopt(fd_, IPPROTO_IP, IP_MTU_DISCOVER, &probe, sizeof probe);
  return true;
}

// Asks the kernel, since Open with port 0 lets it pick one.
uint16_t UdpSocket::Port() const {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
  return ntohs(a.sin_port);
}

bool UdpSocket::Wait(int ms) const {
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

size_t UdpSocket::Receive() {
  std::array<mmsghdr, kBatch> headers{};
  std::array<iovec, kBatch> iov{};
  for (size_t i = 0; i < kBatch; ++i) {
    iov[i] = {in_[i].data(), in_[i].size()};
    headers[i].msg_hdr.msg_iov = &iov[i];
    headers[i].msg_hdr.msg_iovlen = 1;
    headers[i].msg_hdr.msg_name = &from_[i];
    headers[i].msg_hdr.msg_namelen = sizeof from_[i];
  }
  int n = recvmmsg(fd_, headers.data(), kBatch, MSG_DONTWAIT, nullptr);
  // An empty queue and a failed call look the same to the caller: nothing to read.
  if (n <= 0) return 0;
  for (int i = 0; i < n; ++i)
    inLength_[static_cast<size_t>(i)] = headers[static_cast<size_t>(i)].msg_len;
  return static_cast<size_t>(n);
}

std::span<const uint8_t> UdpSocket::Received(size_t i) const {
  return {in_[i].data(), inLength_[i]};
}

void UdpSocket::Queue(const sockaddr_in& to, size_t bytes) {
  to_[queued_] = to;
  outLength_[queued_] = bytes;
  // Sending at the 64th datagram resets queued_ to 0, so the slot Buffer() hands out next is
  // always inside the array.
  if (++queued_ == kBatch) Send();
}

void UdpSocket::Send() {
  std::array<mmsghdr, kBatch> headers{};
  std::array<iovec, kBatch> iov{};
  for (size_t i = 0; i < queued_; ++i) {
    iov[i] = {out_[i].data(), outLength_[i]};
    headers[i].msg_hdr.msg_iov = &iov[i];
    headers[i].msg_hdr.msg_iovlen = 1;
    headers[i].msg_hdr.msg_name = &to_[i];
    headers[i].msg_hdr.msg_namelen = sizeof to_[i];
  }
  size_t done = 0;
  while (done < queued_) {
    // Returns how many went out before the first failure. With 10 queued and the fifth failing, it
    // returns 4, then -1 for the fifth, which is skipped, and the next call starts at the sixth.
    int n = sendmmsg(fd_, headers.data() + done, static_cast<unsigned>(queued_ - done), 0);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A full send buffer or an unreachable peer: the datagram counts as lost (reliable
    // frames go again on time-out); skip it and carry on with the rest.
    ++done;
  }
  // Skipped datagrams are counted as well, so this is the number attempted, not delivered.
  sent_ += queued_;
  queued_ = 0;
}

}  // namespace romp::net::udp
