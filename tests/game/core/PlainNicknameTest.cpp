#include <gtest/gtest.h>

#include <string>

#include "game/core/PlainNickname.h"

// Nicknames come from peers and are shown beside everyone else's: plain, short, never empty.
namespace romp::game {
namespace {

TEST(PlainNicknameTest, ANicknameIsShownAsPlainBoundedText) {
  struct Case {
    std::string raw, shown;
  } cases[] = {
      {"Anna", "Anna"},
      {"", "Player"},
      {"   ", "Player"},
      {"  Bo  ", "Bo"},
      {"<color=red>Boss</color>", "color=redBoss/co"},  // no markup survives
      {"<size=400>", "size=400"},
      {"<>", "Player"},
      {"a\tb\nc\x7f", "abc"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      {"Ёжик в тумане и медвежонок", "Ёжик в тумане и"},  // 16 characters, not 16 bytes
      {"\xff\xfeok\xc3", "ok"},                           // bytes that are no UTF-8
      {"\xc0\xafx", "x"},                                 // an overlong form
      {"龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍", "龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍龍"},
      {"fifteen chars  x", "fifteen chars  x"},
      {"fifteen chars   xyz", "fifteen chars"},  // cut at 16, then trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(PlainNickname(c.raw), c.shown) << c.raw;
}

}  // namespace
}  // namespace romp::game
