// The decoder the server runs on everything a client sends.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net;
  WireLimits limits;
  ClientMessage msg;
  if (!DecodeClientMessage(std::span(data, size), limits, msg)) return 0;
  fuzz::RoundTrip(msg, limits, [&](const std::vector<uint8_t>& b, ClientMessage& out) {
    return DecodeClientMessage(b, limits, out);
  });
  return 0;
}
