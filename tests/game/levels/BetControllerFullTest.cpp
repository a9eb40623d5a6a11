/*
 * Drives the course runner and its two on-screen buttons through a simulated scene, one 0.02 s
 * frame at a time, and checks the state that remains. A test builds a course, usually lets it
 * settle, then feeds touches, sets fields or moves trigger objects onto the runner, and steps
 * frames before reading results. The order matters: input and contacts show up only after a frame
 * has run, and a lifted finger still counts during the frame of its release. Many frame counts and
 * expected values are therefore worked out from the step length and from the state left by the
 * preceding lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ProfileStore.h"
#include "game/levels/BetControllerTestSupport.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/match/GuideClickToSave.h"

namespace romp::game {
namespace {

using test_run::kFriction;
using test_run::kRunVelocity;

// The course with the pieces its runner finds in the scene: the camera anchor, the buttons'
// camera and the two 3D buttons in front of it.
struct Course : test_run::RunCourse<BetControllerFull> {
  Camera* camera = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;

  Course() {
    // The base course is already built here, so its app and buttons can be used. The buttons'
    // centres lie 1.5 units in front of this camera in z, well inside the 3-unit touch ray.
    GameObject* eye = app.CreateObject("ButtonsCamera");
    eye->transform().SetPosition({0, 20, -50});
    camera = eye->AddComponent<Camera>();
    buttons->cam = camera;
    left = Box("ButtonL", {-0.6f, 20, -48.5f}, {0.5f, 0.5f, 0.2f});
    right = Box("ButtonR", {0.6f, 20, -48.5f}, {0.5f, 0.5f, 0.2f});
  }
  // Projects the button's centre through the buttons' camera, so a touch fed at this point casts
  // its ray back onto the same button.
  Vector2 ScreenOf(GameObject* button) const {
    const Vector3 p = camera->WorldToScreenPoint(button->transform().position());
    return {p.x, p.y};
  }
  void Touch(int finger, GameObject* button) {
    app.input().FeedTouchDown(finger, ScreenOf(button));
  }
  void Lift(int finger, GameObject* button) { app.input().FeedTouchUp(finger, ScreenOf(button)); }
  CameraControl_Full1* Camera1() { return pers->GetComponent<CameraControl_Full1>(); }
};

// Each frame closes a fifth of the gap to the target: 0 becomes 0.2, then 0.2 + 0.8 × 0.2 = 0.36.
// After 32 frames the gap is 0.8^32, under 0.001, so the value counts as 1.
TEST(ButtonsFullClicker, OneButtonEasesTheDirectionBothOrNeitherStopAtOnce) {
  Course course;
  ButtonsFullClicker& b = *course.buttons;
  course.Settle();
  course.Touch(1, course.right);
  course.Frame();
  EXPECT_TRUE(b.R);
  EXPECT_FALSE(b.L);
  EXPECT_EQ(b.vector0, 1);
  EXPECT_NEAR(b.vector1, 0.2f, 1e-5f) << "one step of the easing (10 × 0.02)";
  course.Frame();
  EXPECT_NEAR(b.vector1, 0.36f, 1e-5f);
  course.Frames(30);
  EXPECT_NEAR(b.vector1, 1, 0.01f);

  course.Touch(2, course.left);
  course.Frame();
  EXPECT_TRUE(b.L && b.R);
  EXPECT_EQ(b.vector0, 0);
  EXPECT_EQ(b.vector1, 0) << "both held: no easing toward zero";

  course.Lift(1, course.right);
  course.Frame();  // a finger lifting this frame still touches its button
  EXPECT_EQ(b.vector1, 0);
  // Only now is the left button alone, and the easing starts again from the 0 that holding both
  // left behind, so its first step gives -0.2.
  course.Frame();
  EXPECT_EQ(b.vector0, -1);
  EXPECT_NEAR(b.vector1, -0.2f, 1e-5f);
  course.Lift(2, course.left);
  // The first frame still sees the lifted finger; the second is the one with neither button held.
  course.Frames(2);
  EXPECT_EQ(b.vector1, 0) << "neither held";

  // A touch away from the buttons hits nothing within the ray's 3 units.
  course.app.input().FeedTouchDown(3, {5, 5});
  course.Frame();
  EXPECT_FALSE(b.L || b.R);

  EXPECT_FALSE(b.jump1);
  EXPECT_TRUE(b.CallOperation("ButtonJump"));
  EXPECT_TRUE(b.jump1);
}

TEST(BetControllerFull, BothButtonsStopTheRunnerAtOnceAndRunningBackEasesIn) {
  Course course;
  ASSERT_NE(course.runner, nullptr);
  course.Settle();
  course.Touch(1, course.right);
  course.Frames(30);
  ASSERT_NEAR(course.body->velocity().z, kRunVelocity, kFriction);
  EXPECT_NEAR(course.runner->rotPersFloat, BetControllerFull::kYawForward, 1);

  course.Touch(2, course.left);
  course.Frames(2);
  EXPECT_NEAR(course.body->velocity().z, 0, kFriction) << "both held: stopped at once";
  EXPECT_TRUE(course.anim->GetBool("idle"));

  course.Lift(1, course.right);
  // The first of these frames still counts both buttons, so the direction has eased only to about
  // -0.36 by the end, short of half speed.
  course.Frames(3);
  const float firstSteps = course.body->velocity().z;
  EXPECT_LT(firstSteps, 0) << "running back";
  EXPECT_GT(firstSteps, -kRunVelocity / 2) << "eased in, not at full speed at once";
  course.Frames(40);
  EXPECT_NEAR(course.body->velocity().z, -kRunVelocity, kFriction);
  EXPECT_NEAR(course.runner->rotPersFloat, BetControllerFull::kYawBack, 1);
  ASSERT_NE(course.runner->persRot.Get(), nullptr);
  EXPECT_NEAR(course.runner->persRot->transform().localEulerAngles().y, 90, 1);
}

TEST(BetControllerFull, TheJumpButtonJumpsOnceAndKeepsHalfARisingSpeed) {
  Course course;
  course.runner->PCcontrol = false;
  course.Settle();
  course.buttons->ButtonJump();
  course.Frame();
  EXPECT_FALSE(course.buttons->jump1) << "consumed";
  EXPECT_EQ(course.runner->jumps, 1);
  course.Frames(3);
  const float rising = course.body->velocity().y;
  ASSERT_GT(rising, 0);
  course.buttons->ButtonJump();
  course.Frame();  // this frame's step (gravity 30 × 0.02) comes before the jump
  EXPECT_EQ(course.runner->jumps, 0);
  // With a rising speed of 8, gravity leaves 7.4 and half of that, 3.7, is kept. The jump's own
  // 10.4 appears one step later, less another 0.6 of gravity, giving 13.5.
  const float kept = (rising - 0.6f) / 2;
  EXPECT_NEAR(course.body->velocity().y, kept, 0.01f) << "half the rising speed is kept";
  course.Frame();
  EXPECT_NEAR(course.body->velocity().y, kept + 10.4f - 0.6f, 0.05f) << "plus the jump";
  // With no jumps left the press must still clear the flag, or it would remain set as a pending
  // jump.
  course.buttons->ButtonJump();
  course.Frame();
  EXPECT_EQ(course.runner->jumps, 0);
  EXPECT_FALSE(course.buttons->jump1) << "a press with no jumps left is used up too";
}

TEST(BetControllerFull, ReenteringTheSameCheckpointPlaysTheSaveSoundOnce) {
  Course course;
  GameObject* anchor = course.app.CreateObject("pos_cam");
  anchor->transform().SetPosition({3, 2, -5});
  course.Settle();
  // The flags share one parent, and the runner's oldP is expected to match a flag's index under
  // it. Their heights differ (0.4, 0.5, 0.6), so the saved height also tells which flag was
  // touched.
  GameObject* saves = course.app.CreateObject("Saves");
  std::vector<GameObject*> flags;
  for (int i = 0; i < 3; ++i) {
    GameObject* flag = course.app.CreateObject("Flag" + std::to_string(i), saves);
    flag->transform().SetPosition(
        {0, 0.4f + 0.1f * static_cast<float>(i), 60.0f + static_cast<float>(i)});
    flag->SetTag("Save");
    flag->AddComponent<BoxCollider>()->SetIsTrigger(true);
    course.app.CreateObject("Banner", flag)->AddComponent<Animator>();
    flags.push_back(flag);
  }
  const int before = course.Plays("bonus");
  // Brings the flag to the runner instead of running there. The second pair of frames, with the
  // flag back in its place, ends the contact so that the next visit counts as a new entry.
  auto visit = [&](GameObject* flag) {
    const Vector3 at = flag->transform().position();
    flag->transform().SetPosition({0.3f, at.y, course.pers->transform().position().z});
    course.Frames(2);
    flag->transform().SetPosition(at);
    course.Frames(2);
  };
  visit(flags[1]);
  EXPECT_EQ(course.Plays("bonus"), before + 1);
  EXPECT_EQ(course.runner->oldP, 1);
  // The flag touched the runner at x 0.3, yet the start point stays on the centre line; only the
  // height comes from the flag.
  EXPECT_EQ(course.runner->startPos.x, 0);
  EXPECT_FLOAT_EQ(course.runner->startPos.y, 0.5f);
  EXPECT_NEAR(course.runner->startPos.z, course.pers->transform().position().z, 1e-3f);
  EXPECT_TRUE(flags[1]->GetChild(0)->GetComponent<Animator>()->GetBool("AnimGo"));
  ASSERT_NE(course.Camera1(), nullptr);
  EXPECT_NEAR(course.Camera1()->betheightcam, 0.5f + 1.5f, 1e-4f) << "the camera over flag 1";

  visit(flags[1]);
  EXPECT_EQ(course.Plays("bonus"), before + 1) << "the same checkpoint again: no sound";
  visit(flags[2]);
  EXPECT_EQ(course.Plays("bonus"), before + 2);
  EXPECT_EQ(course.runner->oldP, 2);
}

TEST(BetControllerFull, RespawnPointsFinishAndTheGuideTrigger) {
  Course course;
  course.Settle();
  const float z = course.pers->transform().position().z;
  // Places the trigger around the runner at its current z, then gives the contact two frames to be
  // handled.
  auto trigger = [&](const char* tag, float y) {
    GameObject* o = course.Box(std::string("T-") + tag, {0, y, z}, {2, 2, 2}, tag, true);
    course.app.CreateObject("Banner", o)->AddComponent<Animator>();
    course.Frames(2);
    return o;
  };

  GameObject* respawn = trigger("Respawn", 0.5f);
  // Unlike a save flag, this trigger at 0.5 puts the start point one unit higher, at 1.5, and the
  // camera three units higher, at 3.5.
  EXPECT_EQ(course.runner->startPos, (Vector3{0, 1.5f, z}));
  EXPECT_NEAR(course.Camera1()->betheightcam, 3.5f, 1e-5f);
  EXPECT_TRUE(respawn->GetChild(0)->GetComponent<Animator>()->GetBool("AnimGo"));
  EXPECT_EQ(course.Plays("bonus"), 1);
  respawn->SetActive(false);

  GameObject* panel = course.app.CreateObject("GuidePanel");
  panel->SetActive(false);
  auto* guide = course.app.CreateObject("Guide")->AddComponent<GuideClickToSave>();
  guide->guideSavePanel = panel;
  course.runner->guideClick = guide;
  GameObject* guideTrigger = trigger("Guide1", 0.5f);
  EXPECT_FALSE(guideTrigger->activeSelf());
  EXPECT_TRUE(panel->activeSelf());

  // Finish comes last because it disables the runner and makes its body kinematic, which would
  // spoil checks made after it.
  trigger("Finish", 0.5f);
  EXPECT_EQ(course.states->statePers, -1);
  EXPECT_TRUE(course.runner->stop);
  EXPECT_TRUE(course.body->isKinematic());
  EXPECT_FALSE(course.runner->enabled());
  EXPECT_FALSE(course.states->enabled());
  EXPECT_FALSE(course.pers->GetComponent<PlayerController_Full1>()->enabled());
  EXPECT_EQ(course.Plays("win"), 1);
}

TEST(BetControllerFull, WaterSlowsOnlyWhileItKeepsTouching) {
  Course course;
  course.Settle();
  // A water contact that ends without an exit (the trigger vanished with its level piece).
  course.runner->speed = 5;
  course.runner->timerWaterSpeed = 0.3f;
  course.Frames(14);  // 0.28 s
  EXPECT_FLOAT_EQ(course.runner->speed, 5);
  // Now 17 frames, or 0.34 s, have passed: the 0.3 s timer has run out and full speed returns
  // without an exit event.
  course.Frames(3);
  EXPECT_FLOAT_EQ(course.runner->speed, 10);
}

TEST(BetControllerFull, RescansHeavyObjectsEveryThreeTenthsWithinNinetyBehindAndHundredTenAhead) {
  struct Case {
    float z;
    bool on;
  };
  // The runner stands at z 0, so the pairs -91/-89 and 109/111 straddle the two limits of the
  // window.
  const Case cases[] = {{-91, false}, {-89, true}, {0, true}, {109, true}, {111, false}};
  Course course;
  std::vector<GameObject*> objects;
  for (const Case& c : cases) {
    GameObject* o = course.app.CreateObject("Heavy" + std::to_string(c.z));
    o->SetTag("DistanceDisable");
    o->transform().SetPosition({0, 5, c.z});
    objects.push_back(o);
  }
  course.Frame();  // set-up collects the tagged objects and switches them
  ASSERT_EQ(course.runner->traps.size(), objects.size());
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(objects[i]->activeSelf(), cases[i].on) << "z " << cases[i].z;

  // A runner far ahead: the next scan within 0.3 s switches the nearest ones off.
  objects[2]->SetActive(true);
  course.pers->transform().SetPosition({0, 0, 300});
  // The start point moves along, so a return to it would also leave the runner far from the
  // objects.
  course.runner->startPos = {0, 0, 300};
  // 16 frames are 0.32 s, just longer than the scan interval, so at least one scan falls within
  // them. Around z 300 the window begins at 210, beyond the farthest object at 111.
  course.Frames(16);
  for (GameObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();

  // The scan stops at the first object that no longer exists.
  course.pers->transform().SetPosition({0, 0, 0});
  // The object at -89 precedes the destroyed one in the list and is switched on again; the one at
  // 109 follows it and stays off, although it is within range.
  course.app.Destroy(objects[2]);
  course.Frames(16);
  EXPECT_TRUE(objects[1]->activeSelf());
  EXPECT_FALSE(objects[3]->activeSelf()) << "after the destroyed object: not reached";
}

}  // namespace
}  // namespace romp::game
