/*
 * Checks the dots that the start menu's load panel cycles through while it is open, and the two
 * ways to close that panel. A helper finds the panel through the matchmaking component and opens
 * it; the tests then run time and read the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ProfileKeys.h"
#include "game/frontend/LoadingAnimation.h"
#include "game/frontend/StartMenuFixture.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

using test::StartMenu;

// The start menu's load panel, opened as the matchmaking opens it.
struct LoadPanel {
  StartMenu m{[](ProfileStore& s) { s.SetString(ProfileKeys::kNick, "Ann"); }};
  GameObject* panel = nullptr;
  LoadingAnimation* dots = nullptr;

  // Fatal assertions cannot be used in a constructor, so a missing panel leaves `dots` null and
  // each test asserts on it before calling Shown().
  LoadPanel() {
    auto* rooms = m.app.scenes().FindObjectOfType<CreateRoomMenu>();
    EXPECT_NE(rooms, nullptr);
    panel = rooms ? rooms->loadPanel.Get() : nullptr;
    EXPECT_NE(panel, nullptr) << "the matchmaking has the menu's load panel";
    if (!panel) return;
    EXPECT_FALSE(panel->activeSelf()) << "hidden until a room is asked for";
    panel->SetActive(true);
    dots = panel->GetComponent<LoadingAnimation>();
  }
  std::string Shown() const { return dots->loadText->text(); }
};

TEST(LoadingAnimation, CyclesOneTwoThreeDotsAStepEveryThreeTenthsOfASecond) {
  LoadPanel p;
  ASSERT_NE(p.dots, nullptr);
  EXPECT_EQ(p.Shown(), "...") << "shown on opening";
  // 0.16 s frames: a step falls due on every second one (0.32 s, the first past 0.3 s).
  std::vector<std::string> seen;
  for (int frame = 0; frame < 8; ++frame) {
    p.m.app.Frame(0.16);
    seen.push_back(p.Shown());
  }
  const std::vector<std::string> expected = {"...", ".", ".", "..", "..", "...", "...", "."};
  EXPECT_EQ(seen, expected);
}

TEST(LoadingAnimation, AStateOutsideTheCycleShowsNothingNew) {
  LoadPanel p;
  ASSERT_NE(p.dots, nullptr);
  // The test sets the state by hand to a value the cycle does not use.
  p.dots->numState = 7;
  // One second covers three steps of 0.3 s, so a cycle that still ran would have changed the
  // state.
  p.m.Seconds(1);
  EXPECT_EQ(p.Shown(), "...");
  EXPECT_EQ(p.dots->numState, 7);
}

TEST(LoadingAnimation, CancelClosesThePanelThatCarriesIt) {
  for (bool byOperation : {true, false}) {
    SCOPED_TRACE(byOperation ? "ClosePanelLoad" : "cancel button");
    LoadPanel p;
    ASSERT_NE(p.dots, nullptr);
    if (byOperation) {
      ASSERT_TRUE(p.dots->CallOperation("ClosePanelLoad"));
    } else {
      p.m.Press("ButtonCancelLoad");
    }
    EXPECT_FALSE(p.panel->activeSelf());
  }
}

}  // namespace
}  // namespace romp::game
