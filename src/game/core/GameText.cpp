/*
 * Looks texts up in the app's Translations, either in the player's chosen language, which becomes
 * the current one there, or in the device's language, which is passed along for the single lookup.
 */
#include "game/core/GameText.h"

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "platform/Translations.h"

namespace romp::game {

const std::string& GameText(App& app, std::string_view key) {
  Translations& texts = Translations::Of(app);
  int language =
      Translations::ChooseLanguage(app.store().GetInt(ProfileKeys::kLanguage),
                                   app.settings().systemLanguage(), Translations::kEnglish);
  // Set only on a difference, so repeated calls leave the language alone.
  if (language != texts.language()) texts.SetLanguage(language);
  return texts.Text(key);
}

const std::string& DeviceText(App& app, std::string_view key) {
  int language = Translations::IndexOfLanguage(app.settings().systemLanguage());
  return Translations::Of(app).Text(language < 0 ? Translations::kEnglish : language, key);
}

}  // namespace romp::game
