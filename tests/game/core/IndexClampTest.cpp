#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "game/core/IndexClamp.h"

// Indices from peers, the room or the profile are kept to what they index, and a moved one
// leaves a line naming what it was for.
namespace romp::game {
namespace {

struct ClampCase {
  int64_t value;
  size_t count;
  std::optional<size_t> expected;
  bool logged;
};

TEST(ClampIndex, KeepsIndicesToTheThingsThereAreAndLogsEveryMove) {
  const ClampCase cases[] = {
      {0, 3, 0, false},        {2, 3, 2, false},           {1, 3, 1, false},
      {3, 3, 2, true},         {-1, 3, 0, true},           {1'000'000, 4, 3, true},
      {INT64_MIN, 4, 0, true}, {INT64_MAX, 4, 3, true},    {0, 1, 0, false},
      {5, 1, 0, true},         {0, 0, std::nullopt, true}, {-7, 0, std::nullopt, true},
  };
  for (const ClampCase& c : cases) {
    Log log;
    log.SetEcho(false);
    EXPECT_EQ(ClampIndex(log, "Stored flag", c.value, c.count), c.expected)
        << c.value << " of " << c.count;
    EXPECT_EQ(log.Contains("Stored flag"), c.logged) << c.value << " of " << c.count;
  }
}

TEST(ClampIndex, NothingToIndexIsAnError) {
  Log log;
  log.SetEcho(false);
  EXPECT_FALSE(ClampIndex(log, "Skin", 0, 0).has_value());
  EXPECT_EQ(log.ErrorCount(), 1u);
}

}  // namespace
}  // namespace romp::game
