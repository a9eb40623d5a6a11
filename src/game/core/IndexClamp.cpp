/*
 * Brings an untrusted index into range before it is used; the two functions differ only in where
 * an index outside the range ends up.
 */
#include "game/core/IndexClamp.h"

#include <string>

#include "engine/Log.h"

namespace romp::game {

std::optional<size_t> ClampIndex(Log& log, std::string_view what, int64_t value, size_t count) {
  if (count == 0) {
    log.Error(std::string(what) + ": index " + std::to_string(value) + " into nothing");
    return std::nullopt;
  }
  // The count is at least 1 here, so the unsigned subtraction cannot wrap.
  const auto last = static_cast<int64_t>(count - 1);
  const int64_t kept = value < 0 ? 0 : (value > last ? last : value);
  if (kept != value)
    log.Warning(std::string(what) + ": index " + std::to_string(value) + " kept to " +
                std::to_string(kept));
  return static_cast<size_t>(kept);
}

std::optional<size_t> IndexOrFirst(Log& log, std::string_view what, int64_t value, size_t count) {
  // ClampIndex reports the empty case and returns a fitting index unchanged. With a count of 5, a
  // 7 therefore gives 0 here but 4 there.
  if (count == 0 || (value >= 0 && value < static_cast<int64_t>(count)))
    return ClampIndex(log, what, value, count);
  log.Warning(std::string(what) + ": index " + std::to_string(value) + " out of range, 0 taken");
  return 0;
}

}  // namespace romp::game
