/*
 * Adds up an encoded size by running the same templates as a writer does. Each method must add
 * exactly what the matching WireWriter method appends, so the two change together. Nothing resets
 * the total or the first error, so each message needs a new measurer, and after a failure the
 * total covers only part of the message.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/WireLimits.h"

namespace romp::net {

// Counts the bytes the writer would produce, with the same range checks, without writing.
class WireMeasurer {
 public:
  static constexpr bool kReading = false;

  explicit WireMeasurer(const WireLimits& limits) : limits_(limits) {}

  const WireLimits& Limits() const { return limits_; }
  bool Fail(const char* why) {
    if (!error_) error_ = why;
    return false;
  }
  const char* Error() const { return error_; }
  size_t Bytes() const { return bytes_; }

  bool U8(uint8_t&) {
    ++bytes_;
    return true;
  }
  bool Bool(bool&) {
    ++bytes_;
    return true;
  }
  bool VarU32(uint32_t& v, uint32_t max = UINT32_MAX) {
    if (v > max) return Fail("number out of range");
    bytes_ += VarBytes(v);
    return true;
  }
  bool I32(int32_t& v) {
    // Zigzag keeps small negatives short: -1 becomes 1, 1 becomes 2, and -64 becomes 127, which
    // still fits one byte.
    uint32_t zig = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
    return VarU32(zig);
  }
  bool U64(uint64_t&) {
    bytes_ += 8;
    return true;
  }
  bool F32(float& v) {
    if (!std::isfinite(v)) return Fail("float not finite");
    bytes_ += 4;
    return true;
  }
  bool Count(uint32_t& n, uint32_t max) { return VarU32(n, max); }
  bool Str(std::string& s, uint32_t maxBytes) {
    if (s.size() > maxBytes) return Fail("string too long");
    // The length prefix counts too: a 200-byte string takes 2 + 200 = 202 bytes.
    bytes_ += VarBytes(static_cast<uint32_t>(s.size())) + s.size();
    return true;
  }

  // Seven bits go in each byte, so 127 takes one byte, 128 takes two and UINT32_MAX takes five.
  // Zero still takes one.
  static size_t VarBytes(uint32_t v) {
    size_t n = 1;
    while (v >= 0x80) {
      v >>= 7;
      ++n;
    }
    return n;
  }

 private:
  const WireLimits& limits_;
  const char* error_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace romp::net
