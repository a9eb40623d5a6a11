// The datagram decoder of our UDP transport: any bytes are refused or decode to frames that
// lie inside the datagram, and what it accepts writes back out to the same bytes.
#include <array>
#include <vector>

#include "FuzzCommon.h"
#include "net/udp/Datagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net::udp;
  using romp::net::fuzz::Check;
  Datagram d;
  if (!DecodeDatagram(std::span(data, size), d)) return 0;
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  DatagramWriter w(buf);
  switch (d.kind) {
    case DatagramKind::Hello:
      w.Hello(d.nonce);
      break;
    case DatagramKind::Challenge:
      w.Challenge(d.nonce, d.cookie);
      break;
    case DatagramKind::Confirm:
      w.Confirm(d.nonce, d.cookie);
      break;
    case DatagramKind::Welcome:
      w.Welcome(d.nonce, d.cookie);
      break;
    case DatagramKind::Close:
      w.Close(d.cookie);
      break;
    case DatagramKind::Data:
      w.BeginData(d.cookie, d.ackNext, d.ackBits);
      for (const Frame& f : d.frames) {
        Check(f.bytes.data() >= data && f.bytes.data() + f.bytes.size() <= data + size,
              "frame inside the datagram");
        Check(f.Reliable() ? w.AddReliable(f.flags, f.seq, f.bytes) : w.AddUnreliable(f.bytes),
              "an accepted frame writes again");
      }
      break;
  }
  Check(w.Size() == size && std::equal(data, data + size, buf.begin()), "same bytes again");
  return 0;
}
