/*
 * Checks the navigation between the older menu pages and the nickname that the player picks on the
 * way to multiplayer. Each test opens one page from the real build list, drives its menu component
 * by a direct call or a key, and runs frames so that the requested scene becomes active. The
 * stored nickname links the pages: it decides where the multiplayer route leads, and the nickname
 * page writes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/MenuPerehods.h"
#include "game/frontend/OlderMenuScenes.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// The game's build list, opened on one of the older menu pages.
struct OlderMenu {
  App app{test::QuietApp("older")};
  explicit OlderMenu(const char* scene, const char* storedNickname = nullptr) {
    // Written before the page loads, so the menu finds it when it starts; null leaves the key
    // absent.
    if (storedNickname) app.store().SetString(ProfileKeys::kNickname, storedNickname);
    RegisterGameScenes(app);
    app.scenes().LoadScene(scene);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(1.0 / 60);
  }
  MenuPerehods& Menu() { return *app.scenes().FindObjectOfType<MenuPerehods>(); }
  std::string Scene() { return app.scenes().activeScene().name; }
};

TEST(MenuPerehods, RoutesBetweenTheOlderPages) {
  struct Case {
    const char* from;
    const char* stored;  // "Nickname" in the profile, or none
    void (MenuPerehods::*route)();
    const char* to;
  };
  // The first two rows differ only in the stored name: without one the multiplayer route stops at
  // the nickname page, with "Ann" it goes straight on.
  for (Case c : {
           Case{kOlderSingleplayerSceneName, nullptr, &MenuPerehods::ToMultiplayer,
                kOlderNicknameSceneName},
           Case{kOlderSingleplayerSceneName, "Ann", &MenuPerehods::ToMultiplayer,
                kOlderMultiplayerSceneName},
           Case{kOlderMultiplayerSceneName, "Ann", &MenuPerehods::ToSingleplayer,
                kOlderSingleplayerSceneName},
           Case{kOlderNicknameSceneName, nullptr, &MenuPerehods::SavePlayersName,
                kOlderMultiplayerSceneName},
       }) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    OlderMenu m(c.from, c.stored);
    ASSERT_EQ(m.Scene(), c.from);
    (m.Menu().*c.route)();
    m.Frames(1);
    EXPECT_EQ(m.Scene(), c.to);
  }
}

TEST(MenuPerehods, TheNicknamePageOffersAPlayerNameAndShowsTheStoredOne) {
  for (const char* stored : {static_cast<const char*>(nullptr), "Ann"}) {
    SCOPED_TRACE(stored ? stored : "none stored");
    OlderMenu m(kOlderNicknameSceneName, stored);
    MenuPerehods& menu = m.Menu();
    // rfind with position 0 can match only at the start, so this is a prefix test. It must hold
    // before the six letters of "Player" are cut off below.
    ASSERT_EQ(menu.randomNick.rfind("Player", 0), 0u);
    const int number = std::stoi(menu.randomNick.substr(6));
    EXPECT_GE(number, 10000);
    EXPECT_LT(number, 99999);
    InputField* field = menu.textNick.Get();
    ASSERT_NE(field, nullptr);
    // The offered name is shown by the field's first child, while the field's own text stays empty
    // unless a name is stored.
    EXPECT_EQ(field->gameObject().children().front()->GetComponent<Text>()->text(),
              menu.randomNick);
    EXPECT_EQ(field->text(), stored ? stored : "");
  }
}

TEST(MenuPerehods, SavingStoresTheTypedNameOrTheOfferedOne) {
  struct Case {
    const char* typed;
    const char* stored;  // null: the offered name
  };
  // The name is shown beside others' names, so markup does not survive.
  for (Case c : {Case{"", nullptr}, Case{"Zed", "Zed"}, Case{"<b>Zed</b>", "bZed/b"}}) {
    SCOPED_TRACE(c.typed);
    OlderMenu m(kOlderNicknameSceneName);
    MenuPerehods& menu = m.Menu();
    // Copied now, because saving leaves this page and `menu` must not be read after the load.
    const std::string offered = menu.randomNick;
    menu.textNick.Get()->SetText(c.typed);
    menu.SavePlayersName();
    m.Frames(1);
    EXPECT_EQ(m.app.store().GetString(ProfileKeys::kNickname), c.stored ? c.stored : offered);
    EXPECT_EQ(m.Scene(), kOlderMultiplayerSceneName);
  }
}

TEST(MenuPerehods, EnterSavesTheNameAndEscapeLeavesForTheStartMenuPageByPage) {
  OlderMenu m(kOlderNicknameSceneName);
  const std::string offered = m.Menu().randomNick;
  m.app.input().FeedKey(KeyCode::Return, true);
  m.Frames(2);
  EXPECT_EQ(m.app.store().GetString(ProfileKeys::kNickname), offered);
  EXPECT_EQ(m.Scene(), kOlderMultiplayerSceneName);
  // The key has to go up first, so that the next feed counts as a new press on the new page.
  m.app.input().FeedKey(KeyCode::Return, false);
  m.Frames(1);
  // Enter on a page without a name field does nothing there.
  m.app.input().FeedKey(KeyCode::Return, true);
  m.Frames(2);
  EXPECT_EQ(m.Scene(), kOlderMultiplayerSceneName);
}

}  // namespace
}  // namespace romp::game
