/*
 * Runs a countdown panel frame by frame against a character held kinematic and checks what the end
 * of the count does to both. The fixture builds the two objects and links them before any frame
 * runs; the tests then only advance time and read back the label, the state and the body. A
 * waiting character is set running and released to physics, while a finished one keeps its state
 * and stays kinematic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "game/levels/flappy/BeforeStart1.h"
#include "game/levels/flappy/PersControls1lvl.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// A kinematic level character and its countdown panel with a label.
struct Countdown {
  App app{test::QuietApp("countdown")};
  BeforeStart1* countdown = nullptr;
  PersControls1lvl* controls = nullptr;
  Rigidbody* body = nullptr;
  Text* label = nullptr;

  explicit Countdown(int state) {
    PhysicsWorld::Of(app);
    GameObject* pers = app.CreateObject("Pers");
    controls = pers->AddComponent<PersControls1lvl>();
    controls->statePers = state;
    body = pers->AddComponent<Rigidbody>();
    // Starting kinematic lets a test tell whether the countdown released the body or left it
    // alone.
    body->SetIsKinematic(true);
    GameObject* panel = app.CreateObject("BeforeStart");
    label = panel->AddComponent<Text>();
    countdown = panel->AddComponent<BeforeStart1>();
    countdown->textTime = label;
    countdown->pers = pers;
  }
};

TEST(BeforeStart1, CountsDownFromTenAndThenLetsTheCharacterRun) {
  Countdown c(PersControls1lvl::kWaiting);
  std::vector<std::string> shown;
  // At 0.25 s a frame this allows 12 s for a ten-second count, so a panel that never hides fails
  // the test instead of hanging it.
  for (int i = 0; i < 12 * 4 && c.countdown->gameObject().activeSelf(); ++i) {
    c.app.Frame(0.25);
    // Each number stays up for several frames, so only changes of text are recorded.
    if (shown.empty() || shown.back() != c.label->text()) shown.push_back(c.label->text());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"start: 10", "start: 9", "start: 8", "start: 7", "start: 6",
                                      "start: 5", "start: 4", "start: 3", "start: 2", "start: 1"}));
  EXPECT_FALSE(c.countdown->gameObject().activeSelf());
  EXPECT_EQ(c.controls->statePers, PersControls1lvl::kRunning);
  EXPECT_FALSE(c.body->isKinematic());
  EXPECT_TRUE(c.app.log().Contains(BeforeStart1::kLogLine));
}

TEST(BeforeStart1, EndsWithoutRestartingACharacterThatFinished) {
  struct Case {
    int state;
    int after;
    bool kinematic;
  };
  for (Case k : {Case{PersControls1lvl::kWaiting, PersControls1lvl::kRunning, false},
                 Case{PersControls1lvl::kFinished, PersControls1lvl::kFinished, true}}) {
    SCOPED_TRACE(k.state);
    Countdown c(k.state);
    c.countdown->timeToStart = 2.4f;  // as after a crash
    // 20 frames of 0.25 s make 5 s, well past the 2.4 s left.
    for (int i = 0; i < 20; ++i) c.app.Frame(0.25);
    EXPECT_FALSE(c.countdown->gameObject().activeSelf());
    EXPECT_EQ(c.controls->statePers, k.after);
    EXPECT_EQ(c.body->isKinematic(), k.kinematic);
  }
}

}  // namespace
}  // namespace romp::game
