#include "net/WireWriter.h"

#include <bit>
#include <cmath>

namespace romp::net {

bool WireWriter::F32(float& v) {
  // Non-finite numbers would poison every receiver's state, so they never reach the wire.
  if (!std::isfinite(v)) return Fail("float not finite");
  uint32_t bits = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return true;
}

}  // namespace romp::net
