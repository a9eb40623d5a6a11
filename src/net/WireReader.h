#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/WireLimits.h"

namespace romp::net {

// Decodes from untrusted bytes. Every read checks the remaining length and its range; the
// first failure is kept and every later read fails too, so a message is taken whole or not.
class WireReader {
 public:
  static constexpr bool kReading = true;

  WireReader(std::span<const uint8_t> data, const WireLimits& limits)
      : p_(data.data()), end_(data.data() + data.size()), limits_(limits) {}

  const WireLimits& Limits() const { return limits_; }
  bool Fail(const char* why) {
    if (!error_) error_ = why;
    p_ = end_;
    return false;
  }
  const char* Error() const { return error_; }
  bool Ok() const { return error_ == nullptr; }
  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
  bool AtEnd() const { return p_ == end_; }

  bool U8(uint8_t& v) {
    if (error_ || p_ == end_) return Fail("truncated");
    v = *p_++;
    return true;
  }
  bool Bool(bool& v);
  bool VarU32(uint32_t& v, uint32_t max = UINT32_MAX);
  bool I32(int32_t& v);
  bool U64(uint64_t& v);
  bool F32(float& v);
  // A count of items that each take at least one byte: bounded by the limit and by what is left.
  bool Count(uint32_t& n, uint32_t max);
  bool Str(std::string& s, uint32_t maxBytes);

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  const WireLimits& limits_;
  const char* error_ = nullptr;
};

}  // namespace romp::net
