/*
 * Checks how points made in a level become table rows, coins and a running total. The sort tests
 * call the procedure directly; the others play an offline room frame by frame: pickups raise a
 * streak, the counter turns it into published points, and when the level clock runs out the finish
 * panel opens, pays coins into the profile store and later adds the points to the player's full
 * score. ScoredLevel sets up such a room in a set order: profile, scene listener, room, then
 * scene. Time advances through app frames, so expectations depend on how many frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/ProfileStore.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/ProfileKeys.h"
#include "game/match/LevelScoring.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayersScore.h"
#include "game/match/ScoreTest.h"
#include "game/match/Sortirovka.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Values decide the order, while the labels and indices are moved along with them. For {3, 1, 2}
// with "abc" the values become {3, 2, 1} and the labels "acb", since the 2 came in with c. The tie
// rows pin one exact order, so replacing the procedure with another descending sort, stable or
// not, can break them.
TEST(Sortirovka, SortsDescendingAndOrdersTiesByTheExchangeProcedure) {
  struct Row {
    std::vector<int> values;
    std::string labels;  // one letter per entry, carried along
    std::vector<int> sorted;
    std::string order;
  };
  const Row rows[] = {
      {{}, "", {}, ""},
      {{5}, "a", {5}, "a"},
      {{3, 1, 2}, "abc", {3, 2, 1}, "acb"},
      {{1, 2, 3, 4}, "abcd", {4, 3, 2, 1}, "dcba"},
      // Ties: the procedure is not stable, and the tables must show exactly its order.
      {{1, 2, 2}, "abc", {2, 2, 1}, "bca"},
      {{2, 2, 3}, "abc", {3, 2, 2}, "cba"},
      {{5, 5, 5, 1}, "abcd", {5, 5, 5, 1}, "bcad"},
      {{1, 5, 5, 5}, "abcd", {5, 5, 5, 1}, "bcda"},
      {{2, 7, 2, 7}, "abcd", {7, 7, 2, 2}, "bdca"},
      {{4, 0, 4, 0, 9}, "abcde", {9, 4, 4, 0, 0}, "ecadb"},
      {{0, 0, 0}, "abc", {0, 0, 0}, "abc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.labels);
    std::vector<int> values = r.values;
    std::vector<char> labels(r.labels.begin(), r.labels.end());
    std::vector<int> index;
    for (size_t i = 0; i < values.size(); ++i) index.push_back(static_cast<int>(i));
    Sortirovka(values, labels, index);
    EXPECT_EQ(values, r.sorted);
    EXPECT_EQ(std::string(labels.begin(), labels.end()), r.order);
    // The index list started as 0, 1, 2 and so on, so after the sort each entry names its old
    // position. For "acb" it holds {0, 2, 1}, and old label 2 is c, the same letter now at place
    // 1.
    for (size_t i = 0; i < index.size(); ++i)
      EXPECT_EQ(r.labels[static_cast<size_t>(index[i])], labels[i]) << "lists stay parallel";
  }
}

// Three values are sorted with just two names, so some exchanges concern a place the names lack.
// The list must neither grow nor shrink; which name ends up where is left open.
TEST(Sortirovka, AShorterParallelListKeepsItsEntries) {
  std::vector<int> values{1, 3, 2};
  std::vector<std::string> names{"a", "b"};
  Sortirovka(values, names);
  EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(names.size(), 2u);
}

// One player alone in an offline mix room, in the room's first level with the counter and
// the finish panel in it, and a profile on disk.
struct ScoredLevel {
  // Declared before app because members are initialised in this order. Config runs once for each
  // of the two and empties the folder both times, which does no harm as both runs come before the
  // app exists. The copy of the path lets a test reopen the profile after the level is gone.
  std::filesystem::path profile;
  App app;
  net::NetworkSession* session = nullptr;
  // Points into the current scene and is refilled at each scene load, so a pointer copied out of
  // it must not be used after the scene changes.
  LevelScoring scoring;
  // Each level is a digit naming its scene, picked by the room's current position: position 0 is
  // scene 5, position 1 is scene 7. The constructor loads scene 5 to match position 0.
  static constexpr const char* kSequence = "573961";

  // Static, since the initialiser list calls it before the object is complete. Emptying the folder
  // keeps coins of an earlier run out of the sums, and the name keeps the tests' profiles apart.
  static AppConfig Config(const std::string& name) {
    AppConfig c = test::QuietApp("scored");
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("score-" + name);
    std::filesystem::remove_all(dir);
    c.profileDirectory = dir;
    return c;
  }

  explicit ScoredLevel(const std::string& name, int coins = 0)
      : profile(*Config(name).profileDirectory), app(Config(name)) {
    app.store().SetInt(ProfileKeys::kCoin, coins);
    // Flushed before play so that the starting coins do not count among the pending changes a test
    // looks at after the payout.
    app.store().Flush();
    RegisterGameScenes(app);
    // The level scene brings its own counter and finish panel.
    app.scenes().AddSceneLoadedListener([this](const SceneInfo&) {
      scoring = {app.scenes().FindObjectOfType<PlayersScore>(),
                 app.scenes().FindObjectOfType<PanelFinishLevel>()};
    });
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.maxPlayers = 1;
    options.initialProperties = {
        {RoomKeys::kMode, net::Value(int32_t{Modes::kMix})},
        {RoomKeys::kNumbersLevelsInGame, net::Value(std::string(kSequence))},
        {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
        {RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("Offline1", options);
    Frame();
    EXPECT_TRUE(session->LoadScene(5));
    Frame();
    Seconds(0.6);  // the counter's start resets "Score"
  }
  void Frame(double dt = 1.0 / 60) { app.Frame(dt); }
  // Runs about 60 frames per second asked for. Rounding in the sum can add one more frame, so the
  // tests keep clear of exact time limits.
  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) Frame();
  }
  // Valid only once the constructor has created the room, as neither the room nor the local player
  // is checked for null.
  const net::Player& Local() const { return *session->client().Room()->Local(); }
  int RoomInt(const char* key) const {
    // The fallback of -1 tells a missing property from position 0.
    return IntOr(session->client().Room()->properties, key, -1);
  }
  // Collects a run of pickups: each call raises the streak by one, as a gate does.
  void Pickup() {
    // One frame follows each raise, so the counter meets the streak values one by one: three calls
    // pay 1 + 2 + 3 = 6 points.
    scoring.counter->score += 1;
    Frame();
  }
  void Die() {
    // Ends the streak but leaves the points already made; the next pickup pays 1 again.
    scoring.counter->score = 0;
    Frame();
  }
  // Looked up afresh on each call, because a scene change replaces the object; the result can be
  // null in between.
  SyncScreept1* Sync() { return app.scenes().FindObjectOfType<SyncScreept1>(); }
  // Starts the clock and runs it to the end of the mix level (60 s).
  void RunClockOut() {
    // The clock is started and given a frame before it is moved forward. From 59.5 the 0.6 seconds
    // lead to about 60.1, so the panel has only just opened on return and nearly all of its own
    // countdown is still ahead.
    Sync()->StartTime();
    Frame();
    Sync()->serverFloatTime = 59.5f;
    Seconds(0.6);
  }
};

TEST(PlayersScore, AStreakPaysOneTwoThreeAndADeathStartsItOver) {
  struct Row {
    const char* name;
    std::vector<int> run;  // 1: pickup, 0: death
    int points;
    int best;
  };
  // Points add up over all streaks, while best keeps the longest one. For "death" that is 1 + 2,
  // then 1 after the death: 4 points, best 2. For "twice" it is 6 + 3 = 9, best 3.
  const Row rows[] = {{"three", {1, 1, 1}, 6, 3},
                      {"death", {1, 1, 0, 1}, 4, 2},
                      {"twice", {1, 1, 1, 0, 1, 1}, 9, 3},
                      {"none", {}, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new level per row, with a profile folder of its own, so that no points or best streak
    // carry over.
    ScoredLevel level(std::string("streak-") + r.name);
    ASSERT_NE(level.scoring.counter, nullptr);
    for (int step : r.run) step ? level.Pickup() : level.Die();
    EXPECT_EQ(level.scoring.counter->coins, r.points);
    EXPECT_EQ(level.scoring.counter->scoreBestInt, r.best);
    EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kScore), r.points) << "published";
    EXPECT_EQ(level.scoring.counter->textScore->text(), std::to_string(r.points));
  }
}

TEST(PlayersScore, TheLiveTableShowsFourRowsAndMarksTheLocalPlayer) {
  ScoredLevel level("table");
  PlayersScore& live = *level.scoring.counter;
  const std::string me = level.Local().nickname;
  // Five players for four rows: the last one has to be left out. The local player sits at index 1
  // while lastNumber is 0, and this change of place is what triggers the announcement.
  live.nicknamesPlayers = {"p1", me, "p3", "p4", "p5"};
  live.scoresPlayers = {9, 7, 5, 3, 1};
  live.fullScoresPlayers = {20, 21, 22, 23, 24};
  live.lastNumber = 0;
  live.WriteToTable();
  for (int r = 0; r < PlayersScore::kRows; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(live.textNickname[r]->text(), live.nicknamesPlayers[r]);
    EXPECT_EQ(live.textNumberPlayers[r]->text(), std::to_string(r + 1));
    EXPECT_EQ(live.textScores[r]->text(), std::to_string(live.scoresPlayers[r]));
    EXPECT_EQ(live.textScoresFull[r]->text(), std::to_string(live.fullScoresPlayers[r]));
    // The local player's row is told apart by its red channel, halved to 0.5; the other rows keep
    // 1.
    float green = r == 1 ? 0.5f : 1.0f;
    EXPECT_FLOAT_EQ(live.textNickname[r]->color().r, green);
  }
  EXPECT_EQ(live.lastNumber, 1);
  GameObject* youPos = level.app.scenes().Find("You pos");
  ASSERT_NE(youPos, nullptr);
  EXPECT_EQ(youPos->GetComponentInChildren<Text>()->text(), live.youreSecond);

  // Fewer players than rows: the rest is cleared; a place already shown is not announced again.
  youPos->GetComponentInChildren<Text>()->SetText("");
  // The local player stays at index 1 and still has points, so the unchanged place is the only
  // reason for silence. The popup text was emptied first, so a repeated announcement would show.
  live.nicknamesPlayers = {"p1", me};
  live.scoresPlayers = {9, 8};
  live.fullScoresPlayers = {0, 0};
  live.WriteToTable();
  EXPECT_EQ(live.textNickname[2]->text(), "");
  EXPECT_EQ(live.textScores[3]->text(), "");
  EXPECT_EQ(youPos->GetComponentInChildren<Text>()->text(), "");
}

TEST(PlayersScore, PlacesAreAnnouncedOnlyWithPointsAndOnlyOnTheTopThree) {
  struct Row {
    int last;
    int row;
    int points;
    const char* shown;  // empty: nothing announced
  };
  // Places count from 0. The silent rows each lack one condition: place 3 is below the top three,
  // the next has no points, and the last has not moved.
  const Row rows[] = {{1, 0, 5, "You're first!"},
                      {0, 2, 5, "You're third!"},
                      {0, 3, 5, ""},
                      {2, 0, 0, ""},
                      {0, 0, 5, ""}};
  ScoredLevel level("places");
  Text* text = level.app.scenes().Find("You pos")->GetComponentInChildren<Text>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    text->SetText("");
    level.scoring.counter->lastNumber = r.last;
    level.scoring.counter->PlayerLeaderPosition(r.row, r.points);
    EXPECT_EQ(text->text(), r.shown);
    // The place is remembered even when nothing was announced.
    EXPECT_EQ(level.scoring.counter->lastNumber, r.row);
  }
}

TEST(PanelFinishLevel, TheCountdownOpensItAndItPaysTheLevelPointsAsFlushedCoins) {
  // Declared outside the block, because the level and its app must be destroyed before the profile
  // is opened a second time from disk.
  std::filesystem::path dir;
  {
    ScoredLevel level("pay", /*coins=*/10);
    dir = level.profile;
    for (int i = 0; i < 3; ++i) level.Pickup();  // 6 points
    level.Frame();
    PanelFinishLevel& panel = *level.scoring.panel;
    EXPECT_FALSE(panel.IsOpen());
    level.RunClockOut();
    ASSERT_TRUE(panel.IsOpen()) << "the countdown found this panel";
    EXPECT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 16);
    // Nothing pending means the payout was flushed when the panel opened, not left for the app's
    // shutdown.
    EXPECT_EQ(level.app.store().PendingChanges(), 0u);
    EXPECT_EQ(panel.textScores[0]->text(), "+6");
    EXPECT_EQ(panel.textTime->text(), panel.startNextLevel + " 5");
    // The room's position moves on at opening, while the old scene is still running.
    EXPECT_EQ(level.RoomInt(RoomKeys::kCurrentNumberLevel), 1) << "the host advances";
    level.Seconds(0.5);
    EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 16) << "paid once";
  }
  Log log;
  ProfileStore reopened(log);
  ASSERT_TRUE(reopened.Open(dir));
  EXPECT_EQ(reopened.GetInt(ProfileKeys::kCoin), 16);
}

