#pragma once

#include <cstdint>
#include <span>

namespace romp::net {

// Walks the frames of a received packet. A broken frame (bad length) ends the walk; the
// messages before it stand, since each was whole.
class PacketReader {
 public:
  PacketReader(std::span<const uint8_t> packet, uint32_t maxMessageBytes)
      : p_(packet.data()), end_(packet.data() + packet.size()), max_(maxMessageBytes) {}

  // The next frame; false at the end or when the framing is broken (see Broken()).
  bool Next(std::span<const uint8_t>& message);
  bool Broken() const { return broken_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  uint32_t max_;
  bool broken_ = false;
};

}  // namespace romp::net
