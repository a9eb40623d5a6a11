/*
 * Checks the level countdown from its arithmetic up to the running scene, and where a level places
 * its character. AnglesFor and BetRow are tested as plain functions first. SoloLevel then opens an
 * offline room and loads the mode's real scene, where SyncScreept1 counts seconds and publishes
 * them as a room property, TimerClock1 shows what is left, and LevelFinishHook opens the finish
 * panel. The clock stands until StartTime is called, so tests that need it running call that first
 * and may then overwrite serverFloatTime to jump ahead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/levels/LevelScene.h"
#include "game/match/LevelFinishHook.h"
#include "game/match/SpawnPlayers1.h"
#include "game/match/SyncScreept1.h"
#include "game/match/TimerClock1.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

TEST(TimerClock1Dial, HalfDialAnglesFollowTheFractionLeft) {
  struct Row {
    float left;
    float right;
    bool leftTurns;
    float leftAngle;
  };
  // Each half turns 360 degrees times the share gone in its part. At 0.75 left the right half is
  // at -(1 - 0.75) * 360 = -90; at 0.49 the left half is at -(0.5 - 0.49) * 360 = -3.6.
  const Row rows[] = {
      {1.0f, 0, false, 0},        // full: nothing turned
      {0.75f, -90, false, 0},     // a quarter gone: the right half turns alone
      {0.5f, -180, false, 0},     // the right half has done its 180
      {0.49f, 180, true, -3.6f},  // past half: the right one rests, the left one starts
      {0.25f, 180, true, -90},   {0.0f, 180, true, -180},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.left);
    TimerClock1::DialAngles a = TimerClock1::AnglesFor(r.left);
    EXPECT_NEAR(a.right, r.right, 1e-3f);
    // The left angle is empty until more than half the time is gone. This has to be an ASSERT,
    // because the next step dereferences it.
    ASSERT_EQ(a.left.has_value(), r.leftTurns);
    if (r.leftTurns) {
      EXPECT_NEAR(*a.left, r.leftAngle, 1e-3f);
    }
  }
}

TEST(SpawnPlayers1Rows, ABetOutsideTheRowsTakesTheNearestRow) {
  struct Row {
    int bet;
    size_t rows;
    int expected;
  };
  // The bet is clamped to 0 .. rows - 1, so 7 of 3 gives 2. With no rows the result is -1, which
  // must not be used as an index.
  const Row rows[] = {{0, 20, 0},  {19, 20, 19}, {20, 20, 19}, {1000, 20, 19},
                      {-5, 20, 0}, {7, 3, 2},    {3, 0, -1}};
  for (const Row& r : rows)
    EXPECT_EQ(SpawnPlayers1::BetRow(r.bet, r.rows), r.expected) << r.bet << " of " << r.rows;
}

// One player alone in an offline room of the given mode, in that mode's level scene.
struct SoloLevel {
  App app{test::QuietApp("solo")};
  net::NetworkSession* session = nullptr;

  SoloLevel(int mode, int serverTime = 0, int bet = 0) {
    RegisterGameScenes(app);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.maxPlayers = 1;
    // The clock value goes in with the room's initial properties, so a stale one is already there
    // when the scene starts.
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{mode})},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{serverTime})},
                                 {RoomKeys::kBet, net::Value(int32_t{bet})}};
    session->client().CreateRoom("Offline1", options);
    Frame();
    // The mix is a series of levels and not a scene of its own, so it starts in the first party
    // level.
    int scene = mode == Modes::kMix ? Scenes::kFirstPartyLevel : Scenes::SceneOfMode(mode);
    EXPECT_TRUE(session->LoadScene(scene));
    Frame();
  }
  void Frame(double dt = 1.0 / 60) { app.Frame(dt); }
  void Seconds(double s) {
    // Adding 1/60 repeatedly is not exact and may run one frame more than expected, so checks
    // after a wait need some slack.
    for (double t = 0; t < s; t += 1.0 / 60) Frame();
  }
  int RoomClock() const {
    // Falls back to -1 when the property is missing, so reading 0 means the room really holds a
    // clock of 0.
    return IntOr(session->client().Room()->properties, RoomKeys::kServerTime, -1);
  }
  void SetRoomClock(int v) {
    session->client().SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{v})}});
  }
  TimerClock1* Clock() { return app.scenes().FindObjectOfType<TimerClock1>(); }
  SyncScreept1* Sync() { return app.scenes().FindObjectOfType<SyncScreept1>(); }
};

TEST(LevelClock, TheHostResetsAStaleClockAndTheCountdownShowsTheFullLength) {
  struct Row {
    int mode;
    int length;
  };
  for (const Row& r : {Row{Modes::kJump, 300}, Row{Modes::kMix, 60}, Row{Modes::kDash, 300}}) {
    SCOPED_TRACE(r.mode);
    // 305 is past the length of each mode listed, so a clock that was not reset would count as a
    // finished level.
    SoloLevel level(r.mode, /*serverTime=*/305);
    level.Frame();
    EXPECT_EQ(level.RoomClock(), 0) << "the last level's clock is reset at scene start";
    ASSERT_NE(level.Clock(), nullptr);
    EXPECT_EQ(level.Clock()->seconds, r.length);
    EXPECT_EQ(level.Clock()->timeLevel, r.length);
    level.Seconds(3);
    EXPECT_EQ(level.RoomClock(), 0) << "nobody tapped: the clock stands";
    EXPECT_EQ(level.Clock()->timerText->text(), std::to_string(r.length));
  }
}

