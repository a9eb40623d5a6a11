/*
 * Plays the duels scene through the DuelsSeries fixture with a single local player who is also the
 * host. A test opens the scene, usually writes a known series into the room, presses Start and
 * then advances frames, reading the outcome from the phase clock, the room and player properties,
 * the active duel roots and the UI. Time passes only through those frames, so waits are counted in
 * simulated seconds. Between them the tests follow a series from the waiting room to the finish
 * room, and cover malformed blocks, late finishes, a bad character number, score limits and clocks
 * sent by others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DuelsSeriesFixture.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelRules.h"
#include "game/duels/ParameterSetterInBlocks.h"
#include "game/hub/HubCharacterModel.h"
#include "game/match/FinishRoomController.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game::test_duels {
namespace {

using net::Value;

// The series the tests play: its duels' roots by the digits.
constexpr const char* kSeries = "52706";

TEST(DuelsSeries, TheHostPublishesAFreshSeriesAndTheLocalPlayersDuelStateAtSceneStart) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  EXPECT_TRUE(DuelRules::CheckedBlock(s.RoomString(RoomKeys::kBlock),
                                      static_cast<int>(DuelBlocks().size())))
      << s.RoomString(RoomKeys::kBlock);
  const net::Player* me = CurrentRoom(*s.app)->Local();
  ASSERT_NE(me, nullptr);
  // 101 and 14 are the lengths that WoodPattern and FallFloorLayout draw. The score and the finish
  // flag are read with fallbacks that differ from the expected values, so a property that was
  // never written fails here too.
  EXPECT_EQ(StringOr(me->properties, PlayerKeys::kBlocksNumbers, "").size(), 101u);
  EXPECT_EQ(IntOr(me->properties, PlayerKeys::kScore, -1), 0);
  EXPECT_FALSE(BoolOr(me->properties, PlayerKeys::kFinish, true));
  EXPECT_EQ(s.RoomString(RoomKeys::kFallFoorsSync).size(), 14u);
  EXPECT_EQ(s.sync->stateTimes, SyncScreept2::kIdle);
  EXPECT_EQ(s.ActiveBlocks(), "") << "every duel waits for the Start";
  EXPECT_TRUE(s.manager->levelWaitingRoom->activeSelf());
}

// Each step acts, then the phase, the position in the series and the duel that is on must be
// what the series says.
struct PhaseStep {
  const char* name;
  // Acts on the scene as the earlier steps left it, so the steps cannot be reordered or run alone.
  std::function<void(DuelsSeries&)> act;
  int phase;
  int position;        // "CurrentNumberLevel"
  std::string active;  // the duel roots that are on
  bool results;
};

// The room holds one player, so this one finish counts as everyone's and ends the duel. The frames
// let it take effect before the caller looks at the phase.
void FinishAll(DuelsSeries& s) {
  s.scores->SendFinishMessage();
  s.Frames(2);
}

TEST(DuelsSeries, ThePhaseClockRunsIntroPlayResultsAndOnToTheNextDuel) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  // Written after Open, because the host's draw at scene start would replace a block set earlier.
  s.SetRoom({{RoomKeys::kBlock, Value(kSeries)}});
  // The first digit of kSeries is 5, so the length comes from that entry of DuelBlocks.
  const int firstLength = DuelBlocks()[5].levelTime;
  // The waits land clear of each phase change. With a play length of L, the intro ends at about 2
  // s and the play at L + 2. The steps look at 2.2, at L + 0.7 (still playing), at L + 2.3
  // (results) and at L + 7.5, half a second after the results have had their five seconds. A
  // change to a phase's length has to be carried into these numbers.
  const std::vector<PhaseStep> steps{
      {"Start pressed",
       [](DuelsSeries& x) {
         x.waiting->OnClickButtonStart();
         x.Frames(2);
       },
       SyncScreept2::kIntro, 0, "5", false},
      {"the intro is over after two seconds", [](DuelsSeries& x) { x.Seconds(2.2); },
       SyncScreept2::kPlay, 0, "5", false},
      {"the play runs for the duel's length",
       [firstLength](DuelsSeries& x) { x.Seconds(firstLength - 1.5); }, SyncScreept2::kPlay, 0, "5",
       false},
      {"time is up", [](DuelsSeries& x) { x.Seconds(1.6); }, SyncScreept2::kResults, 0, "5", true},
      {"five seconds of results, then the next duel", [](DuelsSeries& x) { x.Seconds(5.2); },
       SyncScreept2::kIntro, 1, "2", false},
      {"everyone finished before time",
       [](DuelsSeries& x) {
         x.Seconds(2.2);
         x.scores->SetScore(5);  // its marker must not stay over the results' title
         FinishAll(x);
       },
       SyncScreept2::kResults, 1, "2", true},
  };
  for (const PhaseStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(s);
    EXPECT_EQ(s.sync->stateTimes, step.phase);
    EXPECT_EQ(s.RoomInt(RoomKeys::kCurrentNumberLevel), step.position);
    EXPECT_EQ(s.ActiveBlocks(), step.active);
    EXPECT_EQ(s.ResultsShown(), step.results);
    if (step.results) {
      for (const auto& marker : s.scores->scorePlusObj) EXPECT_FALSE(marker->activeSelf());
    }
  }
  EXPECT_FALSE(s.manager->levelWaitingRoom->activeSelf());
  EXPECT_EQ(s.sync->timeForLevel, DuelBlocks()[2].levelTime) << "the open duel sets the length";
  s.Seconds(1);
  GameObject* name = s.app->scenes().Find(ParameterSetterInBlocks::kNameLabel);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<Text>()->text(), "") << "the duel's name is announced, then goes";
}

TEST(DuelsSeries, AfterTheFifthDuelTheFinishRoomOpensAndPaysALonePlayer) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  const int coins = s.app->store().GetInt(ProfileKeys::kCoin);
  s.waiting->OnClickButtonStartSolo();
  s.Frames(2);
  // No block is written here: the series played is the host's own draw, read back from the room to
  // know which root each round should switch on.
  const std::string series = s.RoomString(RoomKeys::kBlock);
  ASSERT_TRUE(DuelRules::CheckedBlock(series, static_cast<int>(DuelBlocks().size()))) << series;
  for (int duel = 0; duel < DuelRules::kDuelsPerSeries; ++duel) {
    SCOPED_TRACE(duel);
    ASSERT_TRUE(s.RunUntil([&] { return s.sync->stateTimes == SyncScreept2::kPlay; }, 4));
    EXPECT_EQ(s.ActiveBlocks(), series.substr(static_cast<size_t>(duel), 1));
    FinishAll(s);
    ASSERT_EQ(s.sync->stateTimes, SyncScreept2::kResults);
    // The score lands after the last duel's play, whatever the duels gave.
    if (duel == DuelRules::kDuelsPerSeries - 1) s.scores->SetScore(500 - s.scores->score);
    // Must outlast the five seconds of results. After the fifth duel no new intro follows, so the
    // wait is for leaving the results, not for entering a given phase.
    ASSERT_TRUE(s.RunUntil([&] { return s.sync->stateTimes != SyncScreept2::kResults; }, 7));
  }
  s.Frames(2);
  EXPECT_TRUE(s.manager->gameEnd);
  // The positions run from 0 to 4, so 5 means past the last duel.
  EXPECT_EQ(s.RoomInt(RoomKeys::kCurrentNumberLevel), 5);
  EXPECT_EQ(s.ActiveBlocks(), "");
  EXPECT_TRUE(s.manager->levelFinishRoom->activeSelf());
  EXPECT_FALSE(s.sync->enabled()) << "the phase clock stops";
  EXPECT_FALSE(s.scores->enabled()) << "the scoreboard keeps the final scores";
  EXPECT_FALSE(s.sync->textTimer->gameObject().activeInHierarchy()) << "no clock over the podium";
  // The score was brought to 500 in the last round, above the limit, so the payment shows the cap
  // and not the score. Comparing with the balance taken at the start keeps the check independent
  // of what the profile held.
  EXPECT_EQ(s.app->store().GetInt(ProfileKeys::kCoin) - coins, 375)
      << "alone: the score, at most 375";
  s.Seconds(1.2);
  EXPECT_TRUE(InitializationObjects::Find(*s.app)->panelRewardInEnd->activeSelf());
  // A finish now shows nothing: the series is over.
  FinishAll(s);
  EXPECT_FALSE(s.ResultsShown());
}

TEST(DuelsSeries, AMalformedBlockStartsNoDuelAndIsLogged) {
  // In turn: too short, a repeated duel, a character that is no digit, a digit that names no duel,
  // and too long.
  const char* cases[] = {"0123", "01231", "0123x", "91234", "012345"};
  for (const char* block : cases) {
    SCOPED_TRACE(block);
    // A new app for each block, so that the log line found below cannot come from an earlier one.
    DuelsSeries s;
    ASSERT_TRUE(s.Open());
    s.SetRoom({{RoomKeys::kBlock, Value(block)}});
    s.waiting->OnClickButtonStart();
    s.Seconds(1);
    EXPECT_EQ(s.ActiveBlocks(), "");
    EXPECT_EQ(s.sync->stateTimes, SyncScreept2::kIdle) << "the phase is not changed";
    EXPECT_TRUE(s.app->log().Contains("is not five distinct duels of this scene"));
  }
}

// The duel's place in the series as it runs on this client.
void IntoPlay(DuelsSeries& s, int position) {
  // Checks the position as well as the phase, since play alone could be that of the duel before.
  // 12 s covers the results and the next intro, about 7 s together. A failed ASSERT leaves only
  // this helper, and the calling test carries on.
  ASSERT_TRUE(s.RunUntil(
      [&] {
        return s.manager->runningDuel == position && s.sync->stateTimes == SyncScreept2::kPlay;
      },
      12));
}

TEST(DuelsSeries, AFinishMadeInThePreviousDuelDoesNotEndTheNextOne) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  s.SetRoom({{RoomKeys::kBlock, Value(kSeries)}});
  s.waiting->OnClickButtonStart();
  IntoPlay(s, 0);
  // Caught, say: the duel reports the finish a few seconds later; the duel ends first.
  s.scores->DelayFinishMessage(8);
  FinishAll(s);
  ASSERT_TRUE(s.ResultsShown());
  IntoPlay(s, 1);
  // The delayed finish was set to 8 s, just before duel 0 ended. Results and intro take about 7 of
  // them, so it falls due roughly a second into duel 1. A wait much shorter than 3 s could pass
  // before the finish had arrived at all.
  s.Seconds(3);
  EXPECT_EQ(s.sync->stateTimes, SyncScreept2::kPlay) << "the late finish of duel 0 ends nothing";
  EXPECT_FALSE(s.ResultsShown());
  EXPECT_TRUE(s.app->log().Contains("came after it ended; dropped"));
  // The same finish arriving late over the network, stamped with the duel it was made in.
  s.SetMine({{PlayerKeys::kFinish, Value(true)}, {PlayerKeys::kFinishDuel, Value(int32_t{0})}});
  s.Frames(2);
  EXPECT_EQ(s.sync->stateTimes, SyncScreept2::kPlay);
  EXPECT_FALSE(s.ResultsShown());
  FinishAll(s);
  EXPECT_TRUE(s.ResultsShown()) << "a finish of this duel still counts";
}

TEST(DuelsSeries, ACharacterNumberOutOfRangeShowsTheFirstCharactersLook) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open(5, {{PlayerKeys::kNumberOfHero, Value(int32_t{9999})}}));
  // The number picks a look in three places: the waiting room's icon, the scoreboard's icon and
  // the figure in the results. Each has to fall back to character 0, and the last one is reached
  // only by finishing a duel.
  const Color first = HubCharacterModel::CharacterColor(0);
  EXPECT_EQ(s.waiting->playersIcons[0]->color(), first);
  s.SetRoom({{RoomKeys::kBlock, Value(kSeries)}});
  s.waiting->OnClickButtonStart();
  s.Frames(3);
  GameObject* panel = s.scores->ScorePanels[0].Get();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform()
                .Find(DuelsInterface::kIconName)
                ->gameObject()
                .GetComponent<Image>()
                ->color(),
            first);
  IntoPlay(s, 0);
  FinishAll(s);
  ASSERT_TRUE(s.ResultsShown());
  EXPECT_EQ(s.results->characterMesh[0]->material().color,
            HubCharacterModel::CharacterMaterial(0).color);
  EXPECT_TRUE(s.app->log().Contains("9999"));
}

TEST(DuelsSeries, TheScoreboardShowsTheRankInItsColourAndTheMarkerThePoints) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  s.SetRoom({{RoomKeys::kBlock, Value(kSeries)}});
  s.waiting->OnClickButtonStart();
  s.Frames(2);
  struct Case {
    int points;
    int score;
    const char* marker;
  };
  // The cases share one running score, so their order counts. SetScore adds the points and keeps
  // the total between 0 and 1000: 10 - 30 stops at 0, and 990 + 50 stops at 1000. The marker shows
  // the points given, not the change that was left after the limit, hence "-30" and "+50".
  const Case cases[] = {
      {10, 10, "+10"}, {0, 10, "0"}, {-30, 0, "-30"}, {990, 990, "+990"}, {50, 1000, "+50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    s.scores->SetScore(c.points);
    s.Frames(2);
    EXPECT_EQ(s.scores->score, c.score);
    EXPECT_EQ(IntOr(CurrentRoom(*s.app)->Local()->properties, PlayerKeys::kScore, -1), c.score);
    ASSERT_TRUE(s.scores->scorePlusObj[0]->activeSelf());
    EXPECT_EQ(s.scores->scorePlusText[0]->text(), c.marker);
    EXPECT_FALSE(s.scores->scorePlusObj[1]->activeSelf());
    GameObject* panel = s.scores->ScorePanels[0].Get();
    auto* rank =
        panel->transform().Find(DuelsInterface::kRankName)->gameObject().GetComponent<Text>();
    EXPECT_EQ(rank->text(), "<size=55>#</size>1");
    EXPECT_EQ(rank->color(), DuelRules::RankColor(1));
    EXPECT_EQ(panel->transform()
                  .Find(DuelsInterface::kScoreName)
                  ->gameObject()
                  .GetComponent<Text>()
                  ->text(),
              std::to_string(c.score));
  }
}

TEST(DuelsSeries, AHostIgnoresPhaseClocksFromOthers) {
  DuelsSeries s;
  ASSERT_TRUE(s.Open());
  // The payload is well formed, 3 seconds and phase 1, so only its sender, 2, can be the reason
  // the host leaves its clock alone.
  s.sync->OnEvent(EventCodes::kDuelPhaseClock,
                  Value(net::ValueArray{Value(int32_t{3}), Value(int32_t{1})}), 2);
  s.Frames(1);
  EXPECT_EQ(s.sync->stateTimes, SyncScreept2::kIdle);
  EXPECT_EQ(s.sync->serverTime, 0);
}

}  // namespace
}  // namespace romp::game::test_duels
