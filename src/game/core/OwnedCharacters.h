#pragma once

#include <string>

namespace romp {
class App;
}

namespace romp::game {

// Which characters the player owns, stored as "BuyPers": one character per character number,
// "1" = bought. Position n holds character n (character 0, the free one, is always owned and
// written as "1"). Both the mode menu's carousel and the hub shop read and write it here, so a
// purchase in one shows as the same character in the other.
class OwnedCharacters {
 public:
  // Characters the flags can hold; a number at or past it (or below 0) is clamped.
  static constexpr int kCount = 28;

  // The stored flags, created as "1" and 27 "0" (flushed) when absent. A damaged value (short,
  // long, or with other characters) is read as far as it says "1": missing places are "0",
  // places past kCount are ignored; nothing the player bought is dropped.
  static std::string Read(App& app);
  static bool IsOwned(App& app, int character);
  // Marks the character bought (position 0 stays "1") and flushes; false when the number had
  // to be clamped into range (nothing written then).
  static bool MarkOwned(App& app, int character);
  // Buys the character for `price` coins: true when it was not owned, the number fits and the
  // wallet held enough. The mark and the payment go to disk in the wallet's one flush, so a
  // crash never keeps the coins without the character or the character without the coins.
  static bool TryBuy(App& app, int character, int price);

  // Pure helpers over a flags text, for the readers above and for tests.
  static std::string Repaired(const std::string& stored);
  static bool IsOwnedIn(const std::string& flags, int character);
  // The flags with the one position set to "1": the text's first n characters, "1", the rest.
  static std::string WithOwned(const std::string& flags, int character);
  // A character number as stored or sent by anyone: kept to 0 .. kCount - 1.
  static int Clamp(int character);
};

}  // namespace romp::game
