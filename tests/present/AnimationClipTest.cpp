#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PresentTestSupport.h"
#include "physics/PhysicsTestSupport.h"
#include "present/anim/AnimationClip.h"
#include "present/anim/Animator.h"

namespace romp::test {
namespace {

constexpr float kFrame = 0.02f;

// A two-second clip on a child "Arm": x then y, and a quarter turn about up over the whole clip.
std::shared_ptr<AnimationClip> ArmClip(WrapMode wrap) {
  auto clip = std::make_shared<AnimationClip>("Arm", wrap);
  clip->AddPosition("Arm", 2, {2, 4, 0})  // keys out of order on purpose
      .AddPosition("Arm", 0, {0, 0, 0})
      .AddPosition("Arm", 1, {2, 0, 0})
      .AddRotation("Arm", 0, Quaternion::Identity())
      .AddRotation("Arm", 2, Quaternion::AngleAxis(90, Vector3::Up()));
  return clip;
}

void ExpectNear(const Vector3& got, const Vector3& want, const std::string& label) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << label;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << label;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << label;
}

TEST(AnimationClipTest, SamplesKeysLinearlyAndRotationsBySlerp) {
  auto clip = ArmClip(WrapMode::Once);
  ASSERT_FLOAT_EQ(clip->length(), 2);
  const AnimationTrack* track = clip->FindTrack("Arm");
  ASSERT_NE(track, nullptr);
  struct Case {
    float time;
    Vector3 position;
    float degrees;  // about up
  };
  // 22.5° at a quarter of the turn: a normalised lerp would give about 21.6°.
  const Case cases[] = {{-1, {0, 0, 0}, 0}, {0, {0, 0, 0}, 0},        {0.5f, {1, 0, 0}, 22.5f},
                        {1, {2, 0, 0}, 45}, {1.5f, {2, 2, 0}, 67.5f}, {2, {2, 4, 0}, 90},
                        {3, {2, 4, 0}, 90}};
  for (const Case& c : cases) {
    std::string label = "t = " + std::to_string(c.time);
    TrackPose pose = AnimationClip::Sample(*track, c.time);
    ASSERT_TRUE(pose.hasPosition && pose.hasRotation) << label;
    EXPECT_FALSE(pose.hasScale || pose.hasActive) << label;
    ExpectNear(pose.position, c.position, label);
    EXPECT_NEAR(Quaternion::Angle(pose.rotation, Quaternion::AngleAxis(c.degrees, Vector3::Up())),
                0, 0.05f)
        << label;
  }
}

TEST(AnimationClipTest, WrapModesMapNormalizedTimeToClipTime) {
  struct Case {
    WrapMode wrap;
    float normalized;
    float clipTime;  // of the two-second clip
  };
  const Case cases[] = {
      {WrapMode::Once, 0.25f, 0.5f},
      {WrapMode::Once, 1.5f, 2},
      {WrapMode::Once, 7, 2},
      {WrapMode::Loop, 0.25f, 0.5f},
      {WrapMode::Loop, 1.25f, 0.5f},
      {WrapMode::Loop, 2.75f, 1.5f},
      {WrapMode::PingPong, 0.25f, 0.5f},
      {WrapMode::PingPong, 1, 2},
      {WrapMode::PingPong, 1.25f, 1.5f},
      {WrapMode::PingPong, 2, 0},
      {WrapMode::PingPong, 2.25f, 0.5f},
      {WrapMode::PingPong, 3.5f, 1},
  };
  for (const Case& c : cases) {
    auto clip = ArmClip(c.wrap);
    EXPECT_NEAR(clip->ClipTime(c.normalized), c.clipTime, 1e-5f)
        << "wrap " << static_cast<int>(c.wrap) << " at " << c.normalized;
  }
}

// An object "Press" with a child "Arm", an animator playing the given clip and a receiver of
// its events.
struct ClipRig {
  App app{QuietApp()};
  GameObject* press = app.CreateObject("Press");
  GameObject* arm = app.CreateObject("Arm", press);
  Sink* sink = press->AddComponent<Sink>();
  Animator* animator = press->AddComponent<Animator>();

