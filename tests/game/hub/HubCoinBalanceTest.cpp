/*
 * Checks the coin balance on the hub's screen: that it shows the stored amount, follows later
 * changes and overlaps no other widget. Each test builds the real hub over a null backend, with
 * the profile filled in before the scene loads. The first then alters the store and runs a frame
 * before reading the text; the second compares screen rectangles across the whole canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/Graphic.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// The hub from the build list on a 1280×720 screen, with no service behind it: the balance is
// the profile's business alone.
struct HubScreen {
  static constexpr double kStep = 1.0 / 60;
  App app{test::QuietApp("hub coins")};

  // The coins and nickname must be stored before LoadScene, because the scene reads them as it
  // opens. Passing named = false leaves the nickname out, which makes its panel appear.
  explicit HubScreen(int coins, bool named = true) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(1280, 720);
    app.store().SetInt(ProfileKeys::kCoin, coins);
    if (named) app.store().SetString(ProfileKeys::kPlayerNick, "Tester");
    RegisterGameScenes(app);
    EXPECT_TRUE(app.scenes().LoadScene(kHubSceneName));
    app.Frame(kStep);
    app.Frame(kStep);
  }
  Text* Balance() {
    GameObject* o = app.scenes().Find("CoinsText");
    return o ? o->GetComponent<Text>() : nullptr;
  }
};

struct ScreenBox {
  float left, bottom, right, top;
  // Strict comparisons let boxes share an edge: one ending at x = 100 and another starting there
  // do not overlap.
  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// Takes corner 0 as bottom left and corner 2 as top right, which holds for widgets that are not
// rotated.
ScreenBox BoxOf(const RectTransform& rect) {
  Vector2 c[4];
  rect.GetScreenCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST(HubCoinBalance, ShowsTheStoredCoinsAndFollowsEveryChange) {
  HubScreen hub(40);
  Text* balance = hub.Balance();
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->text(), "40");
  auto* registry = hub.app.scenes().FindObjectOfType<InitializationObjects>();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->textCoin.Get(), balance) << "what pays coins in the hub finds it";

  struct Change {
    const char* what;
    void (*apply)(App&);
    const char* shown;
  };
  // The rows build on each other: 40 plus 150 is 190, then 191, then 0. Two of them write the
  // store directly, so a label that listened only to Wallet would fail.
  const Change changes[] = {
      {"a reward paid", [](App& a) { Wallet::Add(a, 150); }, "190"},
      {"a coin picked up", [](App& a) { a.store().SetInt(ProfileKeys::kCoin, 191); }, "191"},
      {"a purchase", [](App& a) { a.store().SetInt(ProfileKeys::kCoin, 0); }, "0"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(hub.app);
    // One frame is all the label gets to catch up.
    hub.app.Frame(HubScreen::kStep);
    EXPECT_EQ(balance->text(), c.shown);
  }
}

TEST(HubCoinBalance, SitsOnItsOwnBackingClearOfEveryOtherControlAndPanel) {
  HubScreen hub(12345, /*named=*/false);  // the nickname panel is open too
  GameObject* coins = hub.app.scenes().Find("Coins");
  ASSERT_NE(coins, nullptr);
  auto* backing = coins->GetComponent<Graphic>();
  ASSERT_NE(backing, nullptr) << "a readable plate behind the number";
  EXPECT_FALSE(backing->raycastTarget()) << "a label must not catch the stick's touches";
  const ScreenBox box = BoxOf(*coins->GetComponent<RectTransform>());
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.top, 720);
  EXPECT_TRUE(hub.Balance()->gameObject().transform().IsChildOf(coins->transform()));

  GameObject* canvas = hub.app.scenes().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  int checked = 0;
  // Every other widget of the hub's screen, shown or hidden for now (panels open later),
  // except the covers over the whole screen.
  for (Graphic* g : canvas->GetComponentsInChildren<Graphic>(true)) {
    GameObject& o = g->gameObject();
    if (&o == coins || o.transform().IsChildOf(coins->transform())) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) continue;
    const ScreenBox other = BoxOf(*rect);
    // Full-screen covers overlap everything by design, so they are left out.
    if (other.right - other.left >= 1280 && other.top - other.bottom >= 720) continue;
    ++checked;
    EXPECT_FALSE(box.Overlaps(other)) << o.name();
  }
  // Guards against an empty pass: if the search found hardly any widgets, the loop above would
  // prove nothing.
  EXPECT_GT(checked, 10) << "the room name, the nickname panel, the jump and emotion buttons";
}

}  // namespace
}  // namespace romp::game
