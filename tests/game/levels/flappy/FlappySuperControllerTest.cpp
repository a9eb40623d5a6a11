/*
 * Checks the flight by running an offline app one 0.02 s frame at a time and comparing speeds,
 * positions, sounds and animator values with worked figures. Flyer builds the local player's
 * character and runs one frame in its constructor, so the start flap has already been asked for
 * when a test body begins. RemoteFlyer wraps a Flyer and adds a copy owned by another player,
 * which the tests move by hand in place of a stream. Within a frame the physics step comes before
 * the control code, so the push of a flap shows in the velocity one frame after its press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {
namespace {

constexpr double kStep = 0.02;  // one frame = one physics step
constexpr float kG = 12.81f;
// Comes to 9 units per second, which a flap adds to whatever vertical speed is left after the
// halving.
constexpr float kFlapSpeed = 4500 * 0.02f / 10;  // the force over one step on the mass 10

// The local player's flyer from the real party character template, alone in an offline room
// of the "Fly" level with nothing under it, playing (player state 1) from the first frame.
struct Flyer : test_levels::CharacterParts<> {
  // Owns the scene objects that the pointers below refer to, so those pointers are good for as
  // long as this fixture lives.
  App app{test::QuietApp("flyer")};
  FlappySuperController* flyer = nullptr;
  PlayerController_1* shell = nullptr;

  // If the character lacks its parts, this returns before any frame has run and leaves flyer null,
  // which a test can check for.
  explicit Flyer(int level = 1) {
    auto& session = test_levels::OpenOfflineRoom(app, "OfflineFly", kStep);
    if (!TakeParts(test_levels::SpawnBareCharacter(app, session, level, {0, 1.58f, 3}))) return;
    flyer = pers->GetComponent<FlappySuperController>();
    shell = pers->GetComponent<PlayerController_1>();
    // Has to be set before the first Frame, because the start flap is expected in that very frame.
    states->statePers = PlayerStates_1::kPlaying;
    Frame();
  }

  void Frame() { app.Frame(kStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs one frame with the key down. The release is fed afterwards and is seen by the next frame,
  // so a caller counts this as one frame, just like Frame.
  void Space() {
    app.input().FeedKey(KeyCode::Space, true);
    Frame();
    app.input().FeedKey(KeyCode::Space, false);
  }
  // Flaps are counted by their sound. The start flap is included, so tests about taps compare with
  // a count taken earlier.
  int Flaps() { return test_levels::ClipPlays(app, "jump"); }
  float Z() const { return pers->transform().position().z; }
  float Y() const { return pers->transform().position().y; }
};

// The flap's rule for the speed it finds: a fall loses half, while a rise or rest is kept. -4
// gives -2, and 3 stays 3.
float Halved(float v) { return v < 0 ? v * 0.5f : v; }

TEST(FlappySuperController, SetsTheLevelGravityAndStartsItsFirstFlightWithAFlap) {
  Flyer f;
  ASSERT_NE(f.flyer, nullptr) << "the party character carries the flyer";
  EXPECT_EQ(f.shell->flappySuperController.Get(), f.flyer);
  EXPECT_FLOAT_EQ(PhysicsWorld::Of(f.app).gravity().y, -kG);
  EXPECT_EQ(f.flyer->startPos, (Vector3{0, 1.58f, 3}));
  EXPECT_EQ(f.Flaps(), 1) << "the first control frame flaps";
  // The request for the start flap is used up by that flap, so it does not repeat in later frames.
  EXPECT_FALSE(f.flyer->ifImpuls);
  // In numbers: one step of gravity is 12.81 * 0.02 = 0.256, so the result is -0.128 + 9 - 0.256,
  // about 8.62.
  f.Frame();
  // The first frame's step began the fall, the flap halved it and pushed at the next step.
  EXPECT_NEAR(f.body->velocity().y, -kG * 0.02f * 0.5f + kFlapSpeed - kG * 0.02f, 0.01f);
}

TEST(FlappySuperController, AFlapHalvesAFallBeforeItsPushAndKeepsARise) {
  struct Case {
    float before;  // vertical speed set just before the frame of the press
  };
  // Worked for -12: the step makes it -12.256, the flap halves that to -6.128, and the push and
  // the next step's gravity give about 2.62. For 3 nothing is halved, and the result is about
  // 11.49.
  for (const Case c : {Case{-12}, Case{-4}, Case{0}, Case{3}}) {
    SCOPED_TRACE(c.before);
    Flyer f;
    // Gets the start flap's push out of the way, so that it cannot add to the speed set below.
    f.Frames(40);
    f.body->SetVelocity({0, c.before, 0});
    f.Space();  // this frame's step runs first, then the control frame flaps
    // Gravity acts before the press is handled, so even the case of 0 is already falling at -0.256
    // and gets halved.
    const float atPress = c.before - kG * 0.02f;
    f.Frame();  // the push acts at the next step
    EXPECT_NEAR(f.body->velocity().y, Halved(atPress) + kFlapSpeed - kG * 0.02f, 0.02f);
  }
}

TEST(FlappySuperController, OnlyAPrimaryPressFlaps) {
  struct Case {
    const char* what;
    void (*press)(Input&, bool);
    bool flaps;
  };
  const Case cases[] = {
      {"left click", [](Input& in, bool on) { in.FeedMouseButton(0, on); }, true},
      {"Space", [](Input& in, bool on) { in.FeedKey(KeyCode::Space, on); }, true},
      {"finger",
       [](Input& in, bool on) {
         if (on)
           in.FeedTouchDown(3, {200, 200});
         else
           in.FeedTouchUp(3, {200, 200});
       },
       true},
      {"right click", [](Input& in, bool on) { in.FeedMouseButton(1, on); }, false},
      {"key A", [](Input& in, bool on) { in.FeedKey(KeyCode::A, on); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flyer f;
    f.Frames(5);
    // Taken after the start flap, so the difference below holds the flaps of this press alone.
    const int before = f.Flaps();
    c.press(f.app.input(), true);
    f.Frame();
    c.press(f.app.input(), false);
    f.Frames(3);  // held or let go, one press is one flap
    EXPECT_EQ(f.Flaps() - before, c.flaps ? 1 : 0);
  }
}

TEST(FlappySuperController, TheForwardPaceIsTheSameWhateverThePlayerTaps) {
  struct Case {
    int tapEvery;  // frames between taps; 0: no taps
  };
  for (const Case c : {Case{0}, Case{1}, Case{2}, Case{9}}) {
    SCOPED_TRACE(c.tapEvery);
    Flyer f;
    // The constructor's frame has already moved the flyer, so the distance is measured from here
    // and not from the spawn point.
    const float z0 = f.Z();
    for (int i = 0; i < 50; ++i) {
      // Both branches run exactly one frame, so the loop lasts 50 * 0.02 = 1 s whatever the
      // tapping rate.
      if (c.tapEvery && i % c.tapEvery == 0)
        f.Space();
      else
        f.Frame();
    }
    EXPECT_NEAR(f.Z() - z0, 6.0f, 0.01f) << "6 units in a second";
    EXPECT_FLOAT_EQ(f.pers->transform().position().x, 0);
  }
}

TEST(FlappySuperController, QuickTapsClimbFasterThanSlowOnes) {
  auto climb = [](int tapEvery) {
    Flyer f;
    f.Frames(30);  // the start flap is spent: falling
    const float y0 = f.Y();
    // 90 frames are 1.8 s. Tapping every 5th frame makes 18 flaps in that time, every 15th makes
    // 6, and both begin with a tap at i = 0.
    for (int i = 0; i < 90; ++i) {
      if (i % tapEvery == 0)
        f.Space();
      else
        f.Frame();
    }
    return f.Y() - y0;
  };
  const float quick = climb(5), slow = climb(15);
  EXPECT_GT(quick, slow + 3) << "quick " << quick << ", slow " << slow;
  EXPECT_GT(quick, 0);
}

TEST(FlappySuperController, RevivalPutsTheFlyerBackAtRestAndFlapsItOffAgain) {
  Flyer f;
  f.Frames(60);
  // At 6 units a second, 60 frames carry it about 7.2 units, so the reset below has a real
  // distance to undo.
  ASSERT_GT(f.Z(), f.flyer->startPos.z + 5);
  // A clear fall, so that the zero velocity checked after the reset cannot come about by chance.
  f.body->SetVelocity({0, -9, 0});
  const int flaps = f.Flaps();
  f.shell->ResetPosition();  // what the player states call on a revival
  EXPECT_EQ(f.pers->transform().position(), f.flyer->startPos);
  EXPECT_EQ(f.body->velocity(), Vector3::Zero());
  EXPECT_TRUE(f.flyer->ifImpuls);
  EXPECT_FLOAT_EQ(f.flyer->oldPosY, f.flyer->startPos.y);
  f.Frame();
  EXPECT_EQ(f.Flaps(), flaps + 1);
  f.Frame();
  // From rest the flap gives about 8.62, as at the start. Had the fall of -9 survived the reset,
  // the result would be near 4.1 and miss the bound of 8.
  EXPECT_GT(f.body->velocity().y, kFlapSpeed - 1) << "the start flap from rest";
}

TEST(FlappySuperController, ATapPicksANewFlapPoseTheStartFlapKeepsIt) {
  Flyer f;
  f.Frames(3);
  EXPECT_TRUE(f.anim->IsTriggerSet(FlappySuperController::kFlapTrigger)) << "the start flap";
  EXPECT_FLOAT_EQ(f.anim->GetFloat(FlappySuperController::kFlapPose), 0);
  // Cleared by hand, so that the trigger seen after the first tap was set by that tap and not by
  // the start flap.
  f.anim->ResetTrigger(FlappySuperController::kFlapTrigger);
  // A drawn pose may be 0 by chance, so it is enough that one of the five taps gives a pose above
  // 0.
  bool posed = false;
  for (int i = 0; i < 5; ++i) {
    f.Space();
    const float pose = f.anim->GetFloat(FlappySuperController::kFlapPose);
    EXPECT_GE(pose, 0);
    EXPECT_LE(pose, 0.999f);
    posed = posed || pose > 0;
    EXPECT_TRUE(f.anim->IsTriggerSet(FlappySuperController::kFlapTrigger));
    f.Frames(10);
  }
  EXPECT_TRUE(posed);
}

TEST(FlappySuperController, InASceneOfAnotherLevelTheFlyerSwitchesItselfOff) {
  Flyer f(0);  // a scene of no level: no controller flies there
  ASSERT_NE(f.flyer, nullptr);
  EXPECT_FALSE(f.flyer->enabled());
  EXPECT_NE(PhysicsWorld::Of(f.app).gravity().y, -kG);
  const float z = f.Z();
  // The character was also built through Flyer, in the playing state, so the level alone accounts
  // for it staying where it is.
  f.Frames(20);
  EXPECT_FLOAT_EQ(f.Z(), z) << "it does not fly there";
}

// Another player's flyer as this client has it: placed by its owner's stream.
struct RemoteFlyer {
  // Declared first because the constructor takes the app, its templates and its session from it.
  Flyer local;
  GameObject* copy = nullptr;
  Animator* anim = nullptr;
  int shown = 0;  // flaps the copy has shown

  RemoteFlyer() {
    auto& session = *net::NetworkSession::Of(local.app);
    {
      // Bound to another owner before its set-up runs, as the session does for a copy.
      SceneManager::BuildScope scope(local.app.scenes());
      // The copy starts at height 1. The first height given to At is therefore a fall if it is
      // below 1 and a rise if it is above.
      copy = local.app.templates().Instantiate(kLevelCharacterTemplate, {0, 1, 3});
      copy->GetComponent<net::NetworkView>()->Bind(session, 900, 2, kLevelCharacterTemplate, {});
    }
    anim = copy->GetComponent<Animator>();
    local.Frame();
  }
  // Plays one update of the stream: a new height and a small move forward, then a frame in which
  // the copy can react. The trigger is read and cleared each time, so one flap is not counted
  // again on the next call.
  void At(float y) {
    copy->transform().SetPosition({0, y, copy->transform().position().z + 0.1f});
    local.Frame();
    if (anim->IsTriggerSet(FlappySuperController::kFlapTrigger)) ++shown;
    anim->ResetTrigger(FlappySuperController::kFlapTrigger);
  }
};

TEST(FlappySuperController, AnotherPlayersCopyFollowsItsStreamMeetsNothingAndIsQuieter) {
  RemoteFlyer r;
  EXPECT_TRUE(r.copy->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(r.copy->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FLOAT_EQ(r.copy->GetComponent<AudioSource>()->volume(), 0.4f);
  EXPECT_FLOAT_EQ(PhysicsWorld::Of(r.local.app).gravity().y, -kG) << "the own flyer's gravity";
  const float y = r.copy->transform().position().y;
  r.local.Frames(10);
  EXPECT_FLOAT_EQ(r.copy->transform().position().y, y) << "it does not fall by itself";
  // The copy keeps the height it last saw in oldPosY, which is what its next rise or fall is
  // measured from.
  EXPECT_FLOAT_EQ(r.copy->GetComponent<FlappySuperController>()->oldPosY, y);
}

TEST(FlappySuperController, AnotherPlayersCopyShowsAFlapEachTimeItRisesAfterFalling) {
  struct Case {
    const char* what;
    std::vector<float> heights;  // where the stream puts the copy, frame by frame
    int flaps;
  };
  // A fall arms the flap and the next rise spends it. In the first case 0.9 and 0.8 arm it, 1.0
  // shows the flap, and 1.2 and 1.4 show nothing more. In the two hops, the fall to 0.9 arms it
  // again for the rise to 1.2.
  const Case cases[] = {
      {"falls, then rises", {0.9f, 0.8f, 1.0f, 1.2f, 1.4f}, 1},
      {"rises without a fall first", {1.1f, 1.2f, 1.3f}, 0},
      {"two hops", {0.9f, 0.8f, 1.0f, 1.1f, 1.0f, 0.9f, 1.2f}, 2},
      {"a rise of a thousandth or less is no flap", {0.9f, 0.9005f, 0.9f}, 0},
      {"resting does not arm it", {1, 1, 1, 1.2f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteFlyer r;
    for (float y : c.heights) r.At(y);
    EXPECT_EQ(r.shown, c.flaps);
    const float pose = r.anim->GetFloat(FlappySuperController::kFlapPose);
    EXPECT_GE(pose, 0);
    EXPECT_LE(pose, 0.999f);
  }
}

}  // namespace
}  // namespace romp::game
