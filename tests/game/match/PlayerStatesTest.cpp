/*
 * Plays a solo character inside a real party level, loaded into an offline room, and checks its
 * intro, state entries, revival and finish; a separate test covers the training hint.
 * SoloCharacter creates the room, loads the scene and waits for the level's own character to
 * appear before attaching a journal to it. Tests must first let about two seconds of intro pass,
 * after which a tap starts play. From there they write statePers, run frames and compare the
 * journal, the body and the number of events sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/LevelScoreHook.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/TimerClock1.h"
#include "game/match/TrainingInStartLevel.h"
#include "net/sync/NetworkSession.h"
#include "physics/Rigidbody.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Writes down what the states ask of the character.
class HookJournal : public LevelCharacterHooks {
 public:
  std::vector<std::string> calls;
  void ResetPosition() override { calls.push_back("ResetPosition"); }
  void ResetCamera() override { calls.push_back("ResetCamera"); }
  void Boom() override { calls.push_back("Boom"); }
  void BoomRevers() override { calls.push_back("BoomRevers"); }
  void Falling() override { calls.push_back("Falling"); }
  // Counted and not journalled, so the control calls made during play do not disturb the lists
  // that tests compare.
  int controls = 0;
  void MyControl() override { ++controls; }
};

struct SoloCharacter {
  App app{test::QuietApp("solo")};
  net::NetworkSession* session = nullptr;
  PlayerStates_1* states = nullptr;
  HookJournal* hooks = nullptr;
  LevelScoreHook* streak = nullptr;
  GameObject* tapText = nullptr;  // taken while active: scene lookups skip inactive objects

  explicit SoloCharacter(int mode = Modes::kJump) {
    RegisterGameScenes(app);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    // The room's level number matches the scene loaded below, the first party level plus 2.
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{mode})},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{2})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("Offline1", options);
    Frame();
    EXPECT_TRUE(session->LoadScene(Scenes::kFirstPartyLevel + 2));
    Frame();
    tapText = app.scenes().Find("TapText");
    EXPECT_NE(tapText, nullptr);
    // The level's score counter stands in the scene before the character starts.
    streak = app.scenes().FindObjectOfType<LevelScoreHook>();
    if (!streak) streak = app.CreateObject("Score")->AddComponent<LevelScoreHook>();
    // The character is not created here but turns up in the running level, so the lookup waits 0.6
    // s.
    Seconds(0.6);
    states = app.scenes().FindObjectOfType<PlayerStates_1>();
    EXPECT_NE(states, nullptr);
    // The journal joins after the states have already begun, so it holds nothing from the first
    // 0.6 s.
    if (states) hooks = states->gameObject().AddComponent<HookJournal>();
  }
  void Frame() { app.Frame(1.0 / 60); }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) Frame();
  }
  void Tap() {
    app.input().FeedMousePosition({100, 100});
    app.input().FeedMouseButton(0, true);
    Frame();
    app.input().FeedMouseButton(0, false);
    Frame();
  }
  GameObject* Child(size_t i) { return states->gameObject().GetChild(i); }
  bool Kinematic() { return states->GetComponent<Rigidbody>()->isKinematic(); }
  float BodyScale() { return Child(2)->transform().localScale().x; }
  GameObject* TapText() { return tapText; }
  int RoomClock() { return session->client().Room()->properties.at(RoomKeys::kServerTime).AsInt(); }
  std::string CentreText() { return app.scenes().Find("WaitSec")->GetComponent<Text>()->text(); }
};

TEST(PlayerStates_1, TheIntroNamesTheMixChapterThenTheFirstWaitIsSilent) {
  SoloCharacter solo(Modes::kMix);
  ASSERT_NE(solo.states, nullptr);
  EXPECT_TRUE(solo.states->IsMine1);
  EXPECT_EQ(solo.states->currentNumberOfLevel, 2);
  solo.Frame();
  // The level number counts from zero and the title from one, so level 2 reads as chapter 3.
  EXPECT_EQ(solo.CentreText(), "Chapter 3/5");
  EXPECT_FALSE(solo.TapText()->activeSelf()) << "hidden during the intro";
  EXPECT_EQ(solo.app.scenes().FindObjectOfType<TimerClock1>()->_playerStates_1.Get(), solo.states)
      << "registered with the countdown";
  solo.Seconds(2.1);
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_EQ(solo.CentreText(), "");
  EXPECT_TRUE(solo.TapText()->activeSelf());
  EXPECT_FALSE(solo.states->noBoomInStart);
  EXPECT_TRUE(solo.hooks->calls.empty()) << "no revival sound and no reset the first time";
}

TEST(PlayerStates_1, EachStateRunsItsEntryActionsAndSendsOneEventPerChange) {
  SoloCharacter solo;
  // Outlasts the intro, so the character is waiting for a tap.
  solo.Seconds(2.2);
  ASSERT_EQ(solo.states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_EQ(solo.RoomClock(), 0);

  solo.Tap();
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kPlaying);
  EXPECT_EQ(solo.RoomClock(), 1) << "the first tap starts the level clock";
  EXPECT_FALSE(solo.TapText()->activeSelf());
  EXPECT_FALSE(solo.Kinematic());
  EXPECT_FALSE(solo.Child(0)->activeSelf());
  EXPECT_FALSE(solo.Child(1)->activeSelf());
  EXPECT_NEAR(solo.BodyScale(), 0.5f, 1e-4f);
  EXPECT_GT(solo.hooks->controls, 0) << "the level's control runs while playing";

  struct Step {
    int state;
    std::vector<std::string> calls;  // what the entry asks of the character
    bool kinematic;
    bool blastShown;
    float bodyScale;
  };
  // The rows run in order on one character with no reset between them. The shown blast, the zero
  // scale and the kinematic body can therefore be left over from the kill when the fall and the
  // countdown are checked.
  const Step steps[] = {
      {PlayerStates_1::kKilled, {"Boom"}, true, true, 0},
      {PlayerStates_1::kFallen, {"Falling"}, true, true, 0},
      {PlayerStates_1::kCountdown, {}, true, true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    // Set afresh for each row, so a streak cleared by the kill cannot hide whether the fall clears
    // it too. The countdown must leave the 3 in place.
    solo.streak->score = 3;
    solo.hooks->calls.clear();
    int sent = solo.states->stateEventsSent;
    solo.states->statePers = s.state;
    solo.Frame();
    EXPECT_EQ(solo.states->stateEventsSent, sent + 1);
    EXPECT_EQ(solo.hooks->calls, s.calls);
    EXPECT_EQ(solo.Kinematic(), s.kinematic);
    EXPECT_EQ(solo.Child(0)->activeSelf(), s.blastShown);
    EXPECT_NEAR(solo.BodyScale(), s.bodyScale, 1e-4f);
    bool resetsStreak = s.state == PlayerStates_1::kKilled || s.state == PlayerStates_1::kFallen;
    EXPECT_EQ(solo.streak->score, resetsStreak ? 0 : 3);
  }
}

TEST(PlayerStates_1, AKillWaitsThenRevivesAtTheStart) {
  SoloCharacter solo;
  solo.Seconds(2.2);
  solo.Tap();
  solo.states->statePers = PlayerStates_1::kKilled;
  solo.Seconds(0.5);
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kKilled);
  // Removes the Boom of the kill itself, leaving only the revival's calls to compare. The two
  // spans add up to about 0.9 s: the character is still killed after the first and waiting again
  // by the end of the second.
  solo.hooks->calls.clear();
  solo.Seconds(0.4);
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_EQ(solo.hooks->calls,
            (std::vector<std::string>{"BoomRevers", "ResetPosition", "ResetCamera"}));
  EXPECT_TRUE(solo.TapText()->activeSelf());
  EXPECT_FALSE(solo.Child(0)->activeSelf());
  EXPECT_TRUE(solo.Child(1)->activeSelf()) << "the revival effect";
  // The body was scaled to 0 by the kill and eases back over several frames, hence the wait and
  // the wider tolerance than in the entry checks.
  solo.Seconds(1);
  EXPECT_NEAR(solo.BodyScale(), 0.5f, 0.01f) << "the body grows back while waiting";
  solo.Tap();
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kPlaying);
}

TEST(PlayerStates_1, FinishingEveryFrameSendsOneEventAndStopsTheStates) {
  SoloCharacter solo;
  solo.Seconds(2.2);
  solo.Tap();
  // Read after the tap, so the events for waiting and playing are already included and only the
  // finish can raise the count.
  int sent = solo.states->stateEventsSent;
  for (int i = 0; i < 10; ++i) {
    solo.states->statePers = PlayerStates_1::kFinished;  // as the countdown does
    solo.Frame();
  }
  EXPECT_EQ(solo.states->stateEventsSent, sent + 1);
  EXPECT_FALSE(solo.states->enabled());
  EXPECT_TRUE(solo.Kinematic());
  EXPECT_FALSE(solo.TapText()->activeSelf());
}

TEST(TrainingInStartLevel, TheHintShowsOnTheFirstVisitsAndATapHidesIt) {
  struct Row {
    bool stored;
    int value;
    bool shown;
    int after;
  };
  // The hint shows while the stored count is absent or below 2, and each visit with a stored count
  // raises it by one. A missing key is written as 0, so the visits run absent, 0, 1 with the hint
  // and 2 without it, which leaves 3.
  const Row rows[] = {
      {false, 0, true, 0}, {true, 0, true, 1}, {true, 1, true, 2}, {true, 2, false, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.stored) + " " + std::to_string(r.value));
    App app(test::QuietApp("hint"));
    app.store().OpenInMemory();
    if (r.stored) app.store().SetInt(ProfileKeys::kGuideZombie, r.value);
    GameObject* hint = app.CreateObject("Training");
    hint->AddComponent<TrainingInStartLevel>();
    app.Frame(1.0 / 60);
    EXPECT_EQ(hint->activeSelf(), r.shown);
    // The default of −1 tells a key that was never written from one holding 0, which matters for
    // the first row.
    EXPECT_EQ(app.store().GetInt(ProfileKeys::kGuideZombie, -1), r.after);
    if (r.shown) {
      // No mouse position is fed: the press alone is enough to hide the hint.
      app.input().FeedMouseButton(0, true);
      app.Frame(1.0 / 60);
      EXPECT_FALSE(hint->activeSelf());
    }
  }
}

}  // namespace
}  // namespace romp::game
