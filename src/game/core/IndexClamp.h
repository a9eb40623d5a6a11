#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace romp {
class Log;
}

namespace romp::game {

// Indices that come from peers, the room or the profile can be anything (a longer course, a
// newer shop, a damaged file, a hostile peer). Before one indexes `count` things it goes
// through here: kept to [0, count - 1], with a warning naming `what` when it had to be moved;
// none (and an error) when there is nothing to index.
std::optional<size_t> ClampIndex(Log& log, std::string_view what, int64_t value, size_t count);
// The same for a choice with a default, such as a character's look: an index out of range
// gives the first entry (0), with the warning.
std::optional<size_t> IndexOrFirst(Log& log, std::string_view what, int64_t value, size_t count);

}  // namespace romp::game
