/*
 * Decodes the multi-byte forms, lowest byte first, on top of U8 and the shared cursor. Each method
 * builds its result in a local and sets the output only after its checks pass. Fail moves the
 * cursor to the end, so later reads find nothing left.
 */
#include "net/WireReader.h"

#include <bit>
#include <cmath>

namespace romp::net {

bool WireReader::Bool(bool& v) {
  uint8_t b = 0;
  if (!U8(b)) return false;
  if (b > 1) return Fail("bool not 0 or 1");
  v = b == 1;
  return true;
}

bool WireReader::VarU32(uint32_t& v, uint32_t max) {
  uint32_t result = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t b = 0;
    if (!U8(b)) return false;
    // Four bytes supply 28 bits, so the fifth may add only four more and must not ask for a sixth.
    // For example, AC 02 gives 44 + (2 << 7) = 300.
    if (i == 4 && (b & 0xF0)) return Fail("varint overflow");
    result |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) {
      if (result > max) return Fail("number out of range");
      v = result;
      return true;
    }
  }
  return Fail("varint overflow");
}

bool WireReader::I32(int32_t& v) {
  uint32_t zig = 0;
  if (!VarU32(zig)) return false;
  // Undoes the zigzag: the second term is all ones for an odd zig and zero for an even one, so 3
  // gives 1 ^ 0xFFFFFFFF = -2.
  v = static_cast<int32_t>((zig >> 1) ^ (~(zig & 1) + 1));
  return true;
}

bool WireReader::U64(uint64_t& v) {
  if (error_ || Remaining() < 8) return Fail("truncated");
  uint64_t x = 0;
  for (int i = 0; i < 8; ++i) x |= static_cast<uint64_t>(p_[i]) << (8 * i);
  p_ += 8;
  v = x;
  return true;
}

bool WireReader::F32(float& v) {
  if (error_ || Remaining() < 4) return Fail("truncated");
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(p_[i]) << (8 * i);
  p_ += 4;
  float f = std::bit_cast<float>(bits);
  if (!std::isfinite(f)) return Fail("float not finite");
  v = f;
  return true;
}

bool WireReader::Count(uint32_t& n, uint32_t max) {
  uint32_t c = 0;
  if (!VarU32(c, max)) return false;
  // Stops a short message from claiming a huge list: a count of 1000 with 10 bytes left fails
  // here, before any item is read.
  if (c > Remaining()) return Fail("count exceeds remaining bytes");
  n = c;
  return true;
}

bool WireReader::Str(std::string& s, uint32_t maxBytes) {
  uint32_t n = 0;
  if (!VarU32(n, maxBytes)) return Fail("string too long");
  if (n > Remaining()) return Fail("truncated");
  s.assign(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  return true;
}

}  // namespace romp::net
