#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "net/sync/NetworkSession.h"
#include "platform/Translations.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr int kRussian = 1, kGerman = 7;
constexpr const char* kGermanPrompt = "[de] tap prompt";

size_t LinesWith(App& app, std::string_view fragment) {
  size_t n = 0;
  for (const auto& line : app.log().Lines())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// The obstacle run's scene for one player in an offline room, with the player's stored
// language choice and device language. German gets a table of its own for the tap prompt
// (a test text, not a translation the game ships), so the prompt shows which table was read.
struct RunLevelIn {
  App app{test::QuietApp("level-texts")};

  RunLevelIn(int storedChoice, const std::string& systemLanguage) {
    app.store().SetInt(ProfileKeys::kLanguage, storedChoice);
    app.settings().SetSystemLanguage(systemLanguage);
    Translations& texts = Translations::Of(app);
    texts.LoadTable(kGerman, std::string(R"({"level.tapToStart": ")") + kGermanPrompt + "\"}",
                    "test");
    RegisterGameScenes(app);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    net::RoomOptions options;
    options.maxPlayers = 1;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kRun})},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})}};
    session.client().CreateRoom("Offline1", options);
    app.Frame(1.0 / 60);
    EXPECT_TRUE(session.LoadScene(Scenes::SceneOfMode(Modes::kRun)));
    for (int i = 0; i < 30; ++i) app.Frame(1.0 / 60);
  }
  std::string Prompt() {
    GameObject* tap = app.scenes().Find("TapText");
    Text* text = tap ? tap->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<no prompt>";
  }
};

TEST(LevelTexts, ThePromptIsReadInThePlayersLanguageAndFallsBackToEnglishOnce) {
  struct Case {
    const char* what;
    int storedChoice;  // translation index + 1, 0 follows the device
    const char* system;
    const char* shown;
    size_t fallbackLines;  // log lines naming the prompt's key for the chosen language
    int language;
  };
  const Case cases[] = {
      {"the stored choice picks German", kGerman + 1, "English", kGermanPrompt, 0, kGerman},
      {"the stored choice overrides the device", kGerman + 1, "Russian", kGermanPrompt, 0, kGerman},
      {"0 follows a German device", 0, "German", kGermanPrompt, 0, kGerman},
      {"a table without the text shows English", kRussian + 1, "English", "Tap to start", 1,
       kRussian},
      {"a device outside the list keeps English", 0, "Japanese", "Tap to start", 0, 0},
      {"English by default", 0, "English", "Tap to start", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunLevelIn level(c.storedChoice, c.system);
    EXPECT_EQ(level.Prompt(), c.shown);
    EXPECT_EQ(Translations::Of(level.app).language(), c.language);
    const std::string gap = std::string("no \"level.tapToStart\" in ") +
                            std::string(Translations::kCodes[static_cast<size_t>(c.language)]);
    EXPECT_EQ(LinesWith(level.app, gap), c.fallbackLines);
  }
}

}  // namespace
}  // namespace romp::game
