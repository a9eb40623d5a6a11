#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/MessageCodec.h"

namespace romp::net {

// A transport packet carries a batch of messages, each framed as a varint length and the
// encoded message. The server fills one builder per peer and channel during a loop pass.
class PacketBuilder {
 public:
  template <class M>
  bool Add(const M& msg, const WireLimits& limits, const char** error = nullptr) {
    size_t start = buf_.size();
    size_t bytes = MeasureMessage(msg, limits);
    if (bytes == 0) {
      // Encode again only to learn the reason.
      std::vector<uint8_t> scratch;
      EncodeMessage(msg, scratch, limits, error);
      return false;
    }
    AppendLength(static_cast<uint32_t>(bytes));
    if (!EncodeMessage(msg, buf_, limits, error)) {
      buf_.resize(start);
      return false;
    }
    ++count_;
    return true;
  }
  // An already encoded message (one encoding relayed to many peers).
  void AddEncoded(std::span<const uint8_t> encoded) {
    // Two block copies: this runs once per receiver of every relayed message.
    AppendLength(static_cast<uint32_t>(encoded.size()));
    buf_.insert(buf_.end(), encoded.begin(), encoded.end());
    ++count_;
  }

  bool Empty() const { return buf_.empty(); }
  size_t Size() const { return buf_.size(); }
  size_t Count() const { return count_; }
  std::span<const uint8_t> Data() const { return buf_; }
  void Clear() {
    buf_.clear();
    count_ = 0;
  }
  // Gives the memory back after a burst, so idle peers stay small.
  void Release() {
    std::vector<uint8_t>().swap(buf_);
    count_ = 0;
  }
  size_t Capacity() const { return buf_.capacity(); }
  // Loads the start of the batch, which sending it reads.
  void Prefetch() const {
    if (!buf_.empty()) __builtin_prefetch(buf_.data());
  }

 private:
  // n as a varint into out (room for 5 bytes); how many bytes it took.
  static size_t PutLength(uint32_t n, uint8_t* out) {
    size_t i = 0;
    while (n >= 0x80) {
      out[i++] = static_cast<uint8_t>(n | 0x80);
      n >>= 7;
    }
    out[i++] = static_cast<uint8_t>(n);
    return i;
  }
  void AppendLength(uint32_t n) {
    uint8_t length[5];
    size_t bytes = PutLength(n, length);
    buf_.insert(buf_.end(), length, length + bytes);
  }

  std::vector<uint8_t> buf_;
  size_t count_ = 0;
};

}  // namespace romp::net
