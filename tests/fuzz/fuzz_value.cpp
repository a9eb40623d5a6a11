/*
 * Feeds arbitrary bytes to the value decoder; whatever it accepts must encode within the same
 * limits, at the measured size, and decode back to an equal value.
 */
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net;
  WireLimits limits;
  Value v;
  if (!DecodeValue(std::span(data, size), limits, v)) return 0;
  std::vector<uint8_t> again;
  fuzz::Check(EncodeValue(v, again, limits), "re-encode of an accepted value");
  fuzz::Check(MeasureValueBytes(v) == again.size(), "measure equals write");
  Value back;
  fuzz::Check(DecodeValue(again, limits, back), "decode of our own encoding");
  fuzz::Check(back == v, "round trip equal");
  return 0;
}
