// The app's wall clock: the device's by default, set and moved by tests.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"

namespace romp {
namespace {

using test::QuietApp;

// Each pass sets the same clock again, so a new setting must fully replace the last.
TEST(WallClockTest, ADateAndTimeSetReadBackAndHoldStill) {
  const LocalDateTime moments[] = {
      {2027, 1, 5, 14, 30, 0},    // an afternoon
      {2028, 2, 29, 0, 0, 0},     // a leap day at midnight
      {2026, 12, 31, 23, 59, 59}  // the last second of a year
  };
  Simulation sim;
  App& app = sim.AddApp(QuietApp());
  for (const LocalDateTime& at : moments) {
    SCOPED_TRACE(testing::Message() << at.year << "-" << at.month << "-" << at.day << " " << at.hour
                                    << ":" << at.minute);
    ASSERT_TRUE(app.wallClock().Set(at));
    EXPECT_TRUE(app.wallClock().isSet());
    EXPECT_EQ(app.wallClock().Local(), at);
    EXPECT_EQ(app.wallClock().hour(), at.hour);
    EXPECT_EQ(app.wallClock().minute(), at.minute);
    // Simulated time moves on here, which must not reach a clock that was set without a source.
    sim.StepSeconds(5);
    EXPECT_EQ(app.wallClock().Local(), at) << "with no source the set clock stands still";
  }
}

TEST(WallClockTest, ASetClockMovesWithASimulatedTimeSource) {
  Simulation sim;
  App& app = sim.AddApp(QuietApp());
  // The source supplies running seconds, and the clock advances by how far they move. From
  // 23:58:30, 60 s gives 23:59:30 and 31 more gives 00:00:01 the next day.
  ASSERT_TRUE(app.wallClock().Set(LocalDateTime{2027, 1, 5, 23, 58, 30},
                                  [&app] { return app.time().unscaledTime(); }));
  sim.StepSeconds(60);
  EXPECT_EQ(app.wallClock().minute(), 59);
  EXPECT_EQ(app.wallClock().Local().day, 5);
  sim.StepSeconds(31);  // past midnight: the date turns over
  const LocalDateTime now = app.wallClock().Local();
  EXPECT_EQ(now.day, 6);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 0);
  EXPECT_EQ(app.wallClock().hour(), 0);
}

TEST(WallClockTest, DatesAndTimesOffTheCalendarAreRefusedAndLeaveTheClockAsItWas) {
  App app(QuietApp());
  const LocalDateTime good{2027, 4, 30, 9, 15, 0};
  // A known valid setting, so that a refused Set which still changed a field would show.
  ASSERT_TRUE(app.wallClock().Set(good));
  struct Case {
    const char* what;
    LocalDateTime at;
  };
  // Each row breaks a single field or the day's limit for its month. 2100 divides by 100 but not
  // by 400, so it is no leap year.
  const Case cases[] = {
      {"31 April", {2027, 4, 31, 9, 0, 0}},
      {"29 February of a common year", {2027, 2, 29, 9, 0, 0}},
      {"29 February of 2100", {2100, 2, 29, 9, 0, 0}},
      {"month 0", {2027, 0, 10, 9, 0, 0}},
      {"month 13", {2027, 13, 10, 9, 0, 0}},
      {"day 0", {2027, 4, 0, 9, 0, 0}},
      {"hour 24", {2027, 4, 10, 24, 0, 0}},
      {"minute 60", {2027, 4, 10, 9, 60, 0}},
      {"a negative second", {2027, 4, 10, 9, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The static check and Set must agree on every row.
    EXPECT_FALSE(WallClock::IsValid(c.at));
    EXPECT_FALSE(app.wallClock().Set(c.at));
    EXPECT_EQ(app.wallClock().Local(), good);
  }
}

TEST(WallClockTest, TheDevicesClockRunsUntilATestSetsOne) {
  App app(QuietApp());
  EXPECT_FALSE(app.wallClock().isSet());
  // The two clocks are read one after the other, so a gap is expected; five seconds leaves room
  // for a slow machine.
  auto gap = app.wallClock().Now() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(gap), std::chrono::seconds(5));
  // A year far from the device's own, so the checks can tell which clock is answering.
  ASSERT_TRUE(app.wallClock().Set(LocalDateTime{2001, 6, 1, 8, 0, 0}));
  EXPECT_EQ(app.wallClock().Local().year, 2001);
  app.wallClock().UseDeviceClock();
  EXPECT_FALSE(app.wallClock().isSet());
  // Relies on the machine running the test having a date after 2020.
  EXPECT_GT(app.wallClock().Local().year, 2020);
}

}  // namespace
}  // namespace romp
