// The hub's portal signs, its nickname field and the checkpoint courses' signs are texts of
// the language tables: they show in the player's language, and every key they use exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "platform/Translations.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr int kGerman = 7;

// A scene of the build list in German, from a German table of test texts (not the shipped
// translations), so what a sign shows says which table it was read from. The player has a
// name already: a player without one gets an offered name in the nickname field instead.
std::unique_ptr<App> LoadInGerman(int scene) {
  auto app = std::make_unique<App>(test::QuietApp("sign-texts"));
  app->store().SetInt(ProfileKeys::kLanguage, kGerman + 1);
  app->store().SetString(ProfileKeys::kPlayerNick, "Ann");
  Translations::Of(*app).LoadTable(kGerman, R"({
      "mode.mix": "[de] mix", "mode.race": "[de] race", "mode.parkour": "[de] parkour",
      "mode.tower": "[de] tower", "hub.nickname": "[de] nickname",
      "course.raceHint": "[de] race hint", "course.jumpTheBlocks": "[de] blocks",
      "course.finish": "[de] finish", "course.start": "[de] start"})",
                                   "test");
  RegisterGameScenes(*app);
  EXPECT_TRUE(app->scenes().LoadScene(scene)) << "scene " << scene;
  return app;
}

// Every text the scene shows, on signs over the world and on its screen.
std::vector<std::string> Shown(App& app) {
  std::vector<std::string> texts;
  for (WorldLabel* label : app.scenes().FindObjectsOfType<WorldLabel>(true))
    texts.push_back(label->text());
  for (Text* text : app.scenes().FindObjectsOfType<Text>(true)) texts.push_back(text->text());
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

struct SceneTexts {
  const char* what;
  int scene;
  std::vector<std::string> shown;  // among the scene's texts
};

TEST(SignTexts, TheHubAndTheCoursesShowTheirSignsInThePlayersLanguage) {
  const SceneTexts cases[] = {
      {"the hub's portals and nickname field",
       Scenes::kHub,
       {"[de] mix", "[de] race", "[de] parkour", "[de] tower", "[de] nickname"}},
      {"the race course",
       Scenes::SceneOfMode(Modes::kFirstCourse),
       {"[de] race hint", "[de] blocks", "[de] finish"}},
      {"the parkour course",
       Scenes::SceneOfMode(Modes::kFirstCourse + 1),
       {"[de] parkour", "[de] finish", "[de] start"}},
      {"the tower course",
       Scenes::SceneOfMode(Modes::kLastCourse),
       {"[de] tower", "[de] finish", "[de] start"}},
  };
  for (const SceneTexts& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<App> app = LoadInGerman(c.scene);
    const std::vector<std::string> texts = Shown(*app);
    for (const std::string& text : c.shown) EXPECT_TRUE(Has(texts, text)) << text;
  }
  // The gate keeps its name whatever its sign says: it is how the hub's pieces are found.
  std::unique_ptr<App> hub = LoadInGerman(Scenes::kHub);
  EXPECT_NE(hub->scenes().Find("PortalRace"), nullptr);
}

TEST(SignTexts, EveryTextTheHubAndTheCoursesAskForIsInTheEnglishTable) {
  for (int scene :
       {Scenes::kHub, Scenes::SceneOfMode(Modes::kFirstCourse),
        Scenes::SceneOfMode(Modes::kFirstCourse + 1), Scenes::SceneOfMode(Modes::kLastCourse)}) {
    SCOPED_TRACE(scene);
    App app(test::QuietApp("sign-texts"));
    RegisterGameScenes(app);
    ASSERT_TRUE(app.scenes().LoadScene(scene));
    for (int i = 0; i < 30; ++i) app.Frame(1.0 / 60);
    for (const auto& line : app.log().Lines())
      EXPECT_EQ(line.text.find("translations: no text for"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace romp::game
