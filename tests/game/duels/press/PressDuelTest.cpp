// The press duel in the duels scene, one player alone: running with the pointer and the keys,
// the presses the host drops, being caught, and the points.

#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "game/core/InitializationObjects.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/press/FactoryPressControl.h"
#include "game/duels/press/PersControllerInPressFactory.h"
#include "game/duels/press/PressBoom.h"
#include "game/duels/press/PressNames.h"
#include "game/duels/press/PressPillar.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game {
namespace {

constexpr int kPressBlock = 1;

// Each test gets its own scene with the duel already started. The control is looked up between
// opening and starting, the runner after the start because the spawner creates it then, and two
// more frames run before a test begins.
struct PressDuelAlone : ::testing::Test, test_duels::DuelBlockScene {
  FactoryPressControl* control = nullptr;
  GameObject* runner = nullptr;
  PersControllerInPressFactory* pers = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kPressBlock));
    control = app->scenes().FindObjectOfType<FactoryPressControl>(true);
    ASSERT_NE(control, nullptr);
    Start(kPressBlock);
    runner = Own(press::kCharacterTemplate);
    ASSERT_NE(runner, nullptr) << "the spawner puts the player on the floor";
    pers = runner->GetComponent<PersControllerInPressFactory>();
    Frames(2);
  }
  // The host's presses hold still: the test drops its own.
  void QuietPresses() { control->SetEnabled(false); }
  // Needs the player to be in a room, as the room is used without a check; a property that was not
  // set counts as not finished.
  bool Finished() const {
    return BoolOr(CurrentRoom(*app)->Local()->properties, PlayerKeys::kFinish, false);
  }
  // The pillar's component sits on the same object as the entry in the control's list; i must be
  // below the number of pillars.
  PressPillar* Pillar(size_t i) const { return control->pillars[i]->GetComponent<PressPillar>(); }
};

TEST_F(PressDuelAlone, TheRunnerStartsOnTheFloorWithTheCameraAndTheHowTo) {
  const Vector3 at = runner->transform().position();
  // The spawn spot varies along x between -3 and 3, with 0.01 for rounding, while z is fixed.
  EXPECT_GE(at.x, -3.01f);
  EXPECT_LE(at.x, 3.01f);
  EXPECT_NEAR(at.z, -4.242f, 0.01f);
  EXPECT_LT(
      Vector3::Distance(control->cam->transform().position(), FactoryPressControl::kCameraPosition),
      0.01f);
  GameObject* howTo = InitializationObjects::Find(*app)->panelPressFactory.Get();
  ASSERT_NE(howTo, nullptr);
  EXPECT_TRUE(howTo->activeSelf());
  // Just past the three seconds during which the presses wait.
  Seconds(3.1f);
  EXPECT_FALSE(howTo->activeSelf()) << "it goes as the presses start";
}

// Opened the whole way in, as the series opens it (which hides the duels' panels as it goes):
// the how-to is still up as play begins.
TEST(PressDuelSeries, TheHowToShowsAsTheSeriesOpensThePressDuel) {
  test_duels::DuelBlockScene scene;
  ASSERT_TRUE(scene.Open(kPressBlock));
  ASSERT_TRUE(scene.Start());
  GameObject* howTo = InitializationObjects::Find(*scene.app)->panelPressFactory.Get();
  ASSERT_NE(howTo, nullptr);
  // Asks for the whole hierarchy, since a panel that is active itself would still be unseen under
  // a hidden parent.
  EXPECT_TRUE(howTo->activeInHierarchy());
}