TEST(PanelFinishLevel, FullScoreGrowsByTheLevelPointsTwoSecondsAfterOpening) {
  ScoredLevel level("full");
  level.session->client().SetLocalPlayerProperties(
      {{PlayerKeys::kFullScore, net::Value(int32_t{7})}});
  for (int i = 0; i < 2; ++i) level.Pickup();  // 3 points
  level.RunClockOut();
  ASSERT_TRUE(level.scoring.panel->IsOpen());
  EXPECT_EQ(level.scoring.panel->scoresPlayersMooved[0], 7) << "the total before this level";
  // The panel has been open for about 0.1 seconds already, so this stops near 1.9, just short of
  // the two seconds; the next 0.3 pass them.
  level.Seconds(1.8);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 7);
  level.Seconds(0.3);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 10);
  level.Seconds(1);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 10) << "added once";
}

// A client whose panel opened late, or a host that moves on early: the scene goes before the two
// seconds are up, and the paid points still join the total (coins and total never drift apart).
TEST(PanelFinishLevel, ASceneThatGoesBeforeTheTwoSecondsStillAddsThePaidPointsToTheTotal) {
  ScoredLevel level("early", /*coins=*/0);
  level.session->client().SetLocalPlayerProperties(
      {{PlayerKeys::kFullScore, net::Value(int32_t{7})}});
  for (int i = 0; i < 2; ++i) level.Pickup();  // 3 points
  level.RunClockOut();
  ASSERT_TRUE(level.scoring.panel->IsOpen());
  level.Seconds(0.5);
  // Leaves about 0.6 seconds after opening, so the 3 points can only reach the total through the
  // scene's departure: 7 + 3 = 10.
  ASSERT_TRUE(level.session->LoadScene(7));
  level.Seconds(0.2);
  EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 3);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 10);
  // Runs well past the two-second mark, where a second addition would make the total 13.
  level.Seconds(3);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 10) << "added once";
}

