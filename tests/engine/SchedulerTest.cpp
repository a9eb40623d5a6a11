/*
 * Steps an App in fixed 0.02 s frames and checks which delayed calls and coroutine routines ran by
 * then. Timed supplies both kinds of work: operations looked up by name and routines that suspend
 * on different waits. Fixture puts one Timed on an object and runs one frame before a test starts.
 * Tests schedule through the component, advance with Frame or Seconds, then read its recorded
 * calls or the counters and flags whose addresses they passed in.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace romp {
namespace {

using test::QuietApp;

// Frame length in seconds, so a 0.1 s delay spans five frames.
constexpr double kFrame = 0.02;

class Timed : public Component {
 public:
  std::vector<std::string> calls;
  int value = 0;

  // The frame number makes each entry vary, so tests compare only the first four characters or the
  // count.
  void Ping() { calls.push_back("Ping@" + std::to_string(app().time().frameCount())); }
  void Pong() { calls.push_back("Pong"); }
  void SetValue(int v) { value = v; }
  // Cancels first because a second Invoke alone would leave the earlier call pending, and both
  // would fire.
  void Restart() {
    CancelInvoke("Ping");
    Invoke("Ping", 0.1f);
  }
  // The names here are what Invoke and CallOperation accept. The table is static, so the returned
  // pointer stays valid and all instances share it.
  const OperationTable* Operations() const override {
    static const OperationTable table{
        OperationTable::Op("Ping", &Timed::Ping),
        OperationTable::Op("Pong", &Timed::Pong),
        OperationTable::Op("SetValue", &Timed::SetValue),
    };
    return &table;
  }

  // Counts before it waits, so the first increment happens inside StartRoutine. The counter must
  // outlive the routine, which keeps only its address.
  Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
      ++*counter;
      co_await NextFrame{};
    }
  }
  Routine AfterSeconds(double seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
  }
  // The lambda copies the pointer, not the bool, so a change the test makes later is seen.
  Routine UntilFlag(const bool* flag, bool* done) {
    co_await WaitUntil{[flag] { return *flag; }};
    *done = true;
  }
  // Has no exit of its own; it ends only when stopped or when its component or object goes away.
  Routine Forever(int* ticks) {
    while (true) {
      ++*ticks;
      co_await NextFrame{};
    }
  }
};

struct Fixture {
  App app{QuietApp()};
  Timed* t = nullptr;
  Fixture() {
    t = app.CreateObject("T")->AddComponent<Timed>();
    app.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.1 / 0.02 + 0.5 truncates to 5. Without it, a
  // quotient just under a whole number would lose a frame.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) app.Frame(kFrame);
  }
};

TEST(DelayedCalls, FireByNameAfterTheirDelayInTimeOrder) {
  Fixture f;
  // Scheduled in the opposite order to their due times, so the result shows that the delay decides
  // the order.
  f.t->Invoke("Pong", 0.1f);
  f.t->Invoke("Ping", 0.05f);
  EXPECT_TRUE(f.t->IsInvoking("Ping"));
  EXPECT_TRUE(f.t->IsInvoking());
  f.Seconds(0.04);
  EXPECT_TRUE(f.t->calls.empty());
  // Brings the total to 0.14 s, past both delays.
  f.Seconds(0.1);
  ASSERT_EQ(f.t->calls.size(), 2u);
  EXPECT_EQ(f.t->calls[0].substr(0, 4), "Ping");
  EXPECT_EQ(f.t->calls[1], "Pong");
  EXPECT_FALSE(f.t->IsInvoking());
}

TEST(DelayedCalls, CancelAndRestart) {
  Fixture f;
  f.t->Invoke("Ping", 0.1f);
  f.t->Invoke("Pong", 0.1f);
  f.t->CancelInvoke("Ping");
  EXPECT_FALSE(f.t->IsInvoking("Ping"));
  EXPECT_TRUE(f.t->IsInvoking("Pong"));
  f.Seconds(0.2);
  EXPECT_EQ(f.t->calls, std::vector<std::string>{"Pong"});

  // Restarting pushes the call back: only the last schedule fires.
  f.t->calls.clear();
  f.t->Invoke("Ping", 0.1f);
  f.Seconds(0.06);
  // At 0.06 s this moves the due time from 0.1 to 0.16, so nothing has fired at 0.12 and one call
  // has by 0.18.
  f.t->Restart();
  f.Seconds(0.06);
  EXPECT_TRUE(f.t->calls.empty());
  f.Seconds(0.06);
  EXPECT_EQ(f.t->calls.size(), 1u);

  f.t->Invoke("Ping", 0.1f);
  // Without a name, every pending call of the component is dropped; the count stays at the one
  // call from before.
  f.t->CancelInvoke();
  f.Seconds(0.2);
  EXPECT_EQ(f.t->calls.size(), 1u);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirRate) {
  Fixture f;
  f.t->InvokeRepeating("Pong", 0.1f, 0.2f);
  // The next repeat would be due at 1.1 s, outside this window.
  f.Seconds(1.0);  // 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(f.t->calls.size(), 5u);
  f.t->CancelInvoke("Pong");
  f.Seconds(1.0);
  EXPECT_EQ(f.t->calls.size(), 5u);
}

TEST(DelayedCalls, AnUnknownNameLogsAnErrorAndDoesNothing) {
  Fixture f;
  f.t->Invoke("NoSuchOperation", 0.1f);
  // The error is there before any frame runs, so the name is checked when scheduling, not when the
  // call falls due.
  EXPECT_TRUE(f.app.log().ContainsError("NoSuchOperation"));
  EXPECT_FALSE(f.t->IsInvoking());
  EXPECT_FALSE(f.t->CallOperation("AlsoMissing"));
  EXPECT_TRUE(f.app.log().ContainsError("AlsoMissing"));
  EXPECT_TRUE(f.t->CallOperation("SetValue", 7));
  EXPECT_EQ(f.t->value, 7);
}

TEST(DelayedCalls, TimeScaleZeroHoldsScaledWaits) {
  Fixture f;
  bool done = false;
  f.t->Invoke("Pong", 0.1f);
  f.t->StartRoutine(f.t->AfterSeconds(0.1, &done));
  // Set after both waits began, so it must freeze waits already under way, not just new ones.
  f.app.time().SetTimeScale(0);
  f.Seconds(1.0);
  EXPECT_TRUE(f.t->calls.empty());
  EXPECT_FALSE(done);
  f.app.time().SetTimeScale(1);
  f.Seconds(0.12);
  EXPECT_EQ(f.t->calls.size(), 1u);
  EXPECT_TRUE(done);
}

TEST(DelayedCalls, DieWithTheirComponent) {
  Fixture f;
  f.t->Invoke("Pong", 0.1f);
  // The component is freed by the next frame, so f.t must not be used below; the remaining checks
  // go through the app.
  f.app.Destroy(f.t->gameObject().GetComponent<Timed>());
  f.app.Frame(kFrame);
  EXPECT_EQ(f.app.scheduler().PendingCalls(), 0u);
  f.Seconds(0.2);  // nothing fires on a freed component (ASan would tell)
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
  Fixture f;
  int counter = 0;
  RoutineId id = f.t->StartRoutine(f.t->CountFrames(&counter, 3));
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(f.app.scheduler().IsRunning(id));
  f.app.Frame(kFrame);
  EXPECT_EQ(counter, 2);
  // The first of these frames brings the counter to 3, the second resumes the routine past its
  // last wait and ends it, and the third shows that nothing more runs.
  f.app.Frame(kFrame);
  f.app.Frame(kFrame);
  f.app.Frame(kFrame);
  EXPECT_EQ(counter, 3);
  EXPECT_FALSE(f.app.scheduler().IsRunning(id));
}

TEST(Routines, WaitForSecondsAndForAConditionAndStop) {
  Fixture f;
  bool timed = false, flagged = false, flag = false;
  f.t->StartRoutine(f.t->AfterSeconds(0.5, &timed));
  f.t->StartRoutine(f.t->UntilFlag(&flag, &flagged));
  f.Seconds(0.4);
  EXPECT_FALSE(timed);
  f.Seconds(0.2);
  EXPECT_TRUE(timed);
  EXPECT_FALSE(flagged);
  // The condition is polled by the scheduler, so the change takes effect on the next frame.
  flag = true;
  f.app.Frame(kFrame);
  EXPECT_TRUE(flagged);

  int ticks = 0;
  RoutineId id = f.t->StartRoutine(f.t->Forever(&ticks));
  f.app.Frame(kFrame);
  f.t->StopRoutine(id);
  f.app.Frame(kFrame);
  // One tick at the start and one in the first frame; none after the stop.
  EXPECT_EQ(ticks, 2);
}

TEST(Routines, DieWithTheirComponentAndStopWhenTheObjectIsDeactivated) {
  Fixture f;
  int ticks = 0;
  f.t->StartRoutine(f.t->Forever(&ticks));
  f.t->gameObject().SetActive(false);
  f.app.Frame(kFrame);
  EXPECT_EQ(ticks, 1);
  f.t->gameObject().SetActive(true);

  // Routines do not start on inactive objects, and die with the component.
  f.t->StartRoutine(f.t->Forever(&ticks));
  // One tick from each start: the first routine added nothing after deactivation.
  EXPECT_EQ(ticks, 2);
  f.app.Destroy(&f.t->gameObject());
  f.app.Frame(kFrame);
  EXPECT_EQ(f.app.scheduler().RunningRoutines(), 0u);
  f.app.Frame(kFrame);
  EXPECT_EQ(ticks, 2) << "no tick once the component is being destroyed";
}

}  // namespace
}  // namespace romp