TEST(LevelClock, OnceStartedTheHostPublishesWholeSecondsAndTheDialFollows) {
  SoloLevel level(Modes::kMix);
  level.Sync()->StartTime();
  level.Frame();
  // The first published second is 1, not 0, so a room value of 0 keeps meaning "not started".
  EXPECT_EQ(level.RoomClock(), 1);
  level.Seconds(10.05);
  // 1 + 10.05 gives about 11; the tolerance of 1 absorbs where the whole second falls.
  EXPECT_NEAR(level.RoomClock(), 11, 1);
  TimerClock1* clock = level.Clock();
  EXPECT_EQ(clock->timeLevel, 60 - level.Sync()->serverTime);
  EXPECT_EQ(clock->timerText->text(), std::to_string(clock->timeLevel));
  // AnglesFor gives negative angles here, while the transform reports 0 to 360. With 49 of 60
  // seconds left the right half is at -66, which reads back as 294, so the expected value is
  // wrapped the same way.
  float expected = TimerClock1::AnglesFor(clock->equivalent).right;
  EXPECT_NEAR(clock->clockRight->transform().localEulerAngles().z,
              std::fmod(expected + 360.0f, 360.0f), 0.5f);
}

TEST(LevelClock, TheFinishOpensWhenTheClockReachesTheLengthEvenAfterASkippedSecond) {
  SoloLevel level(Modes::kMix);
  auto* hook = level.app.scenes().FindObjectOfType<LevelFinishHook>();
  ASSERT_NE(hook, nullptr);
  ASSERT_TRUE(hook->panel);
  EXPECT_FALSE(hook->panel->activeSelf());
  // The host counts its own seconds once someone has started the clock.
  level.Sync()->StartTime();
  level.Frame();
  level.Sync()->serverFloatTime = 58.5f;
  // 58.5 + 0.4 stays below 59, so the published whole second is still 58 and the finish stays
  // closed.
  level.Seconds(0.4);
  EXPECT_EQ(level.RoomClock(), 58);
  EXPECT_FALSE(hook->panel->activeSelf());
  // A long frame skips 59 and 60: at or past the length still ends the level.
  level.Sync()->serverFloatTime = 61.2f;
  level.Frame();
  EXPECT_EQ(level.RoomClock(), 61);
  EXPECT_TRUE(hook->panel->activeSelf());
  // 60 - 61: the time left is not held at zero when the clock overshoots.
  EXPECT_EQ(level.Clock()->timeLevel, -1);
}