TEST(PanelFinishLevel, APointPublishedJustAfterItOpensIsPaidWithTheTotalItJoins) {
  ScoredLevel level("late", /*coins=*/10);
  for (int i = 0; i < 2; ++i) level.Pickup();  // 3 points
  level.RunClockOut();
  ASSERT_TRUE(level.scoring.panel->IsOpen());
  EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 13);
  // The third pickup of the streak adds 3 to the 3 points already paid. Both sides must take in
  // the difference: the total becomes 6 and the coins go from 13 to 16.
  level.Pickup();  // the gate of the last frame, published a frame late: 6 points
  level.Seconds(2.2);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 6);
  EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 16) << "the coins are the points";
  level.Seconds(1);
  EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 16) << "paid once";
}

TEST(PanelFinishLevel, ThePointsCountOverIntoTheTotalsInAboutOneSecond) {
  ScoredLevel level("count");
  for (int i = 0; i < 4; ++i) level.Pickup();  // 10 points
  level.RunClockOut();
  PanelFinishLevel& panel = *level.scoring.panel;
  ASSERT_TRUE(panel.IsOpen());
  // The step time is one second shared among the points: 10 points give 0.1 seconds each.
  EXPECT_FLOAT_EQ(panel.tSpeedChangeScore, 0.1f);
  level.Seconds(0.5);
  EXPECT_EQ(panel.scoresPlayersMooved[0], 0) << "nothing moves in the first second";
  // Into the second second of the panel the counting runs.
  while (panel.currentTime > 4) level.Frame();
  // Half a second at 0.1 per point moves roughly five of the ten, so the value must lie strictly
  // between the ends. The 0.8 seconds after it are enough for the rest.
  level.Seconds(0.5);
  EXPECT_GT(panel.scoresPlayersMooved[0], 0);
  EXPECT_LT(panel.scoresPlayersMooved[0], 10);
  EXPECT_TRUE(panel.canWrite);
  level.Seconds(0.8);
  EXPECT_EQ(panel.scoresPlayersMooved[0], 10);
  EXPECT_EQ(panel.scoresPlayers[0], 0);
  EXPECT_FALSE(panel.canWrite);
  EXPECT_EQ(panel.textScoresFull[0]->text(), "10");
  EXPECT_EQ(panel.textScores[0]->text(), "") << "no points left to show";
}