  explicit ClipRig(std::shared_ptr<AnimationClip> clip, float speed = 1) {
    AnimatorState state;
    state.name = "Move";
    state.clip = std::move(clip);
    state.speed = speed;
    animator->AddState(state);
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) app.Frame(kFrame);
  }
};

TEST(AnimationClipTest, AnimatorPosesTheTreeByWrapModeAndSpeed) {
  struct Case {
    WrapMode wrap;
    float speed;
    float seconds;
    Vector3 position;
  };
  const Case cases[] = {
      {WrapMode::Once, 1, 1, {2, 0, 0}},        {WrapMode::Once, 1, 5, {2, 4, 0}},
      {WrapMode::Once, 2, 1, {2, 4, 0}},        {WrapMode::Loop, 1, 2.5f, {1, 0, 0}},
      {WrapMode::Loop, 0.5f, 5, {1, 0, 0}},     {WrapMode::PingPong, 1, 2.5f, {2, 2, 0}},
      {WrapMode::PingPong, 1, 4.5f, {1, 0, 0}}, {WrapMode::PingPong, 2, 2.5f, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    ClipRig rig(ArmClip(c.wrap), c.speed);
    rig.Seconds(c.seconds);
    std::string label = "wrap " + std::to_string(static_cast<int>(c.wrap)) + " speed " +
                        std::to_string(c.speed) + " after " + std::to_string(c.seconds) + " s";
    ExpectNear(rig.arm->transform().localPosition(), c.position, label);
    // The clip animates the child only.
    ExpectNear(rig.press->transform().localPosition(), Vector3::Zero(), label);
  }
}

TEST(AnimationClipTest, EventsFireOncePerPassAlsoWhenAFrameSkipsThem) {
  struct Case {
    WrapMode wrap;
    float step;  // seconds per animator step, some longer than the gap between events
    int steps;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {WrapMode::Once, 0.02f, 200, {"HitInt 1", "HitInt 2"}},
      {WrapMode::Once, 5, 2, {"HitInt 1", "HitInt 2"}},  // one frame past both
      {WrapMode::Loop, 0.5f, 5, {"HitInt 1", "HitInt 2", "HitInt 1", "HitInt 2", "HitInt 1"}},
      {WrapMode::Loop, 2.6f, 1, {"HitInt 1", "HitInt 2", "HitInt 1", "HitInt 2", "HitInt 1"}},
      // Backwards on the second pass: the later event comes first there.
      {WrapMode::PingPong, 0.5f, 4, {"HitInt 1", "HitInt 2", "HitInt 2", "HitInt 1"}},
  };
  for (const Case& c : cases) {
    auto clip = std::make_shared<AnimationClip>("Beat", c.wrap);
    clip->AddPosition("Arm", 0, {}).AddPosition("Arm", 1, {1, 0, 0});
    clip->AddEvent(0.75f, "HitInt", 2).AddEvent(0.25f, "HitInt", 1);
    ClipRig rig(clip);
    // Straight steps: a frame's own time is capped below the long steps.
    for (int i = 0; i < c.steps; ++i) rig.animator->Step(c.step);
    EXPECT_EQ(rig.sink->calls, c.calls)
        << "wrap " << static_cast<int>(c.wrap) << ", steps of " << c.step << " s";
  }
}

TEST(AnimationClipTest, StateTakesLengthAndLoopFromItsClipAndPosesOnEntering) {
  auto open = std::make_shared<AnimationClip>("Open", WrapMode::Once);
  open->AddEulerAngles("Lid", 0, {0, 0, 0})
      .AddEulerAngles("Lid", 2.5f, {-100, 0, 0})
      .AddActive("Coins", 0, false)
      .AddActive("Coins", 0.9f, true);
  auto shut = std::make_shared<AnimationClip>("Shut", WrapMode::Loop);
  shut->AddEulerAngles("Lid", 0, {0, 0, 0}).SetLength(0.5f);

  App app{QuietApp()};
  GameObject* chest = app.CreateObject("Chest");
  GameObject* lid = app.CreateObject("Lid", chest);
  GameObject* coins = app.CreateObject("Coins", chest);
  lid->transform().SetLocalEulerAngles({-40, 0, 0});
  auto* animator = chest->AddComponent<Animator>();
  AnimatorState shutState;
  shutState.name = "Shut";
  shutState.clip = shut;
  AnimatorState openState;
  openState.name = "Open";
  openState.length = 1;  // the clip's length wins
  openState.clip = open;
  animator->AddState(shutState);
  animator->AddState(openState);
  animator->AddTransition({"Shut", "Open", {{"open", ConditionMode::If, 0}}});

  app.Frame(kFrame);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Shut"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(Quaternion::Angle(lid->transform().localRotation(), Quaternion::Identity()), 0,
              1e-3f);

  animator->SetBool("open", true);
  app.Frame(kFrame);  // the transition, then the first key of the new state in the same frame
  info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Open"));
  EXPECT_FLOAT_EQ(info.length, 2.5f);
  EXPECT_FALSE(info.loop);
  EXPECT_FALSE(coins->activeSelf());

  for (int i = 0; i < 50; ++i) app.Frame(kFrame);  // 1 s into the clip
  info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(lid->transform().localRotation(), Quaternion::Euler(-40, 0, 0)), 0,
              0.05f);
  EXPECT_TRUE(coins->activeSelf());
}

