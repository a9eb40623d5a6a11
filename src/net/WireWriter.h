#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/WireLimits.h"

namespace romp::net {

// Appends the encoded form to a byte buffer. Values outside the declared range make the
// write fail (the caller logs and does not send), so a message we send always decodes.
class WireWriter {
 public:
  static constexpr bool kReading = false;

  WireWriter(std::vector<uint8_t>& out, const WireLimits& limits) : out_(out), limits_(limits) {}

  const WireLimits& Limits() const { return limits_; }
  bool Fail(const char* why) {
    if (!error_) error_ = why;
    return false;
  }
  const char* Error() const { return error_; }

  bool U8(uint8_t& v) {
    out_.push_back(v);
    return true;
  }
  bool Bool(bool& v) {
    out_.push_back(v ? 1 : 0);
    return true;
  }
  bool VarU32(uint32_t& v, uint32_t max = UINT32_MAX) {
    if (v > max) return Fail("number out of range");
    uint32_t x = v;
    while (x >= 0x80) {
      out_.push_back(static_cast<uint8_t>(x | 0x80));
      x >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(x));
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t zig = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
    return VarU32(zig);
  }
  bool U64(uint64_t& v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return true;
  }
  bool F32(float& v);
  bool Count(uint32_t& n, uint32_t max) { return VarU32(n, max); }
  bool Str(std::string& s, uint32_t maxBytes) {
    if (s.size() > maxBytes) return Fail("string too long");
    uint32_t n = static_cast<uint32_t>(s.size());
    VarU32(n);
    out_.insert(out_.end(), s.begin(), s.end());
    return true;
  }

 private:
  std::vector<uint8_t>& out_;
  const WireLimits& limits_;
  const char* error_ = nullptr;
};

}  // namespace romp::net
