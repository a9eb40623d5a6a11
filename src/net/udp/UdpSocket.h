#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/udp/Datagram.h"

namespace romp::net::udp {

// Sets a kernel socket buffer and warns when the kernel grants less (it caps the value at
// net.core.rmem_max / wmem_max). 0 leaves the default.
void SetSocketBuffer(int fd, int option, size_t bytes, const char* what, Log& log);

// "host:port" to an IPv4 address; false (with the reason) when it cannot be used.
bool ResolveAddress(std::string_view address, sockaddr_in& out, std::string* error);

// A non-blocking IPv4 UDP socket that reads and writes datagrams in batches: one
// recvmmsg / sendmmsg call per batch instead of one system call per datagram.
class UdpSocket {
 public:
  static constexpr size_t kBatch = 64;

  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  bool Open(const std::string& bindHost, uint16_t port, std::string* error);
  int Fd() const { return fd_; }
  uint16_t Port() const;

  // Waits up to ms for something to read; true when there is.
  bool Wait(int ms) const;
  // Reads up to kBatch datagrams without blocking; their bytes and senders stay valid until
  // the next call.
  size_t Receive();
  std::span<const uint8_t> Received(size_t i) const;
  const sockaddr_in& From(size_t i) const { return from_[i]; }

  // The next datagram to send is written into Buffer() and queued with Queue(); a full
  // batch goes out at once, the rest with Send().
  std::span<uint8_t, kMaxDatagramBytes> Buffer() {
    return std::span<uint8_t, kMaxDatagramBytes>(out_[queued_]);
  }
  void Queue(const sockaddr_in& to, size_t bytes);
  void Send();
  uint64_t DatagramsSent() const { return sent_; }

 private:
  int fd_ = -1;
  // Receiving: one byte more than a datagram may have, so an oversized one shows.
  std::array<std::array<uint8_t, kMaxDatagramBytes + 1>, kBatch> in_{};
  std::array<sockaddr_in, kBatch> from_{};
  std::array<size_t, kBatch> inLength_{};
  // Sending.
  std::array<std::array<uint8_t, kMaxDatagramBytes>, kBatch> out_{};
  std::array<sockaddr_in, kBatch> to_{};
  std::array<size_t, kBatch> outLength_{};
  size_t queued_ = 0;
  uint64_t sent_ = 0;
};

}  // namespace romp::net::udp
