#pragma once

#include <string>
#include <string_view>

namespace romp::game {

// The longest nickname shown, in characters (not bytes); the inputs take as many.
inline constexpr size_t kNicknameMaxCharacters = 16;
// What an empty nickname shows as.
inline constexpr const char* kDefaultNickname = "Player";

// A nickname as it may be shown next to others (rosters, room rows, score tables, name tags).
// It comes from peers, so it is made plain text: markup brackets, control characters and bytes
// that are no UTF-8 go, blanks at either end go, at most kNicknameMaxCharacters characters stay
// (never cutting one in half); what is left empty becomes kDefaultNickname.
std::string PlainNickname(std::string_view raw);

}  // namespace romp::game
