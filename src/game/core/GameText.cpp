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
  if (language != texts.language()) texts.SetLanguage(language);
  return texts.Text(key);
}

}  // namespace romp::game
