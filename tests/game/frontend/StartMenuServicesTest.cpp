/*
 * Tests what the start menu offers around the game itself: the rating prompt, the store buttons
 * and the notification channel. Menu extends the shared fixture with a seeded entry counter and a
 * link service without an opener. Each load of the entry scene counts as one entry, so the tests
 * reach a given entry by seeding the counter and calling Reenter. Presses go through the fixture's
 * mouse click, and opened pages are read back from the requests that Links records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartMenuFixture.h"
#include "game/core/ProfileKeys.h"
#include "game/services/PushNotifications1.h"
#include "game/services/StoreLinks.h"
#include "platform/Links.h"
#include "platform/Notifications.h"
#include "platform/PlatformTestSupport.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

using test::StartMenu;

// The start menu with a link service that finds no opener, so pressing a store button starts
// nothing on the test machine.
struct Menu : StartMenu {
  // A member of the derived struct, so it is created after the base has already opened the scene.
  // The search path is therefore set after the first frames, but before a test can press a button.
  romp::test::TempDir noOpener;
  // The constructor's own scene load adds one entry: Menu(3) stands at the fourth. -1 leaves the
  // counter unset, as on a first start. The callback runs inside the base constructor, so it
  // captures the parameter and touches no member.
  explicit Menu(int timesEntered = -1)
      : StartMenu([timesEntered](ProfileStore& store) {
          if (timesEntered >= 0) store.SetInt(ProfileKeys::kTimesEnter, timesEntered);
        }) {
    Links::Of(app).SetSearchPath(noOpener.path.string());
  }
  // Loads the scene again in the same app, so the stored counter and the recorded requests carry
  // over.
  void Reenter() {
    app.scenes().LoadScene(kEntrySceneIndex);
    Frames(3);
  }
  // The lookup finds active objects, so a hidden panel and an absent one both read as not shown.
  bool Shown(const char* name) { return Find(name) != nullptr; }
  std::string Caption(const char* button) {
    GameObject* o = Find(button);
    Text* caption = o ? o->GetComponentInChildren<Text>(true) : nullptr;
    return caption ? caption->text() : "(no button " + std::string(button) + ")";
  }
  std::string Label(const char* name) {
    auto* text = Find<Text>(name);
    return text ? text->text() : "(no label " + std::string(name) + ")";
  }
};

TEST(StartMenuRatePrompt, ShowsOnTheFourthEntryOnly) {
  Menu menu;
  // Entry 1 is the constructor's load; the loop adds entries 2 to 7, and the fourth of the seven
  // values is the true one.
  std::vector<bool> shown{menu.Shown("RatePanel")};
  for (int entry = 2; entry <= 7; ++entry) {
    menu.Reenter();
    shown.push_back(menu.Shown("RatePanel"));
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false, false}));
  // Counting goes on after the prompt was shown, and that is what keeps it from returning on the
  // fifth entry.
  EXPECT_EQ(menu.app.store().GetInt(ProfileKeys::kTimesEnter), 7);
}

TEST(StartMenuRatePrompt, YesLeadsToTheInvitationWhoseRateOpensTheGamesPage) {
  Menu menu(3);
  ASSERT_TRUE(menu.Shown("Panel_nravitsya"));
  EXPECT_FALSE(menu.Shown("Panel_ocenit"));
  menu.Press("ButtonYesLike");
  EXPECT_FALSE(menu.Shown("Panel_nravitsya"));
  ASSERT_TRUE(menu.Shown("Panel_ocenit"));
  menu.Press("ButtonOpenMarket");
  EXPECT_FALSE(menu.Shown("RatePanel"));
  const auto& requests = Links::Of(menu.app).requests();
  // A single request: the first press merely swapped the panels, and the second one opened the
  // page.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].address, "https://play.google.com/store/apps/details?id=com.romp.party");
}

TEST(StartMenuRatePrompt, NoAndCancelCloseItWithoutOpeningAnything) {
  struct Row {
    std::vector<const char*> presses;
  };
  // Two ways to decline: at the question itself, or one step later at the invitation. The last
  // button of each names the case.
  for (const Row& row : {Row{{"ButtonNoLike"}}, Row{{"ButtonYesLike", "ButtonPanelClose"}}}) {
    SCOPED_TRACE(row.presses.back());
    Menu menu(3);
    for (const char* button : row.presses) menu.Press(button);
    EXPECT_FALSE(menu.Shown("RatePanel"));
    EXPECT_TRUE(Links::Of(menu.app).requests().empty());
    // The menu behind it takes presses again.
    EXPECT_TRUE(menu.Shown("MenuButtonHub"));
  }
}

TEST(StartMenuRatePrompt, TextsFollowTheDeviceLanguageAndAnUnknownOneKeepsTheScenesEnglish) {
  struct Row {
    const char* device;
    const char* question;
    const char* yes;
    const char* close;
  };
  for (const Row& row : {Row{"Russian", "Тебе нравится эта игра?", "ДА", "Отмена"},
                         Row{"Turkish", "Bu oyunu beğendin mi?", "Evet", "İptal"},
                         Row{"Japanese", "Do you like this game?", "Yes", "Cancel"}}) {
    SCOPED_TRACE(row.device);
    // Seeded with 2, so this load is entry 3 and shows no prompt. The language is then changed,
    // and Reenter makes entry 4, where the prompt appears with the new texts.
    Menu menu(2);
    menu.app.settings().SetSystemLanguage(row.device);
    menu.Reenter();
    EXPECT_EQ(menu.Label("Doyoulikethisgame"), row.question);
    EXPECT_EQ(menu.Caption("ButtonYesLike"), row.yes);
    // The close button belongs to the second panel, so its caption can be read only after this
    // press.
    menu.Press("ButtonYesLike");
    EXPECT_EQ(menu.Caption("ButtonPanelClose"), row.close);
  }
}

TEST(StartMenuStoreLinks, TheInvitationGoesAfterTwoUsesAndTheOtherButtonStays) {
  Menu menu;
  menu.Press("ButtonDownloadGame");
  menu.Press("ButtonDownloadGame");
  // Two uses are not enough by themselves: the button stays for the rest of this visit and is gone
  // after the scene is loaded again.
  EXPECT_TRUE(menu.Shown("ButtonDownloadGame"));
  menu.Press("ButtonRivoRizarored");
  menu.Reenter();
  EXPECT_FALSE(menu.Shown("ButtonDownloadGame"));
  EXPECT_TRUE(menu.Shown("ButtonRivoRizarored"));
  const auto& requests = Links::Of(menu.app).requests();
  ASSERT_EQ(requests.size(), 3u);
  // rfind with position 0 matches at the very beginning only, which makes it a test for the
  // prefix.
  for (const auto& r : requests) EXPECT_EQ(r.address.rfind("https://", 0), 0u) << r.address;
}

TEST(StartMenuNotifications, TheMenuRegistersTheRemindersChannel) {
  Menu menu;
  EXPECT_NE(menu.app.scenes().FindObjectOfType<PushNotifications1>(), nullptr);
  // Nothing was pressed: opening the menu is enough to register the channel.
  EXPECT_NE(Notifications::Of(menu.app).FindChannel("news"), nullptr);
}

}  // namespace
}  // namespace romp::game