TEST(LevelClock, NoTapKeepsThePlayersInRoomBoxAndTheTapPromptAppearsOnceStarted) {
  SoloLevel level(Modes::kFly);
  GameObject* tap = level.app.scenes().Find("TapText");
  ASSERT_NE(tap, nullptr);
  level.Seconds(1);
  Text* count = tap->GetChild(0)->GetChild(0)->GetComponent<Text>();
  EXPECT_EQ(count->text(), "1/1");
  EXPECT_TRUE(tap->GetChild(0)->activeSelf());
  // Written straight to the room instead of through StartTime, to show that the prompt follows the
  // room's clock value.
  level.SetRoomClock(1);
  // Two frames leave time for the property change to arrive and for the prompt to react to it.
  level.Frame();
  level.Frame();
  EXPECT_FALSE(tap->GetChild(0)->activeSelf());
  EXPECT_EQ(tap->GetComponent<Text>()->text(), level.Sync()->tap);
}

TEST(LevelClock, TheRoomTitleNamesTheModeOrTheMixLevel) {
  {
    SoloLevel level(Modes::kRun);
    EXPECT_EQ(level.Sync()->roomName->text(), "Running with obstacles");
    EXPECT_EQ(level.Sync()->levelId, Modes::kRun);
  }
  {
    SoloLevel level(Modes::kMix);
    // The room's level number is 0 here, so the title counts from 1.
    EXPECT_EQ(level.Sync()->roomName->text(), "Mixed levels 1");
  }
}

TEST(LevelSpawn, EachLevelPutsTheCharacterOnItsStartAreaAndTheRunClampsTheBet) {
  struct Row {
    int mode;
    int bet;
  };
  // The bets of 57 and -3 fall outside the 20 rows and must land on rows 19 and 0.
  for (const Row& r :
       {Row{Modes::kFly, 0}, Row{Modes::kTurn, 0}, Row{Modes::kJump, 0}, Row{Modes::kGrab, 0},
        Row{Modes::kLeap, 0}, Row{Modes::kRun, 57}, Row{Modes::kRun, -3}, Row{Modes::kDash, 0}}) {
    SCOPED_TRACE(std::to_string(r.mode) + " bet " + std::to_string(r.bet));
    SoloLevel level(r.mode, 0, r.bet);
    // Long enough for the spawner to create the character and for it to come to rest on the
    // ground.
    level.Seconds(2.5);
    // The level's own networked pieces (the island ring) are views too.
    std::vector<net::NetworkView*> views;
    for (net::NetworkView* v : level.session->Views())
      if (v->templateName() == "PlayerLevel") views.push_back(v);
    ASSERT_EQ(views.size(), 1u) << "one character, created over the network";
    GameObject& character = views[0]->gameObject();
    // The island level starts on the start island "0", whose surface is at its origin.
    const bool island = r.mode == Modes::kDash;
    GameObject* start = level.app.scenes().Find(island ? "0" : "StartArea");
    ASSERT_NE(start, nullptr);
    // The start area's position is its centre, so half its height is added to reach the surface
    // the character stands on.
    float top = start->transform().position().y +
                (island ? 0 : start->transform().localScale().y * 0.5f);
    EXPECT_NEAR(character.transform().position().y, top, 0.2f) << "it stands on the start area";
    if (r.mode == Modes::kRun) {
      auto* spawner = level.app.scenes().FindObjectOfType<SpawnPlayers1>();
      ASSERT_EQ(spawner->spawns1.size(), 20u);
      int row = SpawnPlayers1::BetRow(r.bet, 20);
      float rowZ = spawner->spawns1[static_cast<size_t>(row)]->transform().position().z;
      // minZ and maxZ are offsets from the chosen row, so the random position must lie between
      // them around that row; the small margin covers float rounding.
      EXPECT_GE(spawner->randPos.z, rowZ + spawner->minZ - 1e-3f);
      EXPECT_LE(spawner->randPos.z, rowZ + spawner->maxZ + 1e-3f);
    }
    EXPECT_EQ(level.app.log().ErrorCount(), 0u);
  }
}

}  // namespace
}  // namespace romp::game
