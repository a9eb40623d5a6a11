/*
 * Drives a course character's states one simulated frame at a time in an offline room and checks
 * what each state does to the body, the effects, the hooks and the network events. CourseCharacter
 * builds the app, the room and the character; a test then writes statePers or feeds taps, runs
 * frames and reads the results. A written state is acted on by the next frame, so a frame must lie
 * between the write and its checks. The journal sits on the same object as the states, and tests
 * clear it just before the part they measure. The last test hands events straight to the character
 * as if it were a remote copy.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

// Writes down what the states ask of the character on a course.
class CourseHookJournal : public LevelCharacterHooks {
 public:
  // Kept in call order, because tests compare the whole list and so pin the sequence as well as
  // the set of calls.
  std::vector<std::string> calls;
  // Counted apart from calls because it comes every frame and would otherwise pad the expected
  // lists.
  int cameraMoves = 0;
  void MyControl() override { calls.push_back("MyControl"); }
  void ResetPosition() override { calls.push_back("ResetPosition"); }
  void MoveCamera() override { ++cameraMoves; }
  void ResetCamera() override { calls.push_back("ResetCamera"); }
  void Boom() override { calls.push_back("Boom"); }
  void BoomRevers() override { calls.push_back("BoomRevers"); }
  void Falling() override { calls.push_back("Falling"); }
  void CheckInStay() override { calls.push_back("CheckInStay"); }
  void CheckInRun() override { calls.push_back("CheckInRun"); }
};

// Serves as the builder for the "CoursePers" template. It adds components only; the fixture
// attaches the children after Instantiate, in the order Child() relies on.
void BuildCoursePers(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<Rigidbody>();
  root.AddComponent<PlayerStates_Full1>();
  root.AddComponent<CourseHookJournal>();
}

constexpr int kNeutral = 6;  // a value with neither entry actions nor a per-frame step
constexpr double kDt = 1.0 / 60;

// Tests that loop over rows build a new one per row, so no state, event count or journal entry
// carries over. The raw pointers refer to objects living in app and are of use only as long as
// this struct exists.
struct CourseCharacter {
  App app{test::QuietApp("course-states")};
  net::NetworkSession* session = nullptr;
  PlayerStates_Full1* states = nullptr;
  CourseHookJournal* hooks = nullptr;
  GameObject* tapText = nullptr;

  CourseCharacter() {
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    // RoomClock() reads this property with at(), so the key has to be present from the room's
    // creation.
    options.initialProperties = {{RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("OfflineCourse", options);
    Frame();
    app.templates().Register("CoursePers", BuildCoursePers);
    app.CreateObject("Sync")->AddComponent<SyncScreept1>();
    tapText = app.CreateObject("TapText");  // taken while active
    GameObject* pers = session->Instantiate("CoursePers", {}, {});
    EXPECT_NE(pers, nullptr);
    // A fatal ASSERT cannot be used in a constructor, so a failed spawn leaves states null and
    // each test checks for that first.
    if (!pers) return;
    // The order fixes the indexes: 0 is the blast effect, 1 the revival effect and 2 the body
    // whose scale is measured. A child inserted earlier would shift what Child() returns.
    app.CreateObject("Blast", pers);
    app.CreateObject("Revive", pers);
    app.CreateObject("Body", pers);
    states = pers->GetComponent<PlayerStates_Full1>();
    hooks = pers->GetComponent<CourseHookJournal>();
  }
  void Frame() { app.Frame(kDt); }
  void Seconds(double s) {
    // Runs whole frames until the time is covered: 0.4 s is about 24 frames, and rounding in the
    // running sum can add one.
    for (double t = 0; t < s; t += kDt) Frame();
  }
  // Takes two frames, one pressed and one released, so checks after a tap also see the frame that
  // follows the press.
  void TapAt(float y) {
    app.input().FeedMousePosition({100, y});
    app.input().FeedMouseButton(0, true);
    Frame();
    app.input().FeedMouseButton(0, false);
    Frame();
  }
  GameObject* Child(size_t i) { return states->gameObject().GetChild(i); }
  Rigidbody* Body() { return states->GetComponent<Rigidbody>(); }
  bool Kinematic() { return Body()->isKinematic(); }
  float BodyScale() { return Child(2)->transform().localScale().x; }
  int RoomClock() { return session->client().Room()->properties.at(RoomKeys::kServerTime).AsInt(); }
  // Start-up: −1 passes to 3 on the first frame, 3 is entered on the second.
  void ReachWaiting() {
    Frame();
    Frame();
  }
  void ReachPlaying() {
    ReachWaiting();
    TapAt(100);
  }
};

TEST(PlayerStates_Full1, StartsWaitingAtOnceWithASilentFirstRevivalAndTheClockRunning) {
  CourseCharacter course;
  ASSERT_NE(course.states, nullptr);
  EXPECT_EQ(course.RoomClock(), 0);
  course.Frame();
  EXPECT_TRUE(course.states->IsMine1);
  EXPECT_EQ(course.RoomClock(), 1) << "the clock starts with the character, before any tap";
  EXPECT_FALSE(course.tapText->activeSelf());
  EXPECT_EQ(course.states->statePers, 3) << "no intro: −1 passes to 3 on the first frame";
  course.Frame();
  EXPECT_EQ(course.states->oldState, 3);
  EXPECT_EQ(course.states->stateEventsSent, 2) << "one event for −1, one for 3";
  // The flag that kept the first revival quiet is spent here, so later entries into 3 do ask for
  // BoomRevers, ResetPosition and ResetCamera.
  EXPECT_FALSE(course.states->noBoomInStart);
  EXPECT_EQ(course.hooks->calls, std::vector<std::string>{"CheckInStay"})
      << "the panel hears the wait; no revival sound and no reset the first time";
  EXPECT_EQ(course.hooks->cameraMoves, 2) << "the camera moves every frame";
  EXPECT_FALSE(course.tapText->activeSelf()) << "the course shows no tap prompt";
}

TEST(PlayerStates_Full1, EachStateRunsItsEntryActionsAndSendsOneEventPerChange) {
  struct Row {
    int state;
    std::vector<std::string> calls;  // asked of the hooks on the entry frame
    std::optional<bool> kinematic;   // empty: the entry leaves the flag alone
    bool blastShown;
    bool revivalShown;
    float bodyScale;
  };
  constexpr float kBefore = 0.3f;
  // The entry frame of state 3 already eases the body once towards 0.5. The step is 10/60 of the
  // 0.2 gap, so 0.3 becomes about 0.333.
  const float eased = kBefore + (0.5f - kBefore) * static_cast<float>(10 * kDt);
  const Row rows[] = {
      {0, {}, false, true, true, kBefore},
      {1, {"MyControl"}, false, false, false, kBefore},
      {2, {"Boom"}, true, true, false, 0},
      {3, {"CheckInStay", "BoomRevers", "ResetPosition", "ResetCamera"}, false, false, true, eased},
      {4, {"Falling"}, std::nullopt, true, true, kBefore},
  };
  // Both starting values are needed to tell an entry that sets the flag from one that leaves it:
  // state 0 must end free even from kinematic, while state 4 must keep whichever value it found.
  for (bool kinematicBefore : {false, true}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(r.state) + (kinematicBefore ? " from kinematic" : " from free"));
      CourseCharacter course;
      ASSERT_NE(course.states, nullptr);
      course.ReachWaiting();
      // ReachWaiting() leaves the character in 3, so writing 3 again would be no change and would
      // run no entry. Parking in the neutral state gives every row a real change.
      course.states->statePers = kNeutral;
      course.Frame();
      course.Body()->SetIsKinematic(kinematicBefore);
      // Both effects start visible and the scale starts at 0.3, so an entry that hides or resizes
      // something shows up against one that touches nothing, such as state 0.
      course.Child(0)->SetActive(true);
      course.Child(1)->SetActive(true);
      course.Child(2)->transform().SetLocalScale({kBefore, kBefore, kBefore});
      course.hooks->calls.clear();
      // Taken after the parking frame, so that only the change into the row's state is counted.
      int sent = course.states->stateEventsSent;

      course.states->statePers = r.state;
      course.Frame();
      EXPECT_EQ(course.states->stateEventsSent, sent + 1);
      EXPECT_EQ(course.states->oldState, r.state);
      EXPECT_EQ(course.states->statePers, r.state) << "no state passes on after one frame";
      EXPECT_EQ(course.hooks->calls, r.calls);
      EXPECT_EQ(course.Kinematic(), r.kinematic.value_or(kinematicBefore));
      EXPECT_EQ(course.Child(0)->activeSelf(), r.blastShown);
      EXPECT_EQ(course.Child(1)->activeSelf(), r.revivalShown);
      EXPECT_NEAR(course.BodyScale(), r.bodyScale, 1e-4f);

      course.Frame();
      EXPECT_EQ(course.states->stateEventsSent, sent + 1) << "no event while the state holds";
    }
  }
}

TEST(PlayerStates_Full1, OnlyATapBelowSeventyPercentOfTheScreenStartsTheCharacter) {
  struct Row {
    int screenHeight;
    float y;  // screen y grows upwards from the bottom edge
    bool starts;
  };
  // The limit is exclusive and follows the screen height: 70% of 720 is 504, so 503 starts and 504
  // does not, while at height 1000 the edge moves to 700.
  const Row rows[] = {
      {720, 100, true},  {720, 503, true},   {720, 504, false},  {720, 700, false},
      {1000, 699, true}, {1000, 700, false}, {1000, 950, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.screenHeight) + " " + std::to_string(r.y));
    CourseCharacter course;
    ASSERT_NE(course.states, nullptr);
    course.app.screen().SetSize(1280, r.screenHeight);
    course.ReachWaiting();
    // Made nonzero so that the later check for 0 proves the start cleared it.
    course.states->timeOfBoom = 0.5f;
    course.hooks->calls.clear();
    course.TapAt(r.y);
    EXPECT_EQ(course.states->statePers, r.starts ? 1 : 3);
    bool ran = false;
    // Searches instead of comparing the whole list, since MyControl is journalled too once the
    // character plays.
    for (const std::string& c : course.hooks->calls) ran = ran || c == "CheckInRun";
    EXPECT_EQ(ran, r.starts) << "the panel hears the run only when the character starts";
    if (r.starts) {
      EXPECT_NEAR(course.BodyScale(), 0.5f, 1e-4f);
      EXPECT_FLOAT_EQ(course.states->timeOfBoom, 0);
      EXPECT_FALSE(course.Kinematic());
    }
  }
}

TEST(PlayerStates_Full1, DeathAndFallWaitThenReviveFreeAtTheStart) {
  for (int death : {2, 4}) {
    SCOPED_TRACE(death);
    CourseCharacter course;
    ASSERT_NE(course.states, nullptr);
    course.ReachPlaying();
    ASSERT_EQ(course.states->statePers, 1);
    course.Body()->SetIsKinematic(true);  // a blast leaves the body kinematic
    course.states->statePers = death;
    course.Seconds(0.5);
    EXPECT_EQ(course.states->statePers, death);
    // Drops the call made on entering the death, so the list below holds only what the revival
    // asks. With the next 0.4 s about 0.9 s have run, past the 0.8 s wait.
    course.hooks->calls.clear();
    course.Seconds(0.4);
    EXPECT_EQ(course.states->statePers, 3) << "after 0.8 s in the state";
    EXPECT_EQ(course.hooks->calls, (std::vector<std::string>{"CheckInStay", "BoomRevers",
                                                             "ResetPosition", "ResetCamera"}));
    EXPECT_FALSE(course.Kinematic()) << "revival frees the body on a course";
    EXPECT_FALSE(course.Child(0)->activeSelf());
    EXPECT_TRUE(course.Child(1)->activeSelf()) << "the revival effect";
    course.Seconds(1);
    EXPECT_NEAR(course.BodyScale(), 0.5f, 0.01f) << "the body grows back while waiting";
    course.hooks->calls.clear();
    course.TapAt(100);
    EXPECT_EQ(course.states->statePers, 1);
    ASSERT_FALSE(course.hooks->calls.empty());
    EXPECT_EQ(course.hooks->calls.front(), "CheckInRun");
  }
}

TEST(PlayerStates_Full1, TheCountdownHalvesItsTimeThenWaits) {
  CourseCharacter course;
  ASSERT_NE(course.states, nullptr);
  course.ReachWaiting();
  // Each frame takes off twice its length, 1/30 s, so 0.05 goes to about 0.017 and then to about
  // −0.017. The frame that crosses zero still ends in 0; the next one passes to 3 and puts the
  // time back to 10.
  course.states->timeToStart = 0.05f;
  course.states->statePers = 0;
  course.Frame();
  EXPECT_NEAR(course.states->timeToStart, 0.05f - 2 * kDt, 1e-4);
  course.Frame();
  EXPECT_EQ(course.states->statePers, 0);
  EXPECT_LT(course.states->timeToStart, 0);
  course.Frame();
  EXPECT_EQ(course.states->statePers, 3);
  EXPECT_FLOAT_EQ(course.states->timeToStart, 10);
}

TEST(PlayerStates_Full1, FinishingEveryFrameSendsOneEventAndStopsTheStates) {
  CourseCharacter course;
  ASSERT_NE(course.states, nullptr);
  course.ReachPlaying();
  // Shown by hand because the course keeps the prompt hidden; otherwise the check below would hold
  // without finishing having hidden it.
  course.tapText->SetActive(true);
  int sent = course.states->stateEventsSent;
  course.hooks->calls.clear();
  for (int i = 0; i < 10; ++i) {
    // Written again before every frame to show that repeating the finish does not repeat its
    // event.
    course.states->statePers = 5;
    course.Frame();
  }
  EXPECT_EQ(course.states->stateEventsSent, sent + 1);
  EXPECT_FALSE(course.states->enabled());
  EXPECT_TRUE(course.Kinematic());
  EXPECT_FALSE(course.tapText->activeSelf());
  EXPECT_TRUE(course.hooks->calls.empty()) << "no control once finished";
}

TEST(PlayerStates_Full1, ACopyShowsWhatItsOwnersEventsTell) {
  struct Row {
    int state;
    std::vector<std::string> calls;
    bool blastShown;
    bool revivalShown;
    float bodyScale;
    int statePers;
  };
  const Row rows[] = {
      {1, {}, false, false, 0.5f, 1},
      {2, {"Boom"}, true, true, 0, -1},
      {3, {}, false, true, 0.5f, -1},
      {4, {}, true, true, 0.3f, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    CourseCharacter course;
    ASSERT_NE(course.states, nullptr);
    course.Frame();
    PlayerStates_Full1& copy = *course.states;
    copy.IsMine1 = false;  // seen as another client's copy
    // No row expects 7, so an ignored event cannot be mistaken for a handled one.
    copy.statePers = 7;
    course.Child(0)->SetActive(true);
    course.Child(1)->SetActive(true);
    course.Child(2)->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    course.hooks->calls.clear();
    const net::NetworkView& view = *copy.view;
    // The payload holds the state first and then the view id of the character it concerns. The
    // handler is called directly with no frame in between, so the checks see its immediate effect:
    // statePers takes the value 1 as sent, while 2, 3 and 4 leave it at −1.
    auto payload = [&](uint32_t id) {
      return net::Value(
          net::ValueArray{net::Value(int32_t{r.state}), net::Value(static_cast<int32_t>(id))});
    };
    copy.OnEvent(EventCodes::kPlayerState, payload(view.viewId() + 1), view.ownerNumber());
    EXPECT_EQ(copy.statePers, 7) << "another character's event is ignored";
    copy.OnEvent(EventCodes::kPlayerState, payload(view.viewId()), view.ownerNumber());
    EXPECT_EQ(copy.statePers, r.statePers);
    EXPECT_EQ(course.hooks->calls, r.calls);
    EXPECT_EQ(course.Child(0)->activeSelf(), r.blastShown);
    EXPECT_EQ(course.Child(1)->activeSelf(), r.revivalShown);
    EXPECT_NEAR(course.BodyScale(), r.bodyScale, 1e-4f);
  }
}

}  // namespace
}  // namespace romp::game
