/*
 * Checks the start menu's pages as a player meets them: tabs and keys, the flying camera, the
 * scrolling mode list, the character carousel, the shop and the bonuses paid on entry. Every test
 * builds the whole menu scene on a headless presentation, with the profile prepared beforehand,
 * then feeds pointer or key input and runs frames. The selection in the carousel and the stored
 * character are separate: browsing changes the first, and the second follows only for an owned
 * character. Ownership is a string of flags in the profile, shared by the shop, the podiums and
 * the entry code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Wallet.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/ModesCamera.h"
#include "game/frontend/ModesMenu.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/render/Camera.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr double kStep = 1.0 / 60;

// Starts from the shop's default flags and adds each number in turn, so an empty list gives a new
// player's flags.
std::string FlagsOwning(const std::vector<int>& characters) {
  std::string flags = ProfileKeys::kBuyPersShopDefault;
  for (int n : characters) flags = OwnedCharacters::WithOwned(flags, n);
  return flags;
}

// The start menu from the build list, headless on a 1280×720 screen with no service behind
// it; `prepare` writes the profile before the menu's entry reads it.
struct StartMenu {
  App app{test::QuietApp("modes menu")};
  ModesMenu* menu = nullptr;

  // The order matters: the screen size must be known before the scene loads, because the menu
  // camera takes its field of view at entry. The nickname is written before `prepare`, which can
  // therefore replace it.
  explicit StartMenu(const std::function<void(ProfileStore&)>& prepare = {}, int width = 1280,
                     int height = 720) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(width, height);
    app.store().SetString(ProfileKeys::kNick, "Tester");
    if (prepare) prepare(app.store());
    RegisterGameScenes(app);
    EXPECT_TRUE(app.scenes().LoadScene(0));
    Frames(2);
    menu = app.scenes().FindObjectOfType<ModesMenu>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }
  // The carousel page with the camera settled on the selected podium.
  void OpenCarousel() {
    menu->Menu3();
    // Two seconds, so that pointer positions and podium depths are no longer changing when a test
    // uses them.
    Frames(120);
  }
  void Press(Vector2 at) {
    // Position and button are fed in the same frame, so the press starts at `at` and the way there
    // does not count as a drag.
    app.input().FeedMousePosition(at);
    app.input().FeedMouseButton(0, true);
    Frames(1);
  }
  // One move per frame, each from the current pointer position; the total distance is the step
  // times the number of frames.
  void MoveBy(float dx, float dy, int frames) {
    for (int i = 0; i < frames; ++i) {
      Vector2 p = app.input().mousePosition();
      app.input().FeedMousePosition({p.x + dx, p.y + dy});
      Frames(1);
    }
  }
  void Release() {
    app.input().FeedMouseButton(0, false);
    Frames(1);
  }
  void Tap(Vector2 at) {
    Press(at);
    Release();
  }
  Vector2 CentreOf(const char* objectName) {
    GameObject* o = app.scenes().Find(objectName);
    EXPECT_NE(o, nullptr) << objectName;
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
    Vector2 c[4];
    o->GetComponent<RectTransform>()->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  int StoredCharacter() { return app.store().GetInt(ProfileKeys::kCharacterN); }
  // False for an unset reference, and for an object that is itself active under a hidden parent.
  bool Shown(const ObjectRef<GameObject>& o) { return o && o.Get()->activeInHierarchy(); }
  // Child 0 of a podium is the character's model; children 1 and 2 make up the locked look.
  GameObject* PodiumChild(int podium, size_t child) {
    return &menu->cubePodium[static_cast<size_t>(podium)].Get()->GetChild(child)->gameObject();
  }
};

// Empty space over the carousel, clear of the tabs above and the buy buttons below.
constexpr Vector2 kOverCarousel{640, 470};

TEST(ModesMenuPages, EachPageActionSetsThePageTheOutlineAndTheOnePanel) {
  StartMenu s;
  ASSERT_NE(s.menu, nullptr);
  ASSERT_EQ(s.menu->outline.size(), 5u);
  ASSERT_TRUE(s.menu->CreateJoinRoomConvasMenu) << "the room page is wired";
  ASSERT_TRUE(s.menu->settingsMenu) << "the settings panel is wired";
  ASSERT_TRUE(s.menu->shopMenu);
  struct Row {
    const char* op;
    int intMenu, oldIntMenu, outline;  // outline -1: as before
    bool rooms, shop, settings;
  };
  const Row rows[] = {
      {"Menu2", 2, 2, 1, true, false, false},  {"Menu0", 0, 2, 1, false, false, false},
      {"Menu1", 1, 1, 0, false, false, false}, {"Menu3", 3, 3, 2, false, false, false},
      {"Menu4", 4, 4, 3, false, true, false},  {"Menu5", 5, 5, 4, false, false, true},
      {"Menu0", 0, 5, 4, false, false, false}, {"LastMenu", 1, 1, 0, false, false, false},
      {"Menu2", 2, 2, 1, true, false, false},  {"LastMenu", 2, 2, 1, true, false, false},
      {"Menu4", 4, 4, 3, false, true, false},  {"LastMenu", 1, 1, 0, false, false, false},
      {"Menu3", 3, 3, 2, false, false, false}, {"LastMenu", 1, 1, 0, false, false, false},
  };
  // The rows are one continuous session, and each depends on the one before. Menu0 hides the
  // panels but keeps the remembered page and its outline: 2 and 1 after Menu2, 5 and 4 after
  // Menu5. LastMenu reopens page 2 when that is the remembered one; coming from 3, 4 or 5 it opens
  // page 1.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    s.menu->CallOperation(r.op);
    s.Frames(1);
    EXPECT_EQ(s.menu->intMenu, r.intMenu);
    EXPECT_EQ(s.menu->oldIntMenu, r.oldIntMenu);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(s.Shown(s.menu->outline[static_cast<size_t>(k)]), k == r.outline)
          << "outline " << k;
    EXPECT_EQ(s.Shown(s.menu->CreateJoinRoomConvasMenu), r.rooms);
    EXPECT_EQ(s.Shown(s.menu->shopMenu), r.shop);
    EXPECT_EQ(s.Shown(s.menu->settingsMenu), r.settings);
  }
}

TEST(ModesMenuPages, TabsAndNumberKeysOpenTheirPagesAndTheCameraFliesThere) {
  StartMenu s;
  const char* tabs[] = {"TabBar/Tab1/Button", "TabBar/Tab2/Button", "TabBar/Tab3/Button",
                        "TabBar/Tab4/Button", "TabBar/Tab5/Button"};
  const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                          KeyCode::Alpha5};
  for (int k = 4; k >= 0; --k) {
    SCOPED_TRACE(k + 1);
    // Back to page 0 before each try, so that k + 1 can come only from the tab or the key under
    // test.
    s.menu->Menu0();
    GameObject* canvas = s.app.scenes().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Searched by path from the canvas, because the five tabs each have a child called "Button".
    Transform* tab = canvas->transform().Find(tabs[k]);
    ASSERT_NE(tab, nullptr);
    Vector2 c[4];
    tab->gameObject().GetComponent<RectTransform>()->GetScreenCorners(c);
    s.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    EXPECT_EQ(s.menu->intMenu, k + 1) << "tab";
    s.menu->Menu0();
    s.app.input().FeedKey(keys[k], true);
    s.Frames(1);
    s.app.input().FeedKey(keys[k], false);
    s.Frames(1);
    EXPECT_EQ(s.menu->intMenu, k + 1) << "key";
  }
  struct Flight {
    void (ModesMenu::*open)();
    Vector3 target;
  };
  // The mode list and the carousel are left out here, as their camera positions depend on
  // scrolling and on the selection; the tests below cover them.
  const Flight flights[] = {{&ModesMenu::Menu0, ModesCamera::kBusyPage},
                            {&ModesMenu::Menu2, ModesCamera::kRoomsPage},
                            {&ModesMenu::Menu4, ModesCamera::kShopPage},
                            {&ModesMenu::Menu5, ModesCamera::kSettingsPage}};
  for (const Flight& f : flights) {
    (s.menu->*f.open)();
    s.Frames(180);
    Vector3 at = s.menu->camera1.Get()->position();
    EXPECT_NEAR(at.x, f.target.x, 0.01f);
    EXPECT_NEAR(at.y, f.target.y, 0.01f);
    EXPECT_NEAR(at.z, -10, 0.01f);
  }
}

TEST(ModesMenuCamera, FieldOfViewWidensForNarrowScreensUpToFortyFiveDegrees) {
  struct Row {
    int width, height;
    float degrees;
  };
  // The rows fit 117 - 30 × width / height, kept between 60 and 105. For 960x720 that is 117 - 40
  // = 77. At 1584x720 it would be 51 and stays at 60; at 180x720 it would be 109.5 and stops at
  // 105.
  const Row rows[] = {
      {720, 720, 87}, {960, 720, 77}, {1280, 720, 63.667f}, {1584, 720, 60}, {180, 720, 105}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
    // The cast keeps the division from being done in integers, where 1280 / 720 would give 1.
    EXPECT_NEAR(ModesCamera::FieldOfView(static_cast<float>(r.width) / r.height), r.degrees, 0.01f);
    StartMenu s({}, r.width, r.height);
    auto* camera = s.menu->camera1.Get()->gameObject().GetComponent<Camera>();
    EXPECT_NEAR(camera->fieldOfView(), r.degrees, 0.01f) << "the menu camera at entry";
  }
  StartMenu s;
  s.app.screen().SetSize(960, 720);
  s.Frames(1);
  EXPECT_NEAR(s.menu->camera1.Get()->gameObject().GetComponent<Camera>()->fieldOfView(), 77, 0.01f)
      << "a resized window keeps the rule";
}

TEST(ModesMenuModeList, DragScrollsWithinItsLimitsAndKeepsGlidingBriefly) {
  StartMenu s;
  s.menu->Menu1();
  s.Frames(5);
  s.Press({640, 360});
  s.MoveBy(0, 30, 10);  // the finger goes up: the list follows it, the camera goes down
  const float held = s.menu->camposY;
  // After 300 px of drag the camera's target must lie more than 3 units below 4.125.
  EXPECT_LT(held, 4.125f - 3);
  s.Release();
  s.Frames(3);
  EXPECT_LT(s.menu->camposY, held) << "a flick keeps scrolling";
  s.Frames(120);
  const float rest = s.menu->camposY;
  // Rest is shown by comparing two moments: ten more frames must not move the target.
  s.Frames(10);
  EXPECT_NEAR(s.menu->camposY, rest, 1e-3f) << "and stops";
  s.Press({640, 360});
  // 3600 px is far more than the list is long, so the target has to end exactly on its lower
  // limit.
  s.MoveBy(0, 60, 60);
  s.Release();
  s.Frames(120);
  EXPECT_FLOAT_EQ(s.menu->camposY, ModesCamera::kModesLowestY);
  // camposY is the target and the camera follows it, hence the looser tolerance for its real
  // position.
  EXPECT_NEAR(s.menu->camera1.Get()->position().y, ModesCamera::kModesLowestY, 0.01f);
  // The wheel and the arrow keys scroll back up, no higher than the top.
  for (int i = 0; i < 20; ++i) {
    s.app.input().FeedScroll({0, 1});
    s.Frames(1);
  }
  EXPECT_FLOAT_EQ(s.menu->camposY, ModesCamera::kModesHighestY);
  s.app.input().FeedKey(KeyCode::DownArrow, true);
  s.Frames(1);
  EXPECT_LT(s.menu->camposY, ModesCamera::kModesHighestY);
}

struct DragCase {
  const char* what;
  int start;
  // Positive is a drag to the right, which brings lower character numbers to the centre.
  float dxPerFrame;
  int frames;
  std::vector<int> owned;
  int duringDrag;  // the selection just before the release
  int selected;    // after it
  int stored;      // "CharacterN" after it
};

TEST(ModesMenuCarousel, DragStepsPerWidthAndTheReleaseSelectsOnlyAnOwnedCharacter) {
  // One character width is 312.5 pointer pixels.
  const DragCase cases[] = {
      {"two widths and a quarter to the right", 5, 25, 28, {3, 5}, 3, 3, 3},
      {"one width and a half: the release moves on", 5, 25, 20, {3, 5}, 4, 3, 3},
      {"under half a width keeps the selection", 5, -25, 6, {5}, 5, 5, 5},
      {"over half a width to the left moves right", 5, -25, 8, {5, 6}, 5, 6, 6},
      {"clamped at the first character", 1, 40, 60, {1}, 0, 0, 0},
      {"clamped at the last character", 26, -40, 60, {26, 27}, 27, 27, 27},
      {"released over a locked character", 5, -25, 14, {5}, 6, 6, 5},
  };
  // A whole width steps the selection during the drag, and a remainder over half a width adds one
  // more step on release. 25 × 28 = 700 px is 2.24 widths: 5 becomes 3 and stays. 25 × 20 = 500 px
  // is 1.6 widths: 4 during the drag, 3 after it. In the last row 350 px is 1.12 widths: 6 is
  // shown, but it is not owned, so 5 stays stored.
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMenu s([&](ProfileStore& store) {
      store.SetString(ProfileKeys::kBuyPers, FlagsOwning(c.owned));
      store.SetInt(ProfileKeys::kCharacterN, c.start);
    });
    s.OpenCarousel();
    ASSERT_EQ(s.menu->currentNumberPers, c.start);
    s.Press(kOverCarousel);
    s.MoveBy(c.dxPerFrame, 0, c.frames);
    EXPECT_EQ(s.menu->currentNumberPers, c.duringDrag);
    s.Release();
    EXPECT_EQ(s.menu->currentNumberPers, c.selected);
    EXPECT_EQ(s.StoredCharacter(), c.stored);
    // The unfinished part of a step must be gone after the release, or the next drag would start
    // off centre.
    EXPECT_FLOAT_EQ(s.menu->floatNumberPers, 0);
    // What the start menu sends as the player's "NumberOfHero" in every room it joins.
    auto* first = s.app.scenes().FindObjectOfType<FirstMenu>();
    ASSERT_NE(first, nullptr);
    // The default of -1 is no character's number, so a missing property cannot pass for character
    // 0.
    EXPECT_EQ(IntOr(first->_myCustomProperties, PlayerKeys::kNumberOfHero, -1), c.stored);
  }
}

TEST(ModesMenuCarousel, PodiumsOutlineAndCameraFollowTheSelection) {
  StartMenu s([](ProfileStore& store) { store.SetInt(ProfileKeys::kCharacterN, 0); });
  s.OpenCarousel();
  auto z = [&](const ObjectRef<Transform>& t) { return t.Get()->localPosition().z; };
  // Depth tells the podiums apart: -0.8 for the selected one, -0.41 for its direct neighbours and
  // 0 for the rest. Character 0 has no left neighbour, so the extra podium takes that place and
  // goes back to 0 once 1 is selected.
  EXPECT_NEAR(z(s.menu->cubePodium[0]), -0.8f, 0.01f);
  EXPECT_NEAR(z(s.menu->cubePodium[1]), -0.41f, 0.01f);
  EXPECT_NEAR(z(s.menu->podiumFirst), -0.41f, 0.01f) << "stands in for the missing neighbour";
  EXPECT_NEAR(z(s.menu->cubePodium[2]), 0, 0.01f);
  s.app.input().FeedKey(KeyCode::RightArrow, true);
  s.Frames(1);
  s.app.input().FeedKey(KeyCode::RightArrow, false);
  s.Frames(180);
  EXPECT_EQ(s.menu->currentNumberPers, 1);
  // The key moves the selection to 1, but the stored choice stays at 0.
  EXPECT_EQ(s.StoredCharacter(), 0) << "character 1 is not owned";
  EXPECT_NEAR(z(s.menu->cubePodium[1]), -0.8f, 0.01f);
  EXPECT_NEAR(z(s.menu->cubePodium[0]), -0.41f, 0.01f);
  EXPECT_NEAR(z(s.menu->podiumFirst), 0, 0.01f);
  EXPECT_NEAR(s.menu->camera1.Get()->position().x, ModesCamera::PodiumX(1), 0.01f);
  EXPECT_NEAR(s.menu->camera1.Get()->position().y, 1, 0.01f);
  // The outline (second child of the model) marks the character under the centre only.
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(s.PodiumChild(n, 0)->transform().GetChild(1)->gameObject().activeSelf(), n == 1)
        << "outline " << n;
  // The buy buttons belong to this page: the others do not show them.
  Button* buy = s.menu->buyButtons[3].Get();
  EXPECT_TRUE(buy->gameObject().activeInHierarchy());
  s.menu->Menu1();
  EXPECT_FALSE(buy->gameObject().activeInHierarchy());
  s.menu->Menu3();
  EXPECT_TRUE(buy->gameObject().activeInHierarchy());
}

struct PurchaseCase {
  const char* what;
  int coins;
  bool drag;
  bool bought;
  int coinsLeft;
};

// The price is tested on both sides, at 500 and at 499. The third row has enough coins, so only
// the drag can be what stops the sale.
TEST(ModesMenuShop, TheBuyButtonSellsTheSelectedCharacterForFiveHundredCoins) {
  const PurchaseCase cases[] = {
      {"500 coins buy it", 500, false, true, 0},
      {"499 coins buy nothing", 499, false, false, 499},
      {"a drag from the button buys nothing", 500, true, false, 500},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMenu s([&](ProfileStore& store) { store.SetInt(ProfileKeys::kCoin, c.coins); });
    s.OpenCarousel();
    for (int i = 0; i < 3; ++i) s.menu->StepCarousel(1);
    s.Frames(120);
    ASSERT_EQ(s.menu->currentNumberPers, 3);
    // Buttons and boxes are numbered one below their character, since character 0 is free and has
    // none: BuyButton2 belongs to character 3.
    const Vector2 button = s.CentreOf("BuyButton2");
    if (c.drag) {
      s.Press(button);
      // 40 px in five frames, enough for the release to end a drag instead of a click.
      s.MoveBy(0, -8, 5);
      s.Release();
    } else {
      s.Tap(button);
    }
    EXPECT_EQ(Wallet::Balance(s.app), c.coinsLeft);
    const std::string flags = s.app.store().GetString(ProfileKeys::kBuyPers);
    EXPECT_EQ(OwnedCharacters::IsOwnedIn(flags, 3), c.bought) << flags;
    // The neighbours are checked because a slip by one between box number and character number
    // would show up there.
    EXPECT_FALSE(OwnedCharacters::IsOwnedIn(flags, 2)) << "no neighbour bought: " << flags;
    EXPECT_FALSE(OwnedCharacters::IsOwnedIn(flags, 4)) << flags;
    EXPECT_EQ(s.menu->coinText.Get()->text(), std::to_string(c.coinsLeft));
    s.Frames(150);  // the box opens, then the look is refreshed
    EXPECT_EQ(s.Shown(s.menu->buyBoxes[2]), !c.bought);
    EXPECT_EQ(s.PodiumChild(3, 0)->activeSelf(), c.bought);
    EXPECT_EQ(s.PodiumChild(3, 1)->activeSelf(), !c.bought);
    EXPECT_EQ(s.StoredCharacter(), 0) << "buying does not select";
    // A tap without movement keeps the selection at 3, and its release stores that character if it
    // is owned.
    s.Tap(kOverCarousel);
    EXPECT_EQ(s.StoredCharacter(), c.bought ? 3 : 0) << "the next release does, once owned";
  }
}

TEST(ModesMenuShop, ASecondPressOnAnOpeningBoxDoesNotChargeAgain) {
  // 1200 coins would pay for two purchases, so the second press is not turned down for lack of
  // money; a double charge would leave 200.
  StartMenu s([](ProfileStore& store) { store.SetInt(ProfileKeys::kCoin, 1200); });
  s.OpenCarousel();
  s.menu->StepCarousel(1);
  s.Frames(120);
  const Vector2 button = s.CentreOf("BuyButton0");
  s.Tap(button);
  // Only ten frames pass, so the box is still opening and its button can still be hit.
  s.Frames(10);
  s.Tap(button);
  EXPECT_EQ(Wallet::Balance(s.app), 700);
}

TEST(ModesMenuShop, OwnershipReadsTheSameAsTheHubShop) {
  // The hub shop writes position n for character n; this menu shows exactly those.
  StartMenu s([](ProfileStore& store) {
    // The flags are set at positions 0, 3 and 27, counted from zero. The last one is the end of
    // the list, where a shift by one would lose it.
    store.SetString(ProfileKeys::kBuyPers, "1001000000000000000000000001");
  });
  for (int n = 1; n < OwnedCharacters::kCount; ++n) {
    SCOPED_TRACE(n);
    const bool owned = n == 3 || n == 27;
    EXPECT_EQ(s.PodiumChild(n, 0)->activeSelf(), owned) << "the model";
    EXPECT_EQ(s.PodiumChild(n, 1)->activeSelf(), !owned) << "the locked look";
    EXPECT_EQ(s.PodiumChild(n, 2)->activeSelf(), !owned);
    // Box n - 1 belongs to character n, so the loop starts at 1.
    EXPECT_EQ(s.Shown(s.menu->buyBoxes[static_cast<size_t>(n - 1)]), !owned) << "the buy box";
  }
  EXPECT_TRUE(s.PodiumChild(0, 0)->activeSelf()) << "the free character";
}

TEST(ModesMenuShop, AbsentFlagsAreCreatedInTheOneFormat) {
  StartMenu s;
  // No flags were prepared, so the string found here was written by the menu's own entry.
  EXPECT_EQ(s.app.store().GetString(ProfileKeys::kBuyPers), ProfileKeys::kBuyPersShopDefault);
}

struct BonusCase {
  const char* what;
  int bonus, firstGame;  // -1: absent
  int paid;
  const char* caption;  // nullptr: no pop-up
  int bonusAfter, firstGameAfter;
};

TEST(ModesMenuBonuses, PendingBonusesPayOnceOnEntry) {
  const BonusCase cases[] = {
      {"first game", -1, 1, 500, "first game bonus:", -1, 2},
      {"favourite player", 1, -1, 500, "favorite player bonus:", 0, -1},
      {"both: the first game's caption", 1, 1, 1000, "first game bonus:", 0, 2},
      {"already paid", 0, 2, 0, nullptr, 0, 2},
      {"none pending", -1, -1, 0, nullptr, -1, -1},
  };
  // A pending bonus is marked by 1 and pays 500 coins. Once paid, the favourite player's mark
  // becomes 0 and the first game's becomes 2. With both pending, 20 coins become 1020, and a
  // single pop-up shows the sum of 1000.
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMenu s([&](ProfileStore& store) {
      store.SetInt(ProfileKeys::kCoin, 20);
      if (c.bonus >= 0) store.SetInt(ProfileKeys::kBonus, c.bonus);
      if (c.firstGame >= 0) store.SetInt(ProfileKeys::kFirstGameBonus, c.firstGame);
    });
    EXPECT_EQ(Wallet::Balance(s.app), 20 + c.paid);
    EXPECT_EQ(s.menu->coinText.Get()->text(), std::to_string(20 + c.paid));
    EXPECT_EQ(s.Shown(s.menu->bonusWindow), c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(s.menu->textBonus.Get()->text(), c.caption);
      EXPECT_EQ(s.menu->textBonusCoins.Get()->text(), "+" + std::to_string(c.paid));
    }
    ProfileStore& store = s.app.store();
    // An absent key reads as -1, so the check can tell a key that was never created from one
    // holding 0.
    EXPECT_EQ(store.HasKey(ProfileKeys::kBonus) ? store.GetInt(ProfileKeys::kBonus) : -1,
              c.bonusAfter);
    EXPECT_EQ(store.HasKey(ProfileKeys::kFirstGameBonus)
                  ? store.GetInt(ProfileKeys::kFirstGameBonus)
                  : -1,
              c.firstGameAfter);
    // A second entry pays nothing more.
    ASSERT_TRUE(s.app.scenes().LoadScene(0));
    s.Frames(2);
    EXPECT_EQ(Wallet::Balance(s.app), 20 + c.paid);
    if (c.caption) {
      // The second entry pays nothing and opens no pop-up, so it is shown by hand to give Enter
      // something to close.
      s.app.scenes().FindObjectOfType<ModesMenu>()->bonusWindow.Get()->SetActive(true);
      s.app.input().FeedKey(KeyCode::Return, true);
      s.Frames(1);
      EXPECT_FALSE(s.Shown(s.app.scenes().FindObjectOfType<ModesMenu>()->bonusWindow))
          << "Enter closes the pop-up";
    }
  }
}

TEST(ModesMenuEntry, AStoredCharacterThePlayerCannotHaveFallsBackToAnOwnedOne) {
  struct Row {
    int stored;
    std::vector<int> owned;
    int shown;
  };
  const Row rows[] = {{28, {27}, 27}, {40, {}, 0}, {-3, {4}, 0}, {5, {4}, 0}, {4, {4}, 4}};
  // The rows fit a number first brought into 0 to 27 and then replaced by 0 if it is not owned. 28
  // becomes 27, which is owned here; 40 becomes 27 too, is not owned and ends at 0. An unowned 5
  // also goes to 0 and not to the owned 4 beside it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    StartMenu s([&](ProfileStore& store) {
      store.SetString(ProfileKeys::kBuyPers, FlagsOwning(r.owned));
      store.SetInt(ProfileKeys::kCharacterN, r.stored);
    });
    EXPECT_EQ(s.menu->currentNumberPers, r.shown);
    // The corrected number is written back to the profile, so the stored character agrees with the
    // one shown.
    EXPECT_EQ(s.StoredCharacter(), r.shown);
    EXPECT_EQ(s.menu->iconHero.Get()->sprite().name, "Hero" + std::to_string(r.shown));
  }
}

}  // namespace
}  // namespace romp::game