TEST(PanelFinishLevel, WithNoPointsTheCountingStopsAtItsFirstStepAndPaysNothing) {
  ScoredLevel level("zero", /*coins=*/4);
  level.session->client().SetLocalPlayerProperties(
      {{PlayerKeys::kFullScore, net::Value(int32_t{5})}});
  level.RunClockOut();
  PanelFinishLevel& panel = *level.scoring.panel;
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_TRUE(std::isfinite(panel.tSpeedChangeScore));
  // No points would mean dividing by zero, so the step time has to be a plain 0 and not infinity.
  EXPECT_EQ(panel.tSpeedChangeScore, 0.0f);
  while (panel.currentTime > 4) level.Frame();
  level.Seconds(0.1);
  EXPECT_FALSE(panel.canWrite);
  EXPECT_EQ(panel.scoresPlayersMooved[0], 5);
  EXPECT_EQ(panel.textScores[0]->text(), "");
  EXPECT_EQ(panel.textScoresFull[0]->text(), "5");
  EXPECT_EQ(level.app.store().GetInt(ProfileKeys::kCoin), 4);
  EXPECT_EQ(PlayerInt(level.Local(), PlayerKeys::kFullScore), 5);
}

TEST(PanelFinishLevel, TheHostLoadsTheNextSceneOfTheSequenceFiveClockSecondsLater) {
  ScoredLevel level("next");
  level.Pickup();
  level.RunClockOut();
  PanelFinishLevel& panel = *level.scoring.panel;
  ASSERT_TRUE(panel.IsOpen());
  const int opened = panel.startTime;
  EXPECT_GE(opened, 60);
  // The strip grows with every clock second.
  while (panel.currentTime > 2) level.Frame();
  // With currentTime at 2, three of the five seconds have passed.
  ASSERT_TRUE(panel.skaleDownload);
  EXPECT_NEAR(panel.skaleDownload->sizeDelta().x, 90, 1e-3f);
  EXPECT_NEAR(panel.skaleDownload->anchoredPosition().x, -30, 1e-3f);
  EXPECT_EQ(level.app.scenes().activeScene().buildIndex, 5);
  // The clock object is checked for null because the scene may go during the loop. The limit on
  // serverTime ends the wait if the host does not move on, and the scene check below then fails
  // instead of the test hanging.
  while (level.Sync() && level.Sync()->serverTime <= opened + 5 &&
         level.app.scenes().activeScene().buildIndex == 5)
    level.Frame();
  level.Frame();
  level.Frame();
  // "573961" at position 1.
  EXPECT_EQ(level.app.scenes().activeScene().buildIndex, 7);
}

