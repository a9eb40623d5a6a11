#pragma once

// Shared by the fuzz targets: a decoded message must encode again and decode to the same.

#include <cstdio>
#include <cstdlib>

#include "net/MessageCodec.h"

namespace romp::net::fuzz {

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

template <class Variant, class Decode>
void RoundTrip(const Variant& msg, const WireLimits& limits, Decode decode) {
  std::visit(
      [&](const auto& m) {
        std::vector<uint8_t> again;
        // Anything we accepted we can write back out within the same limits.
        Check(EncodeMessage(m, again, limits), "re-encode of an accepted message");
        Check(MeasureMessage(m, limits) == again.size(), "measure equals write");
        Variant back;
        Check(decode(again, back), "decode of our own encoding");
        using M = std::decay_t<decltype(m)>;
        Check(std::holds_alternative<M>(back) && std::get<M>(back) == m, "round trip equal");
      },
      msg);
}

}  // namespace romp::net::fuzz
