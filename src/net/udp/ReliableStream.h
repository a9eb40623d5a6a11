#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "net/udp/Datagram.h"

namespace romp::net::udp {

struct ReliableSettings {
  int64_t initialRtoNs = 300'000'000;
  // Above the peer's longest acknowledgement delay plus a loaded round trip, so a slow
  // acknowledgement does not cost a spurious resend.
  int64_t minRtoNs = 200'000'000;
  int64_t maxRtoNs = 2'000'000'000;
  uint32_t maxInFlight = 512;                // frames sent and not yet acknowledged
  uint32_t receiveWindow = 1024;             // frames kept ahead of a gap; must exceed maxInFlight
  size_t maxMessageBytes = 4 * 1024 * 1024;  // a reassembled message
};

// One connection's reliable, ordered channel: sequence numbers, acknowledgements
// (cumulative plus 32 selective bits), resends on time-out and on a gap the peer reports,
// ordering and reassembly of fragments. Time comes in as an argument; no sockets here.
class ReliableStream {
 public:
  explicit ReliableStream(const ReliableSettings& settings = {});

  // --- sending
  // Splits the message into frames. unreliableOrigin marks a message that was sent on the
  // unreliable channel but is too long for one datagram.
  void Queue(std::span<const uint8_t> message, bool unreliableOrigin);
  // Writes what is due (resends first, then new frames the window allows); true when more
  // is due than fitted, so the caller starts another datagram.
  bool WriteFrames(DatagramWriter& writer, int64_t nowNs);
  bool HasDue(int64_t nowNs) const;
  void OnAck(uint32_t ackNext, uint32_t ackBits, int64_t nowNs);
  bool AllAcknowledged() const { return Count() == 0; }
  // Loads the oldest frames in flight, which the next acknowledgement reads.
  void PrefetchOldest() const {
    for (size_t i = 0; i < std::min<size_t>(Count(), 3); ++i) __builtin_prefetch(&At(i));
  }
  int64_t RtoNs() const { return rtoNs_; }
  uint64_t Resends() const { return resends_; }

  // --- receiving
  // Hands every message that became complete, in order, to deliver(bytes, unreliableOrigin).
  // False when the peer broke the format (a message longer than allowed).
  template <class Deliver>
  bool OnFrame(const Frame& frame, Deliver&& deliver);
  uint32_t AckNext() const { return static_cast<uint32_t>(expected_); }
  uint32_t AckBits() const;

 private:
  // Most frames are small (a batch of a few relayed events): they live inline, with no
  // allocation.
  static constexpr size_t kInlineBytes = 240;
  struct Outgoing {
    // Provided, so a new frame does not zero its inline bytes before they are written.
    Outgoing() {}
    uint8_t flags = 0;
    bool acked = false;
    bool fastResent = false;
    uint16_t sends = 0;
    uint16_t size = 0;
    int64_t sentNs = 0;
    int64_t dueNs = 0;
    std::vector<uint8_t> large;  // ahead of the inline bytes: a small frame starts in line one
    std::array<uint8_t, kInlineBytes> small;
    std::span<const uint8_t> Bytes() const {
      return size <= kInlineBytes ? std::span<const uint8_t>(small.data(), size)
                                  : std::span<const uint8_t>(large);
    }
  };
  struct Early {
    uint8_t flags = 0;
    std::vector<uint8_t> bytes;
  };

  // A 32-bit sequence number from the wire, widened next to a 64-bit reference.
  static uint64_t Widen(uint32_t seq, uint64_t reference);
  void Sent(Outgoing& o, int64_t nowNs);
  void SampleRtt(int64_t rttNs);
  template <class Deliver>
  bool Accept(uint8_t flags, std::span<const uint8_t> bytes, Deliver& deliver);

  size_t Count() const { return outgoing_.size() - head_; }
  Outgoing& At(size_t i) { return outgoing_[head_ + i]; }
  const Outgoing& At(size_t i) const { return outgoing_[head_ + i]; }
  void PopFront();

  // Sending: At(i) has sequence number sendBase_ + i; [0, firstUnsent_) went out. A vector
  // with a moving head: no per-connection allocation while nothing waits.
  std::vector<Outgoing> outgoing_;
  size_t head_ = 0;
  uint64_t sendBase_ = 0;
  size_t firstUnsent_ = 0;
  // No frame in flight is due before this (a lower bound), so most passes skip the scan.
  int64_t nextDueNs_ = INT64_MAX;
  int64_t srttNs_ = 0, rttvarNs_ = 0, rtoNs_;
  uint64_t resends_ = 0;
  // Receiving.
  uint64_t expected_ = 0;
  std::map<uint64_t, Early> early_;  // arrived ahead of a gap
  std::vector<uint8_t> assembling_;
  // Last: read rarely, so the state above shares fewer cache lines with it.
  ReliableSettings settings_;
};

template <class Deliver>
bool ReliableStream::Accept(uint8_t flags, std::span<const uint8_t> bytes, Deliver& deliver) {
  bool unreliableOrigin = (flags & kFrameUnreliableOrigin) != 0;
  if ((flags & kFrameMoreFragments) != 0 || !assembling_.empty()) {
    if (assembling_.size() + bytes.size() > settings_.maxMessageBytes) return false;
    assembling_.insert(assembling_.end(), bytes.begin(), bytes.end());
    if ((flags & kFrameMoreFragments) != 0) return true;
    deliver(std::span<const uint8_t>(assembling_), unreliableOrigin);
    assembling_.clear();
    return true;
  }
  deliver(bytes, unreliableOrigin);
  return true;
}

template <class Deliver>
bool ReliableStream::OnFrame(const Frame& frame, Deliver&& deliver) {
  uint64_t seq = Widen(frame.seq, expected_);
  if (seq < expected_) return true;                             // a duplicate
  if (seq - expected_ >= settings_.receiveWindow) return true;  // too far ahead: resent later
  if (seq != expected_) {
    early_.try_emplace(seq, Early{frame.flags, {frame.bytes.begin(), frame.bytes.end()}});
    return true;
  }
  if (!Accept(frame.flags, frame.bytes, deliver)) return false;
  ++expected_;
  while (!early_.empty() && early_.begin()->first == expected_) {
    Early e = std::move(early_.begin()->second);
    early_.erase(early_.begin());
    if (!Accept(e.flags, e.bytes, deliver)) return false;
    ++expected_;
  }
  return true;
}

}  // namespace romp::net::udp