// Builds the app without ScoredLevel, so the counter and the panel have to be connected by the
// scene alone. No current position is set in the room, and the level still counts as the first of
// its sequence.
TEST(LevelScoring, AttachedWhileTheSceneIsBuiltTheCountdownOpensThePanel) {
  App app(test::QuietApp("inbuild"));
  RegisterGameScenes(app);
  constexpr int kScene = Scenes::SceneOfMode(Modes::kJump);
  auto& session = net::NetworkSession::Attach(app, {}, nullptr);
  session.client().SetOfflineMode(true);
  net::RoomOptions options;
  options.maxPlayers = 1;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kJump})},
                               {RoomKeys::kNumbersLevelsInGame, net::Value(std::string("51"))},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})}};
  session.client().CreateRoom("Offline1", options);
  app.Frame(1.0 / 60);
  ASSERT_TRUE(session.LoadScene(kScene));
  app.Frame(1.0 / 60);
  auto* panel = app.scenes().FindObjectOfType<PanelFinishLevel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(app.scenes().FindObjectsOfType<LevelFinishHook>().size(), 1u) << "the plain hook went";
  auto* sync = app.scenes().FindObjectOfType<SyncScreept1>();
  sync->StartTime();
  app.Frame(1.0 / 60);
  sync->serverFloatTime = 299.5f;  // a single-mode level lasts 300 s
  // At most 40 frames, about 0.67 seconds, which takes the clock from 299.5 past 300; the loop
  // stops as soon as the panel opens, so its text still shows 5.
  for (int i = 0; i < 40 && !panel->IsOpen(); ++i) app.Frame(1.0 / 60);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->panel->activeSelf());
  ASSERT_TRUE(panel->textNickname[0]);
  // "51": the one level is the game's last, the results follow it.
  EXPECT_EQ(panel->textTime->text(), panel->startFinalResults + " 5");
}

}  // namespace
}  // namespace romp::game
