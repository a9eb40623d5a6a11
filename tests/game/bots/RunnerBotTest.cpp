#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/bots/RunnerBot.h"
#include "game/levels/BetController.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kEndZ = 78;
constexpr int kMostFrames = 60 * 30;

struct Box {
  const char* name;
  Vector3 centre;
  Vector3 size;
  const char* tag;
  bool trigger;
};

// A short obstacle run for the real runner (its level character template, in an offline
// room): a low wall one jump clears, a trap block, a gap over a kill volume, a wall only a
// double jump clears, a trap ceiling low enough that a jump under it is fatal, and a wall
// just after it.
const std::vector<Box>& Course() {
  static const std::vector<Box> boxes = {
      {"FloorA", {0, -0.5f, 12}, {4, 1, 44}, "Untagged", false},  // z -10 .. 34
      {"FloorB", {0, -0.5f, 62}, {4, 1, 48}, "Untagged", false},  // z 38 .. 86: a 4 unit gap
      {"KillUnderGap", {0, -4, 36}, {4, 1, 10}, "end", true},
      {"LowWall", {0, 0.5f, 10.5f}, {4, 1, 1}, "Untagged", false},  // 1 high
      {"TrapBlock", {0, 0.3f, 21}, {4, 0.6f, 1.5f}, "trap", false},
      {"ScoreGate", {0, 1.5f, 26}, {4, 3, 0.4f}, "score", true},        // harmless
      {"HighWall", {0, 1.3f, 46.5f}, {4, 2.6f, 1}, "Untagged", false},  // 2.6 high
      {"TrapCeiling", {0, 1.8f, 58}, {4, 0.6f, 6}, "trap", false},  // 1.5 .. 2.1 over z 55 .. 61
      {"WallAfterCeiling", {0, 0.45f, 64.5f}, {4, 0.9f, 1}, "Untagged", false},
  };
  return boxes;
}

// A trap gate that slides up and down across the lane: closed (down to the floor) or open
// (lifted so a runner passes under it), a second in each, a second to move between them.
class SlidingGate : public Component {
 public:
  float closedY = 2.5f;  // centre height when down
  float openY = 4.2f;    // centre height when up: 1.7 clear under it
  float phase = 0;       // seconds into the cycle at start

  void FixedUpdate() override {
    phase += app().time().fixedDeltaTime();
    const float t = std::fmod(phase, 4.0f);
    float share = 0;  // 0 closed, 1 open
    if (t < 1)
      share = 0;
    else if (t < 2)
      share = t - 1;
    else if (t < 3)
      share = 1;
    else
      share = 4 - t;
    Vector3 p = transform().position();
    p.y = closedY + (openY - closedY) * share;
    transform().SetPosition(p);
  }
};

// The local player's runner on the course, playing (its own state machine is not under test
// here: the runner only reads it).
struct RunnerOnCourse {
  App app{test::QuietApp("runner-bot")};
  BetController* runner = nullptr;
  PlayerStates_1* states = nullptr;
  Rigidbody* body = nullptr;

  explicit RunnerOnCourse(bool pcControl, const std::vector<Box>& course = Course()) {
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    session.client().CreateRoom("OfflineRun", {});
    app.Frame(kFrame);
    RegisterLevelCharacterTemplate(app);
    app.CreateObject("Sync")->AddComponent<SyncScreept1>()->levelId = 6;
    for (const Box& b : course) {
      GameObject* o = app.CreateObject(b.name);
      o->SetTag(b.tag);
      o->transform().SetPosition(b.centre);
      auto* box = o->AddComponent<BoxCollider>();
      box->SetSize(b.size);
      box->SetIsTrigger(b.trigger);
    }
    GameObject* pers = session.Instantiate(kLevelCharacterTemplate, {0, 0, 0}, {});
    if (!pers) return;
    runner = pers->GetComponent<BetController>();
    states = pers->GetComponent<PlayerStates_1>();
    body = pers->GetComponent<Rigidbody>();
    states->SetEnabled(false);
    states->statePers = PlayerStates_1::kPlaying;
    runner->PCcontrol = pcControl;
    app.Frame(kFrame);
  }

  float z() const { return body->position().z; }
  bool Alive() const {
    return states->statePers == PlayerStates_1::kPlaying && body->position().y > -2;
  }
};

struct Outcome {
  bool finished = false;
  float reached = 0;
  int jumps = 0;
  int framesHeld = 0;
};

