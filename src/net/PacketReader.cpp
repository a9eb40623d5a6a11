/*
 * Splits a received packet into its length-prefixed messages, one per call, as views into the
 * packet's own bytes.
 */
#include "net/PacketReader.h"

namespace romp::net {

bool PacketReader::Next(std::span<const uint8_t>& message) {
  if (broken_ || p_ == end_) return false;
  uint32_t length = 0;
  int i = 0;
  for (;; ++i) {
    if (p_ == end_ || i == 5) {
      broken_ = true;
      return false;
    }
    uint8_t b = *p_++;
    // The low seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) break;
  }
  if (length == 0 || length > max_ || length > static_cast<size_t>(end_ - p_)) {
    broken_ = true;
    return false;
  }
  message = std::span<const uint8_t>(p_, length);
  p_ += length;
  return true;
}

}  // namespace romp::net
