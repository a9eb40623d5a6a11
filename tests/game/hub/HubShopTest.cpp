/*
 * Drives the hub's shop and its item stands through real scene loads and checks component fields,
 * the profile store and, for purchases and worn items, the disk. The static rules for scrolling,
 * percent, unlocking and slot keys are tested without an app. The other tests build a HubShop,
 * which fills a fresh profile, loads the hub and runs two frames, and then call the button
 * handlers directly. A character has to be chosen before it is bought, because BuyCharaccter takes
 * no argument and acts on the current choice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "game/hub/SetItemInMenu.h"
#include "game/hub/Shop5.h"
#include "present/Presentation.h"
#include "present/anim/Animator.h"
#include "present/null/NullBackend.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// The hub from the build list with no service behind it, on a profile folder of its own (so
// a second app can read what reached the disk). `prepare` sets up the profile first.
struct HubShop {
  static constexpr double kStep = 1.0 / 60;
  // Must stay declared before app: members are initialised in declaration order, and Config(dir)
  // reads this path while app is being built.
  std::filesystem::path dir;
  App app;

  static std::filesystem::path Fresh(const std::string& name) {
    std::filesystem::path d = std::filesystem::path(::testing::TempDir()) / ("hubshop-" + name);
    // A folder left by an earlier run would bring its coins and owned characters into this one, so
    // it is removed first. Looped tests number their names for the same reason.
    std::filesystem::remove_all(d);
    return d;
  }
  static AppConfig Config(const std::filesystem::path& d) {
    AppConfig c = test::QuietApp("hub shop");
    c.profileDirectory = d;
    return c;
  }
  HubShop(const std::string& name, int coins,
          const std::function<void(ProfileStore&)>& prepare = {})
      : dir(Fresh(name)), app(Config(dir)) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(1280, 720);
    // These values go in before the hub loads because its start-up reads the profile; prepare
    // comes after them and so can replace either one.
    app.store().SetInt(ProfileKeys::kCoin, coins);
    app.store().SetString(ProfileKeys::kPlayerNick, "Tester");
    if (prepare) prepare(app.store());
    app.store().Flush();
    RegisterGameScenes(app);
    EXPECT_TRUE(app.scenes().LoadScene(kHubSceneName));
    // Start-up work has to finish inside these two frames: the range and stand tests read its
    // results with no further frame.
    app.Frame(kStep);
    app.Frame(kStep);
  }
  Shop5& Shop() {
    Shop5* s = app.scenes().FindObjectOfType<Shop5>(true);
    EXPECT_NE(s, nullptr) << "the hub has no shop";
    return *s;
  }
  std::vector<SetItemInMenu*> Stands() {
    return app.scenes().FindObjectsOfType<SetItemInMenu>(true);
  }
  // An empty reference counts as not shown, so a true result proves both that the reference is set
  // and that the object is active.
  static bool Shown(const ObjectRef<GameObject>& o) { return o && o->activeSelf(); }
  static bool Flag(const ObjectRef<Animator>& a, const char* p) { return a && a->GetBool(p); }
};

TEST(HubShopRules, TheListScrollsToTheCharacterWithTheEndsHeld) {
  // From 3 to 8 the position is the number divided by 11, so 8 gives 8/11. The ends are held: 2
  // gives 0 rather than 2/11, and 9 gives 1 rather than 9/11.
  struct Case {
    int character;
    float scroll;
  } cases[] = {{0, 0},         {1, 0}, {2, 0},  {3, 3.0f / 11}, {5, 5.0f / 11},
               {8, 8.0f / 11}, {9, 1}, {10, 1}, {27, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Shop5::ScrollFor(c.character), c.scroll) << "character " << c.character;
}

TEST(HubShopRules, StandsShowTheirProgressAndUnlockAtTheRequiredValue) {
  // Percent rounds down and stays within 0 to 100: 85 of 86 is 98.8 and shows 98, so a locked
  // stand cannot show 100. A required value of zero or less shows 0 percent yet counts as
  // unlocked. In the last row, multiplying the progress by 100 in a 32-bit int would overflow.
  struct Case {
    int progress, required, percent;
    bool unlocked;
  } cases[] = {{43, 86, 50, false}, {200, 86, 100, true}, {86, 86, 100, true},
               {85, 86, 98, false}, {0, 86, 0, false},    {-7, 86, 0, false},
               {5, 0, 0, true},     {0, -3, 0, true},     {2000000000, 3, 100, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetItemInMenu::Percent(c.progress, c.required), c.percent)
        << c.progress << " of " << c.required;
    EXPECT_EQ(SetItemInMenu::Unlocked(c.progress, c.required), c.unlocked)
        << c.progress << " of " << c.required;
  }
}

TEST(HubShopRules, EachSlotHasItsOwnKeyAndNoOtherSlotExists) {
  struct Case {
    int slot;
    const char* key;
  } cases[] = {
      {0, "HeroHeadItem"}, {1, "HeroFaceItem"}, {2, "HeroBackItem"}, {3, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    const char* key = SetItemInMenu::SlotKey(c.slot);
    if (!c.key)
      EXPECT_EQ(key, nullptr) << "slot " << c.slot;
    else
      EXPECT_STREQ(key, c.key) << "slot " << c.slot;
  }
}

TEST(HubShop, AFreshProfileOwnsOnlyTheFirstCharacter) {
  HubShop hub("fresh", 0);
  Shop5& shop = hub.Shop();
  // Loading the hub does not store who is owned; the key appears when the shop is first opened.
  EXPECT_FALSE(hub.app.store().HasKey(ProfileKeys::kBuyPers));
  shop.OpenShop();
  EXPECT_TRUE(shop.openShop);
  EXPECT_TRUE(HubShop::Shown(shop.shopPanel));
  // One digit per character, 28 in all, with a 1 where the character is owned.
  EXPECT_EQ(hub.app.store().GetString(ProfileKeys::kBuyPers), "1000000000000000000000000000");
  ASSERT_EQ(shop.coinsInButton.size(), size_t{OwnedCharacters::kCount});
  ASSERT_EQ(shop.personeges.size(), size_t{OwnedCharacters::kCount});
  EXPECT_FALSE(HubShop::Shown(shop.coinsInButton[0]));
  EXPECT_TRUE(HubShop::Flag(shop.buttonsCharacters[0], "buy"));
  EXPECT_TRUE(HubShop::Flag(shop.buttonsCharacters[0], "go"));
  EXPECT_FALSE(HubShop::Shown(shop.buyButton));
  for (size_t i = 1; i < shop.coinsInButton.size(); ++i) {
    EXPECT_TRUE(HubShop::Shown(shop.coinsInButton[i])) << "price mark " << i;
    EXPECT_FALSE(HubShop::Flag(shop.buttonsCharacters[i], "buy")) << "button " << i;
  }
  // Choosing a locked character only previews it: its model replaces the first one and the buy
  // button appears, while the stored choice stays at 0.
  shop.ChoseCharacterButtons(7);
  EXPECT_TRUE(HubShop::Shown(shop.buyButton));
  EXPECT_TRUE(HubShop::Shown(shop.frontPanel));
  EXPECT_TRUE(HubShop::Shown(shop.personeges[7]));
  EXPECT_FALSE(HubShop::Shown(shop.personeges[0]));
  EXPECT_FALSE(HubShop::Flag(shop.buttonsCharacters[0], "go"));
  EXPECT_EQ(hub.app.store().GetInt(ProfileKeys::kCharacterN), 0) << "a locked one is not chosen";
}

TEST(HubShop, OpeningScrollsTheListToTheStoredCharacter) {
  struct Case {
    int stored;
    float scroll;
  } cases[] = {{1, 0}, {5, 5.0f / 11}, {10, 1}};
  int n = 0;
  for (const Case& c : cases) {
    HubShop hub("scroll" + std::to_string(n++), 0, [&](ProfileStore& s) {
      // The first twelve characters are owned, which covers the stored numbers used here; one that
      // is not owned would be reset to 0 when the hub starts.
      s.SetString(ProfileKeys::kBuyPers, "1111111111110000000000000000");
      s.SetInt(ProfileKeys::kCharacterN, c.stored);
    });
    Shop5& shop = hub.Shop();
    shop.OpenShop();
    ASSERT_TRUE(shop.scrollviewValue);
    EXPECT_FLOAT_EQ(shop.scrollviewValue->value(), c.scroll) << "character " << c.stored;
    EXPECT_TRUE(HubShop::Flag(shop.buttonsCharacters[static_cast<size_t>(c.stored)], "go"));
    shop.CloseShop();
    EXPECT_FALSE(HubShop::Shown(shop.shopPanel));
    for (const auto& model : shop.personeges) EXPECT_FALSE(HubShop::Shown(model));
  }
}

TEST(HubShop, BuyingTakesTheFullPriceOrNothing) {
  // Character 5 costs 1500, so the rows sit one coin below the price, on it and above it; 4000
  // leaves 2500.
  struct Case {
    const char* what;
    int coins;
    bool bought;
    int after;
  } cases[] = {{"one coin short", 1499, false, 1499},
               {"exactly the price", 1500, true, 0},
               {"more than enough", 4000, true, 2500}};
  int n = 0;
  for (const Case& c : cases) {
    HubShop hub("buy" + std::to_string(n++), c.coins);
    Shop5& shop = hub.Shop();
    shop.OpenShop();
    shop.ChoseCharacterButtons(5);
    shop.BuyCharaccter();
    ProfileStore& store = hub.app.store();
    EXPECT_EQ(Wallet::Balance(hub.app), c.after) << c.what;
    EXPECT_EQ(store.GetString(ProfileKeys::kBuyPers)[5], c.bought ? '1' : '0') << c.what;
    // Digits 6 to 27 must still be 0: the purchase may not mark a later character as owned.
    EXPECT_EQ(store.GetString(ProfileKeys::kBuyPers).substr(6), std::string(22, '0')) << c.what;
    EXPECT_EQ(store.GetInt(ProfileKeys::kCharacterN), c.bought ? 5 : 0) << c.what;
    EXPECT_EQ(HubShop::Shown(shop.buyButton), !c.bought) << c.what;
    EXPECT_EQ(HubShop::Shown(shop.frontPanel), !c.bought) << c.what;
    EXPECT_EQ(HubShop::Shown(shop.coinsInButton[5]), !c.bought) << c.what;
    EXPECT_EQ(HubShop::Flag(shop.buttonsCharacters[5], "buy"), c.bought) << c.what;
    ASSERT_TRUE(shop.coinText) << c.what;
    EXPECT_EQ(shop.coinText->text(), std::to_string(c.after)) << c.what;
  }
}

TEST(HubShop, AnOwnedCharacterIsNeverPaidForAgain) {
  // 3500 covers the price of 1500 twice, so a second charge would go through and leave 500 instead
  // of 2000. The repeat is tried at once, and again after choosing another character and coming
  // back.
  HubShop hub("twice", 3500);
  Shop5& shop = hub.Shop();
  shop.OpenShop();
  shop.ChoseCharacterButtons(9);
  shop.BuyCharaccter();
  shop.BuyCharaccter();
  shop.ChoseCharacterButtons(0);
  shop.ChoseCharacterButtons(9);
  shop.BuyCharaccter();
  EXPECT_EQ(Wallet::Balance(hub.app), 2000);
  EXPECT_EQ(hub.app.store().GetInt(ProfileKeys::kCharacterN), 9);
}

TEST(HubShop, AStoredCharacterThatDoesNotFitIsKeptInRange) {
  // The number is first brought into 0 to 27 and then checked for ownership: 99 becomes 27, which
  // is kept if the last digit is 1 and otherwise falls back to 0.
  struct Case {
    int stored;
    const char* owned;
    int kept;
  } cases[] = {{99, "1000000000000000000000000001", 27},
               {99, "1000000000000000000000000000", 0},
               {-4, "1100000000000000000000000000", 0},
               {1, "1100000000000000000000000000", 1}};
  int n = 0;
  for (const Case& c : cases) {
    HubShop hub("range" + std::to_string(n++), 0, [&](ProfileStore& s) {
      s.SetString(ProfileKeys::kBuyPers, c.owned);
      s.SetInt(ProfileKeys::kCharacterN, c.stored);
    });
    EXPECT_EQ(hub.Shop().numberHero, c.kept) << "stored " << c.stored;
    EXPECT_EQ(hub.app.store().GetInt(ProfileKeys::kCharacterN), c.kept) << "stored " << c.stored;
  }
}

// The purchase must be on disk while the app still runs: a second app on the same folder,
// opened before the first closes (closing would flush), reads the coins and the character.
TEST(HubShop, APurchaseIsOnDiskBeforeTheAppCloses) {
  HubShop hub("disk", 2000);
  Shop5& shop = hub.Shop();
  shop.OpenShop();
  shop.ChoseCharacterButtons(12);
  shop.BuyCharaccter();
  App other(HubShop::Config(hub.dir));
  EXPECT_EQ(Wallet::Balance(other), 500);
  EXPECT_TRUE(OwnedCharacters::IsOwned(other, 12));
  EXPECT_EQ(other.store().GetInt(ProfileKeys::kCharacterN), 12);
}

TEST(HubItemStands, EachStandOpensAtItsOwnProgress) {
  // The stand needs 10: a progress of 5 gives 50% and a bar 100 wide, half of its full 200.
  // Progress past the goal is held at 100%, so 400 does not stretch the bar.
  struct Case {
    const char* what;
    bool set;
    int progress;
    const char* percent;
    float bar;
    bool open;
  } cases[] = {{"no progress stored", false, 0, "0%", 0, false},
               {"half way", true, 5, "50%", 100, false},
               {"reached", true, 10, "100%", 200, true},
               {"far past", true, 400, "100%", 200, true}};
  int n = 0;
  for (const Case& c : cases) {
    HubShop hub("stand" + std::to_string(n++), 0, [&](ProfileStore& s) {
      if (c.set) s.SetInt(ProfileKeys::kScalePosBet, c.progress);
    });
    std::vector<SetItemInMenu*> stands = hub.Stands();
    ASSERT_EQ(stands.size(), size_t{3}) << "a head, a face and a back stand";
    SetItemInMenu& head = *stands[0];
    ASSERT_EQ(head.itemWear, 0);
    ASSERT_EQ(head.prefsKeyPos, ProfileKeys::kScalePosBet);
    ASSERT_EQ(head.requiredCheckpoint, 10);
    ASSERT_TRUE(head.procents1 && head.skale) << c.what;
    EXPECT_EQ(head.procents1->text(), c.percent) << c.what;
    EXPECT_FLOAT_EQ(head.skale->sizeDelta().x, c.bar) << c.what;
    EXPECT_FLOAT_EQ(head.skale->sizeDelta().y, 25) << c.what;
    // dveri and textObject are up while the stand is closed, and buttonsObject takes their place
    // once it opens.
    EXPECT_EQ(HubShop::Shown(head.dveri), !c.open) << c.what;
    EXPECT_EQ(HubShop::Shown(head.buttonsObject), c.open) << c.what;
    EXPECT_EQ(HubShop::Shown(head.textObject), !c.open) << c.what;
    EXPECT_TRUE(HubShop::Shown(stands[1]->dveri)) << "the face stand counts its own progress";
  }
}

TEST(HubItemStands, PuttingOnAndTakingOffChangesOnlyThatSlot) {
  HubShop hub("wear", 0);
  std::vector<SetItemInMenu*> stands = hub.Stands();
  ASSERT_EQ(stands.size(), size_t{3});
  ProfileStore& store = hub.app.store();
  // The stored value is the item number plus one, which leaves 0 to mean that nothing is worn:
  // item 2 is stored as 3, and taking it off stores 0.
  stands[0]->ButtonSetItem();
  stands[1]->ButtonSetItem();
  EXPECT_EQ(store.GetInt(ProfileKeys::kHeroHeadItem), 1) << "head item 0 is stored as 1";
  EXPECT_EQ(store.GetInt(ProfileKeys::kHeroFaceItem), 1);
  stands[0]->currentItem = 2;  // another head item replaces the first
  stands[0]->ButtonSetItem();
  EXPECT_EQ(store.GetInt(ProfileKeys::kHeroHeadItem), 3);
  stands[0]->ButtonCloseItem();
  EXPECT_EQ(store.GetInt(ProfileKeys::kHeroHeadItem), 0);
  EXPECT_EQ(store.GetInt(ProfileKeys::kHeroFaceItem), 1) << "the face keeps its item";
  EXPECT_FALSE(store.HasKey(ProfileKeys::kHeroBackItem));
  stands[2]->itemWear = 7;  // no such slot: nothing is stored anywhere
  stands[2]->ButtonSetItem();
  EXPECT_FALSE(store.HasKey(ProfileKeys::kHeroBackItem));
  EXPECT_TRUE(hub.app.log().Contains("no item slot 7"));
  App other(HubShop::Config(hub.dir));
  EXPECT_EQ(other.store().GetInt(ProfileKeys::kHeroFaceItem), 1) << "on disk at once";
}

}  // namespace
}  // namespace romp::game
