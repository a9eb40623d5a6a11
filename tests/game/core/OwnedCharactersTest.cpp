#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"

// One reading of "BuyPers" for every menu: position n is character n, and a purchase in one
// menu is the same character in the other.
namespace romp::game {
namespace {

TEST(OwnedCharactersTest, TheFlagsReadPositionNAsCharacterN) {
  struct Case {
    std::string stored;
    int character;
    bool owned;
  } cases[] = {
      {"1000000000000000000000000000", 0, true},
      {"0000000000000000000000000000", 0, true},  // the free one, whatever the text says
      {"1001000000000000000000000000", 3, true},
      {"1001000000000000000000000000", 2, false},  // not the neighbour
      {"1001000000000000000000000000", 4, false},
      {"1000000000000000000000000001", 27, true},
      {"1000000000000000000000000001", 28, false},  // no such character
      {"1000000000000000000000000001", -1, true},   // below 0 is the free one
      {"10", 5, false},                             // a short text has no flag there
      {"", 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OwnedCharacters::IsOwnedIn(OwnedCharacters::Repaired(c.stored), c.character), c.owned)
        << c.stored << " character " << c.character;
}

TEST(OwnedCharactersTest, ADamagedTextKeepsEveryPurchaseAndGetsItsLength) {
  struct Case {
    std::string stored, repaired;
  } cases[] = {
      {"", "1000000000000000000000000000"},
      {"0101", "1101000000000000000000000000"},
      {"1x1?1", "1010100000000000000000000000"},
      {"10000000000000000000000000011111", "1000000000000000000000000001"},  // too long
  };
  for (const Case& c : cases)
    EXPECT_EQ(OwnedCharacters::Repaired(c.stored), c.repaired) << c.stored;
}

TEST(OwnedCharactersTest, APurchaseSetsOnePlaceAndIsFlushedAtOnce) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "owned-characters-flush";
  std::filesystem::remove_all(dir);
  AppConfig config = test::QuietApp("owned");
  config.profileDirectory = dir;
  App app(config);
  EXPECT_EQ(OwnedCharacters::Read(app), ProfileKeys::kBuyPersShopDefault) << "made on first read";
  EXPECT_TRUE(OwnedCharacters::MarkOwned(app, 3));
  EXPECT_FALSE(OwnedCharacters::MarkOwned(app, 28));
  EXPECT_FALSE(OwnedCharacters::MarkOwned(app, -2));
  App other(config);  // sees only what is on disk
  EXPECT_EQ(other.store().GetString(ProfileKeys::kBuyPers), "1001000000000000000000000000");
  EXPECT_TRUE(OwnedCharacters::IsOwned(other, 3));
  EXPECT_FALSE(OwnedCharacters::IsOwned(other, 2));
}

}  // namespace
}  // namespace romp::game
