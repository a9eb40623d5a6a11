// Packet framing: every frame the reader hands out lies inside the packet and is decodable
// or refused, never read past.
#include "FuzzCommon.h"
#include "net/PacketReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net;
  WireLimits limits;
  PacketReader reader(std::span(data, size), limits.maxClientMessageBytes);
  std::span<const uint8_t> frame;
  size_t covered = 0;
  while (reader.Next(frame)) {
    fuzz::Check(frame.data() >= data && frame.data() + frame.size() <= data + size,
                "frame inside the packet");
    fuzz::Check(!frame.empty(), "no empty frame");
    covered += frame.size();
    ClientMessage msg;
    DecodeClientMessage(frame, limits, msg);
  }
  fuzz::Check(covered <= size, "frames within the packet");
  return 0;
}