TEST(AnimationClipTest, ClipNamingAMissingChildLogsOnceAndPosesTheRest) {
  auto clip = std::make_shared<AnimationClip>("Gate", WrapMode::Loop);
  clip->AddPosition("Arm", 0, {}).AddPosition("Arm", 1, {1, 0, 0});
  clip->AddPosition("Door/Handle", 0, {}).AddPosition("Door/Handle", 1, {0, 1, 0});
  ClipRig rig(clip);
  rig.Seconds(0.5f);
  EXPECT_NEAR(rig.arm->transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_TRUE(rig.app.log().ContainsError("names 1 object(s) not under it"));
}

// The collider of an animated child moves with it: the next fixed step after the animator
// moved it, rays and triggers see it at its new place.
TEST(AnimationClipTest, ColliderOnAnimatedChildMovesWithItAtTheNextFixedStep) {
  PhysicsScene s;
  GameObject* gate = s.app.CreateObject("Gate");
  GameObject* bar = s.Box("Bar", {0, 1, 0}, {1, 1, 1}, gate);
  GameObject* plate = s.Box("Plate", {0, 1, 10}, {1, 1, 1}, gate);
  plate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  s.Record(plate, "plate");
  s.Box("Post", {6, 1, 10}, {0.5f, 0.5f, 0.5f});  // static, where the plate goes
  auto clip = std::make_shared<AnimationClip>("Slide", WrapMode::Once);
  clip->AddPosition("Bar", 0, {0, 1, 0}).AddPosition("Bar", 0.2f, {6, 1, 0});
  clip->AddPosition("Plate", 0, {0, 1, 10}).AddPosition("Plate", 0.2f, {6, 1, 10});
  AnimatorState slide;
  slide.name = "Slide";
  slide.clip = clip;
  gate->AddComponent<Animator>()->AddState(slide);

  auto hitsAt = [&](float x) {
    RaycastHit hit;
    return s.world.Raycast({x, 5, 0}, Vector3::Down(), hit, 10) && hit.collider &&
           &hit.collider->gameObject() == bar;
  };
  s.Frames(1);  // the step saw the bar at 0; the animator then moved it to 0.6
  EXPECT_NEAR(bar->transform().position().x, 0.6f, 1e-4f);
  EXPECT_TRUE(hitsAt(0)) << "queries see the last step until the next one";
  EXPECT_FALSE(hitsAt(1));
  s.Frames(1);
  EXPECT_TRUE(hitsAt(1));
  EXPECT_FALSE(hitsAt(0));
  EXPECT_TRUE(s.Entries("plate.TriggerEnter").empty());
  s.Frames(10);  // the clip has ended with both at x = 6
  EXPECT_TRUE(hitsAt(6));
  EXPECT_EQ(s.Entries("plate.TriggerEnter"), (std::vector<std::string>{"plate.TriggerEnter:Post"}));
}

}  // namespace
}  // namespace romp::test