// Runs until the runner passes the end, dies or the time is up; `bot` null: nobody presses.
Outcome RunCourse(RunnerOnCourse& c, RunnerBot* bot, float endZ = kEndZ) {
  Outcome out;
  for (int i = 0; i < kMostFrames && c.Alive() && c.z() < endZ; ++i) {
    c.app.Frame(kFrame);
    if (bot) bot->Frame(*c.runner);
    if (bot && bot->holding()) ++out.framesHeld;
  }
  out.finished = c.Alive() && c.z() >= endZ;
  out.reached = c.z();
  out.jumps = bot ? bot->jumpsPressed() : 0;
  return out;
}

TEST(RunnerBot, AlonePressingNothingTheRunnerStopsAtTheFirstWall) {
  RunnerOnCourse c(true);
  ASSERT_NE(c.runner, nullptr);
  Outcome run = RunCourse(c, nullptr);
  EXPECT_FALSE(run.finished);
  EXPECT_LT(run.reached, 10.0f) << "the low wall at z 10 stops a runner that never jumps";
}

// Over several seeds, with the desktop buttons and with touches, the bot gets over the walls,
// the trap, the gap and under the trap ceiling to the end.
TEST(RunnerBot, ReachesTheEndOfTheFixtureCourseMostOfTheTime) {
  for (bool pc : {true, false}) {
    SCOPED_TRACE(pc ? "mouse" : "touch");
    int finished = 0;
    std::string failures;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      RunnerOnCourse c(pc);
      ASSERT_NE(c.runner, nullptr);
      RunnerBot bot(seed);
      Outcome run = RunCourse(c, &bot);
      if (run.finished) {
        ++finished;
        EXPECT_GE(run.jumps, 4) << "four obstacles need a jump (the high wall two)";
      } else {
        failures += " seed " + std::to_string(seed) + " at z " + std::to_string(run.reached) +
                    " (state " + std::to_string(c.states->statePers) + ")";
      }
    }
    EXPECT_GE(finished, 8) << failures;
  }
}

// A gate too tall to jump over slides down onto the lane just as the runner gets there: the
// bot holds until it is up again and runs under it; a runner that keeps going hits it.
TEST(RunnerBot, HoldsForAMovingTrapGateAndRunsUnderItWhenItIsUp) {
  const std::vector<Box> course = {
      {"Floor", {0, -0.5f, 15}, {4, 1, 50}, "Untagged", false},
      {"Gate", {0, 2.5f, 12.5f}, {4, 5, 1}, "trap", false},
  };
  constexpr float kPastGate = 20;
  {
    RunnerOnCourse c(true, course);
    ASSERT_NE(c.runner, nullptr);
    c.app.scenes().Find("Gate")->AddComponent<SlidingGate>();
    Outcome run = RunCourse(c, nullptr, kPastGate);
    EXPECT_FALSE(run.finished) << "the gate is down when a runner that never stops gets there";
  }
  int passed = 0;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    RunnerOnCourse c(true, course);
    ASSERT_NE(c.runner, nullptr);
    c.app.scenes().Find("Gate")->AddComponent<SlidingGate>();
    RunnerBot bot(seed);
    Outcome run = RunCourse(c, &bot, kPastGate);
    if (run.finished) ++passed;
    EXPECT_GT(run.framesHeld, 0) << "seed " << seed;
  }
  EXPECT_GE(passed, 4);
}

// The same seed, the same run.
TEST(RunnerBot, TheSameSeedPressesTheSameWay) {
  std::vector<float> reached;
  std::vector<int> jumps;
  for (int i = 0; i < 2; ++i) {
    RunnerOnCourse c(true);
    ASSERT_NE(c.runner, nullptr);
    RunnerBot bot(7);
    Outcome run = RunCourse(c, &bot);
    reached.push_back(run.reached);
    jumps.push_back(run.jumps);
  }
  EXPECT_EQ(reached[0], reached[1]);
  EXPECT_EQ(jumps[0], jumps[1]);
}

// Waiting for a tap (after a death, or at the start), the bot taps; the player states then
// start a life.
TEST(RunnerBot, TapsWhenThePlayerStatesWaitForATap) {
  RunnerOnCourse c(true);
  ASSERT_NE(c.runner, nullptr);
  c.states->SetEnabled(true);
  c.states->IsMine1 = true;
  c.states->statePers = PlayerStates_1::kWaitingForTap;
  RunnerBot bot(1);
  for (int i = 0; i < 10 && c.states->statePers != PlayerStates_1::kPlaying; ++i) {
    c.app.Frame(kFrame);
    bot.Frame(*c.runner);
  }
  EXPECT_EQ(c.states->statePers, PlayerStates_1::kPlaying);
  EXPECT_GE(bot.tapsPressed(), 1);
}

}  // namespace
}  // namespace romp::game
