// The decoder a client runs on everything the server sends.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net;
  WireLimits limits;
  ServerMessage msg;
  if (!DecodeServerMessage(std::span(data, size), limits, msg)) return 0;
  fuzz::RoundTrip(msg, limits, [&](const std::vector<uint8_t>& b, ServerMessage& out) {
    return DecodeServerMessage(b, limits, out);
  });
  return 0;
}