// The pointer's half decides the way, the exact middle running right; keys on a desktop.
TEST_F(PressDuelAlone, HoldingAHalfOfTheScreenOrAKeyRunsThatWay) {
  QuietPresses();
  const float half = static_cast<float>(app->screen().width() / 2);
  struct Row {
    const char* what;
    float pointerX;  // negative: no pointer
    KeyCode key;
    int rot;
  };
  // A turn of -80 goes with running towards positive x, 80 with negative x. One pixel left of the
  // middle is enough to change sides, and 2 * half - 1 is still inside the screen.
  const Row rows[] = {{"middle", half, KeyCode::None, -80},
                      {"left of middle", half - 1, KeyCode::None, 80},
                      {"right edge", 2 * half - 1, KeyCode::None, -80},
                      {"A", -1, KeyCode::A, 80},
                      {"right arrow", -1, KeyCode::RightArrow, -80},
                      {"nothing", -1, KeyCode::None, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Back to x = 0 for each row, so the x read afterwards is the distance run in that row.
    runner->transform().SetPosition({0, 0.02f, -4.242f});
    if (r.pointerX >= 0) {
      // The position goes in before the button, so that the press begins on the intended half.
      app->input().FeedMousePosition({r.pointerX, 300});
      app->input().FeedMouseButton(0, true);
    }
    if (r.key != KeyCode::None) app->input().FeedKey(r.key, true);
    Frames(10);
    EXPECT_EQ(pers->rotPers, r.rot);
    const float moved = runner->transform().position().x;
    if (r.rot == 0) {
      EXPECT_NEAR(moved, 0, 0.02f);
    } else {
      EXPECT_EQ(moved > 0, r.rot < 0) << "moved to " << moved;
    }
    EXPECT_FLOAT_EQ(pers->s, r.rot == 0 ? -1 : 1);
    // Let go and run a frame, or the hold would leak into the next row.
    app->input().FeedMouseButton(0, false);
    if (r.key != KeyCode::None) app->input().FeedKey(r.key, false);
    Frames(1);
  }
}

TEST_F(PressDuelAlone, APressThatComesDownOnTheRunnerCatchesItAlone25) {
  QuietPresses();
  // Taking the pillar's own x puts the runner right under it.
  const float x = control->pillars[3]->transform().position().x;
  runner->transform().SetPosition({x, 0.02f, -4.242f});
  control->pillars[3]->SetTrigger("go");
  Seconds(0.5f);
  EXPECT_NE(Own(press::kCharacterTemplate), nullptr) << "the warning leaves time to run";
  // 1.1 s after the trigger in all: the press has struck by now, whereas at 0.5 s the runner was
  // still there.
  Seconds(0.6f);
  EXPECT_EQ(Own(press::kCharacterTemplate), nullptr) << "caught: the runner goes";
  EXPECT_NE(app->scenes().FindObjectOfType<PressBoom>(), nullptr) << "with an explosion";
  // Being caught while alone still pays 25, and the finish has not been set yet at this moment.
  EXPECT_EQ(scores->score, 25);
  EXPECT_FALSE(Finished());
  Seconds(1.1f);
  EXPECT_TRUE(Finished()) << "a second after being caught";
}

TEST_F(PressDuelAlone, APressBesideTheRunnerMisses) {
  QuietPresses();
  const float x = control->pillars[3]->transform().position().x;
  // One unit to the side is already out of the press's reach.
  runner->transform().SetPosition({x + 1.0f, 0.02f, -4.242f});
  control->pillars[3]->SetTrigger("go");
  // Well past the 1.1 s within which a runner underneath is caught.
  Seconds(2.5f);
  EXPECT_NE(Own(press::kCharacterTemplate), nullptr);
  EXPECT_EQ(scores->score, 0);
}

TEST_F(PressDuelAlone, ASurvivorGets100AtTheLastSecondOnce) {
  QuietPresses();
  // With a level of 4 s, about 1.5 s are left at the first check and 0.5 s at the second, so the
  // points fall between the two.
  sync->timeForLevel = 4;
  Seconds(2.5f);
  EXPECT_EQ(scores->score, 0);
  Seconds(1.0f);
  EXPECT_EQ(scores->score, 100);
  // Runs beyond the end of the level, where a second award would show as 200.
  Seconds(2);
  EXPECT_EQ(scores->score, 100) << "once";
}

// The host's patterns: a pause of 4.5 to 8 s at speed 1, half that at double speed, and the
// presses run at the speed of the moment.
TEST_F(PressDuelAlone, PatternsComeTwiceAsOftenAtDoubleSpeed) {
  QuietPresses();
  for (float speed : {1.0f, 2.0f}) {
    control->speedAnim = speed;
    // The pause is drawn at random, so many draws are checked against the range: 4.5 to 8 s at
    // speed 1, 2.25 to 4 s at speed 2.
    for (int i = 0; i < 40; ++i) {
      control->Patterns();
      EXPECT_GE(control->timeWeiting, 4.5f / speed - 1e-4f);
      EXPECT_LE(control->timeWeiting, 8.0f / speed + 1e-4f);
    }
  }
}

TEST_F(PressDuelAlone, TheHostDropsPressesOnceTheFirstThreeSecondsHavePassed) {
  // A caught runner would finish the lone player and end the duel before the check is done.
  runner->transform().SetPosition({-100, 0.02f, -4.242f});  // out of the way
  // True as soon as one pillar has left its resting phase.
  auto anyMoving = [&] {
    for (size_t i = 0; i < control->pillars.size(); ++i)
      if (Pillar(i)->phase() != PressPillar::Phase::Rest) return true;
    return false;
  };
  // Together with the two frames of the setup this is still under three seconds.
  Seconds(2.8f);
  EXPECT_FALSE(anyMoving());
  bool struck = false;
  // Ends with the first press that moves; 300 frames are the limit if none does.
  for (int i = 0; i < 300 && !struck; ++i) {
    Frames(1);
    struck = anyMoving();
  }
  EXPECT_TRUE(struck);
  EXPECT_GT(control->speedAnim, 1.0f);
  // The speed has grown since the start, and the pillar has to play at the value the control holds
  // now.
  EXPECT_FLOAT_EQ(control->pillars[0]->speed(), control->speedAnim);
}

}  // namespace
}  // namespace romp::game
