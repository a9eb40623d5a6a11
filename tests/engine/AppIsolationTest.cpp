/*
 * Runs several apps inside one simulation and checks that what is done to one does not show in
 * another, and that the simulation moves them on together. The first test changes app a through
 * its store, class-wide values, log, clock, layers and scenes, then reads the same places in b.
 * The second steps two apps by 0.02 s at a time and scripts a tap into one of them. Scripted input
 * shows up on a later step, so the order of steps and checks matters.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Simulation.h"

namespace romp {
namespace {

using test::QuietApp;

// Stands in for a game class-wide value (a mode number, an offline flag).
struct ClassWideValues {
  int mode = 0;
  bool offline = false;
};

TEST(AppIsolation, TwoAppsInOneProcessShareNothing) {
  Simulation sim(0.02);
  App& a = sim.AddApp(QuietApp("a", 7));
  App& b = sim.AddApp(QuietApp("b", 7));

  a.store().SetInt("Coin", 100);
  EXPECT_FALSE(b.store().HasKey("Coin"));

  a.Get<ClassWideValues>().mode = -2;
  a.Get<ClassWideValues>().offline = true;
  EXPECT_EQ(b.Get<ClassWideValues>().mode, 0);
  EXPECT_FALSE(b.Get<ClassWideValues>().offline);

  a.log().Error("only in a");
  EXPECT_TRUE(a.log().ContainsError("only in a"));
  EXPECT_FALSE(b.log().Contains("only in a"));

  // Same seed, separate generators: drawing from one does not move the other.
  int firstOfB = b.random().Range(0, 1000000);
  // Ten draws from a lie between the first draw of b and that of c. With one shared generator, c
  // would continue the sequence instead of repeating b's first value.
  for (int i = 0; i < 10; ++i) a.random().Range(0, 1000000);
  App& c = sim.AddApp(QuietApp("c", 7));
  EXPECT_EQ(c.random().Range(0, 1000000), firstOfB);

  a.time().SetTimeScale(0);
  a.layers().SetName(6, "Traps");
  // Both apps are stepped; the scale of 0 holds a's time at exactly 0.0 while b's moves on.
  sim.StepFrames(3);
  EXPECT_EQ(a.time().time(), 0.0);
  EXPECT_GT(b.time().time(), 0.0);
  // -1 is the answer for a layer name the app does not know.
  EXPECT_EQ(b.layers().NameToLayer("Traps"), -1);

  a.scenes().AddScene(0, "Only", [](App& app) { app.CreateObject("OnlyInA"); });
  a.scenes().LoadScene(0);
  EXPECT_NE(Simulation::Find(a, "OnlyInA"), nullptr);
  EXPECT_EQ(Simulation::Find(b, "OnlyInA"), nullptr);
  EXPECT_FALSE(b.scenes().HasScene("Only"));
}

TEST(Simulation, StepsAppsInLockStepAndScriptsInput) {
  Simulation sim(0.02);
  App& a = sim.AddApp(QuietApp("a"));
  App& b = sim.AddApp(QuietApp("b"));
  std::vector<double> hookTimes;
  sim.AddStepHook([&](double now) { hookTimes.push_back(now); });
  sim.StepSeconds(1.0);
  // 1.0 s at 0.02 s a step makes 50 steps. The hook runs once per step and not once per app, so it
  // leaves 50 entries, not 100.
  EXPECT_EQ(sim.steps(), 50);
  EXPECT_EQ(a.time().frameCount(), 50);
  EXPECT_EQ(b.time().frameCount(), 50);
  EXPECT_NEAR(a.time().time(), 1.0, 1e-9);
  EXPECT_EQ(hookTimes.size(), 50u);

  // A tap: down on the next frame, up on the one after, seen as the primary pointer.
  sim.TapAt(a, {100, 200});
  sim.Step();
  EXPECT_TRUE(a.input().PointerDown());
  EXPECT_EQ(a.input().touchCount(), 1);
  EXPECT_EQ(a.input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(b.input().PointerDown());
  sim.Step();
  EXPECT_TRUE(a.input().PointerUp());
  EXPECT_EQ(a.input().GetTouch(0).phase, TouchPhase::Ended);
  sim.Step();
  EXPECT_EQ(a.input().touchCount(), 0);

  int frames = 0;
  // The predicate counts its own calls and turns true on the sixth. The next one stays false, so
  // the run has to end at its 0.1 s limit and report false.
  EXPECT_TRUE(sim.RunUntil([&] { return ++frames > 5; }, 1.0));
  EXPECT_FALSE(sim.RunUntil([] { return false; }, 0.1));
}

}  // namespace
}  // namespace romp
