/*
 * Keeps character ownership as one text of flags in the profile store. Reading repairs the stored
 * text, so the rest of the code works on exactly kCount flags, and a new mark is set on a repaired
 * copy. A purchase writes its mark to the store first and lets the wallet's payment decide whether
 * the mark stays.
 */
#include "game/core/OwnedCharacters.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/ProfileStore.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"

namespace romp::game {

std::string OwnedCharacters::Repaired(const std::string& stored) {
  std::string flags(kCount, '0');
  // Only an exact '1' carries over: a stored "01x1" ends as "1101" followed by 24 zeros.
  for (int i = 0; i < kCount && i < static_cast<int>(stored.size()); ++i)
    if (stored[static_cast<size_t>(i)] == '1') flags[static_cast<size_t>(i)] = '1';
  flags[0] = '1';
  return flags;
}

int OwnedCharacters::Clamp(int character) { return std::clamp(character, 0, kCount - 1); }

bool OwnedCharacters::IsOwnedIn(const std::string& flags, int character) {
  // Numbers below 0 count as character 0, as in Clamp, but numbers past the end are not owned
  // rather than moved to the last character.
  if (character <= 0) return true;
  if (character >= kCount || character >= static_cast<int>(flags.size())) return false;
  return flags[static_cast<size_t>(character)] == '1';
}

std::string OwnedCharacters::WithOwned(const std::string& flags, int character) {
  std::string out = Repaired(flags);
  out[static_cast<size_t>(Clamp(character))] = '1';
  return out;
}

std::string OwnedCharacters::Read(App& app) {
  ProfileStore& store = app.store();
  if (!store.HasKey(ProfileKeys::kBuyPers)) {
    store.SetString(ProfileKeys::kBuyPers, ProfileKeys::kBuyPersShopDefault);
    store.Flush();
  }
  return Repaired(store.GetString(ProfileKeys::kBuyPers));
}

bool OwnedCharacters::IsOwned(App& app, int character) { return IsOwnedIn(Read(app), character); }

bool OwnedCharacters::MarkOwned(App& app, int character) {
  if (character != Clamp(character)) {
    app.log().Warning("character " + std::to_string(character) + " is not one of the " +
                      std::to_string(kCount) + "; nothing bought");
    return false;
  }
  app.store().SetString(ProfileKeys::kBuyPers, WithOwned(Read(app), character));
  app.store().Flush();
  return true;
}

bool OwnedCharacters::TryBuy(App& app, int character, int price) {
  // Checking ownership first keeps a character from being paid for twice. A price of 0 passes, a
  // negative one does not.
  if (character != Clamp(character) || price < 0 || IsOwned(app, character)) return false;
  if (Wallet::Balance(app) < price) return false;
  ProfileStore& store = app.store();
  // These are the repaired flags, so a failed payment puts back the same ownership.
  const std::string before = Read(app);
  // Written first and committed by the wallet's flush together with the payment.
  store.SetString(ProfileKeys::kBuyPers, WithOwned(before, character));
  if (Wallet::TrySpend(app, price)) return true;
  store.SetString(ProfileKeys::kBuyPers, before);
  return false;
}

}  // namespace romp::game
