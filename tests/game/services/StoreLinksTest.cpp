/*
 * Checks that package names become store page addresses only when well formed, and that two
 * in-game buttons lead to the sibling game's page. The tests read what the app's link service
 * recorded, along with the returned outcome, the error log and the use counter that DownloadGame
 * keeps in the app's store.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/services/DownloadGame.h"
#include "game/services/RivoRizarored.h"
#include "game/services/StoreLinks.h"
#include "platform/Links.h"
#include "platform/PlatformTestSupport.h"

namespace romp::game {
namespace {

// An app whose link service finds no opener, so nothing is started on the test machine.
struct LinkApp {
  App app{romp::test::QuietApp("links")};
  romp::test::TempDir noOpener;
  // Refers into app, so it has to be declared after it.
  Links& links = Links::Of(app);
  LinkApp() { links.SetSearchPath(noOpener.path.string()); }
};

TEST(StoreLinks, OnlyDottedPackageIdentifiersBecomeHttpsStorePages) {
  struct Row {
    const char* package;
    bool valid;
  };
  // Dots may only separate non-empty parts, so a leading, trailing or doubled dot fails.
  // Characters such as &, # and / are refused because they would change the meaning of the address
  // built around the name.
  for (const Row& r :
       {Row{"com.romp.party", true}, Row{"org.game_2.x", true}, Row{"solo", true}, Row{"", false},
        Row{".com.x", false}, Row{"com.x.", false}, Row{"com..x", false},
        Row{"com.x&id=evil", false}, Row{"com/x", false}, Row{"a b", false}, Row{"com.x#y", false},
        Row{"javascript:alert(1)", false}}) {
    SCOPED_TRACE(r.package);
    std::string page = StoreLinks::PageOf(r.package);
    if (r.valid) {
      EXPECT_EQ(page, std::string("https://play.google.com/store/apps/details?id=") + r.package);
      EXPECT_TRUE(Links::IsWebAddress(page));
    } else {
      EXPECT_TRUE(page.empty()) << page;
    }
  }
}

TEST(StoreLinks, ABadPackageSettingOpensNothingAndSaysSo) {
  LinkApp a;
  // The setting belongs to this app's StoreLinks object, so changing it here affects only this
  // test.
  a.app.Get<StoreLinks>().siblingPackage = "x y?z";
  EXPECT_EQ(StoreLinks::OpenSiblingPage(a.app), Links::Outcome::Refused);
  // The refusal comes before the link service is asked, so no request is recorded.
  EXPECT_TRUE(a.links.requests().empty());
  EXPECT_TRUE(a.app.log().ContainsError("not a package identifier"));
}

TEST(DownloadGame, StaysUntilUsedTwiceAndIsHiddenFromItsNextActivation) {
  struct Row {
    int usedBefore;
    bool shown;
  };
  // A value of -1 leaves the key unset, which must act like zero uses; from 2 upward the button is
  // hidden.
  for (const Row& r : {Row{-1, true}, Row{0, true}, Row{1, true}, Row{2, false}, Row{7, false}}) {
    SCOPED_TRACE(r.usedBefore);
    LinkApp a;
    // Has to be stored before the component is added, because the count is looked at on
    // activation.
    if (r.usedBefore >= 0) a.app.store().SetInt(ProfileKeys::kZapuscalChallenge, r.usedBefore);
    GameObject* button = a.app.CreateObject("ButtonDownloadGame");
    button->AddComponent<DownloadGame>();
    EXPECT_EQ(button->activeSelf(), r.shown);
  }
}

TEST(DownloadGame, EachUseCountsAndOpensTheSiblingPage) {
  LinkApp a;
  GameObject* button = a.app.CreateObject("ButtonDownloadGame");
  auto* invite = button->AddComponent<DownloadGame>();
  invite->OpenMarket();
  invite->OpenMarket();
  EXPECT_TRUE(button->activeSelf()) << "hides from its next activation, not under the finger";
  EXPECT_EQ(a.app.store().GetInt(ProfileKeys::kZapuscalChallenge), 2);
  ASSERT_EQ(a.links.requests().size(), 2u);
  for (const auto& request : a.links.requests())
    EXPECT_EQ(request.address, StoreLinks::PageOf(a.app.Get<StoreLinks>().siblingPackage));
  // Switching off and on forces a new activation, which finds the count at 2 and hides the button
  // again at once.
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_FALSE(button->activeSelf());
}

TEST(RivoRizarored, OpensTheSiblingPageEveryTime) {
  LinkApp a;
  GameObject* button = a.app.CreateObject("ButtonRivoRizarored");
  auto* more = button->AddComponent<RivoRizarored>();
  for (int i = 0; i < 3; ++i) more->Recomender();
  ASSERT_EQ(a.links.requests().size(), 3u);
  // Written out in full, so a change to the default sibling package shows up here.
  EXPECT_EQ(a.links.requests().back().address,
            "https://play.google.com/store/apps/details?id=com.romp.challenge");
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace romp::game
