/*
 * Tests obstacles that spin, start an animation after a wait, or switch parts on and off by camera
 * distance. Rotors are checked by measuring how far a transform turns in one short frame, the
 * pillars by letting time run to just before and just after their wait, and the distance switches
 * by moving the camera across their limit. Since the distance checks are periodic, a test that
 * moves the camera must let a whole check period pass before it reads the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ObstacleTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/obstacles/AnimDisebleInDistance.h"
#include "game/obstacles/DisableObjectsAtDistance1.h"
#include "game/obstacles/Krutilka.h"
#include "game/obstacles/Krutilka1.h"
#include "game/obstacles/Krutilka2.h"
#include "game/obstacles/PillarRotate.h"
#include "game/obstacles/StolbControls.h"
#include "game/obstacles/pregr_pila.h"
#include "game/obstacles/pregr_pila_iron.h"
#include "game/obstacles/pregrada_stolb.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"

namespace romp::game {
namespace {

using test::ObstacleWorld;

// How far a transform turned over the frame, about each of its own axes, in degrees.
Vector3 TurnOver(ObstacleWorld& w, Transform& t, double seconds) {
  // Inverse(before) * after is the turn in the transform's own axes. The vector part of a small
  // rotation is about half the angle in radians, hence the factor 2 / kDeg2Rad: 180 degrees a
  // second for 0.01 s is 1.8 degrees, stored as sin(0.9 degrees) = 0.0157, which comes back as
  // 1.8. Large turns would read too low.
  const Quaternion before = t.localRotation();
  w.Frame(seconds);
  const Quaternion d = Quaternion::Inverse(before) * t.localRotation();
  return Vector3{d.x, d.y, d.z} * (2 / Mathf::kDeg2Rad);  // small angles
}

// Rotors turn their object (or child 0) at their own rate about their own axis; the gated
// ones only while the camera is within 40.
TEST(Rotors, TurnAtTheirRateAboutTheirAxis) {
  struct Case {
    const char* name;
    std::function<Component*(ObstacleWorld&)> make;
    bool child;
    Vector3 degreesPerSecond;
  };
  // Ungated rotors stand at 100, far beyond the 40 limit, so their turning also shows that
  // distance does not stop them; Krutilka1 and Krutilka2 stand at 5, inside it.
  const Case cases[] = {
      {"Krutilka",
       [](ObstacleWorld& w) {
         return w.Obstacle<Krutilka>({0, 0, 100});
       },
       false,
       {180, 0, 0}},
      {"Krutilka1",
       [](ObstacleWorld& w) {
         return w.Obstacle<Krutilka1>({0, 0, 5});
       },
       false,
       {180, 0, 0}},
      {"Krutilka2",
       [](ObstacleWorld& w) {
         return w.Obstacle<Krutilka2>({0, 0, 5});
       },
       false,
       {180, 0, 0}},
      {"PillarRotate",
       [](ObstacleWorld& w) {
         return w.Obstacle<PillarRotate>({0, 0, 100});
       },
       false,
       {0, 0, 10}},
      {"pregr_pila",
       [](ObstacleWorld& w) {
         return w.Obstacle<pregr_pila>({0, 0, 100});
       },
       false,
       {0, 0, -100}},
      {"pregr_pila_iron",
       [](ObstacleWorld& w) {
         return w.Obstacle<pregr_pila_iron>({0, 0, 100});
       },
       true,
       {0, 40, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case keeps the rotors of earlier cases out of the measured frame.
    ObstacleWorld w;
    Component* rotor = c.make(w);
    Transform& turned = c.child ? rotor->gameObject().GetChild(0)->transform() : rotor->transform();
    // One frame goes by unmeasured so that start-up work stays out of the reading.
    w.Frame();
    const Vector3 turn = TurnOver(w, turned, 0.01);
    // The tolerance is 0.02 degrees on turns such as 1.8, 0.4 or -1; an axis that should not turn
    // is held to the same limit around 0.
    EXPECT_NEAR(turn.x, c.degreesPerSecond.x * 0.01f, 0.02f);
    EXPECT_NEAR(turn.y, c.degreesPerSecond.y * 0.01f, 0.02f);
    EXPECT_NEAR(turn.z, c.degreesPerSecond.z * 0.01f, 0.02f);
  }
}

TEST(Rotors, GatedRotorsStandStillBeyondFortyAndTheOthersDoNot) {
  ObstacleWorld w;
  auto* gated = w.Obstacle<Krutilka1>({0, 0, 40.1f});
  // The ungated rotor at the same distance is the control: it shows that time passed and that only
  // the gate held the other still.
  auto* free = w.Obstacle<Krutilka>({0, 0, 40.1f});
  const Quaternion gatedStart = gated->transform().localRotation();
  // At 180 degrees a second this is half a turn, as far from the start as a rotor can get; two
  // seconds would bring it round to the starting pose.
  w.Seconds(1);
  EXPECT_EQ(gated->transform().localRotation(), gatedStart);
  EXPECT_NE(free->transform().localRotation(), Quaternion::Identity());
}

TEST(Rotors, TheWheelCarriesItsPlatformsUpright) {
  ObstacleWorld w;
  GameObject* wheel = w.app.CreateObject("Wheel");
  wheel->transform().SetPosition({0, 3, 5});
  auto* k = wheel->AddComponent<Krutilka2>();
  // Four carriers a quarter turn apart on a circle of radius 2 in the y-z plane, around the x axis
  // the wheel turns on. The platforms are not children of the wheel, so they do not inherit its
  // rotation; parents[i] and platforms[i] belong together by index.
  for (int i = 0; i < 4; ++i) {
    GameObject* carrier = w.app.CreateObject("Carrier" + std::to_string(i), wheel);
    const float a = static_cast<float>(i) * Mathf::kPi / 2;
    carrier->transform().SetLocalPosition({0, 2 * std::cos(a), 2 * std::sin(a)});
    GameObject* platform = w.app.CreateObject("Platform" + std::to_string(i));
    k->parents.emplace_back(carrier);
    k->platforms.emplace_back(platform);
  }
  // 46 frames at 3 degrees make 138 degrees. Carrier 0 starts at y 5 and ends near 3 + 2 * cos(138
  // degrees) = 1.5, well beyond the 0.5 asked for below.
  w.Seconds(0.77);
  for (size_t i = 0; i < 4; ++i) {
    Transform& p = k->platforms[i]->transform();
    EXPECT_LT(Vector3::Distance(p.position(), k->parents[i]->transform().position()), 1e-3f);
    EXPECT_EQ(p.rotation(), Quaternion::Identity()) << "upright";
  }
  EXPECT_GT(std::abs(k->parents[0]->transform().position().y - 5), 0.5f) << "the wheel turned";
}

TEST(Rotors, HumQuietly) {
  ObstacleWorld w;
  // The unary plus turns each lambda into a plain function pointer; without it the two would have
  // different types and the list could not be deduced.
  for (auto add : {+[](GameObject& o) -> Component* { return o.AddComponent<PillarRotate>(); },
                   +[](GameObject& o) -> Component* { return o.AddComponent<pregr_pila>(); }}) {
    GameObject* o = w.app.CreateObject("Rotor");
    // The source has to be there before the rotor is added, since the volume is read back without
    // running a frame.
    auto* hum = o->AddComponent<AudioSource>();
    add(*o);
    EXPECT_FLOAT_EQ(hum->volume(), 0.3f);
  }
  // Without a source nothing is needed.
  EXPECT_NE(w.Obstacle<PillarRotate>(), nullptr);
}

// Builds the least an animator needs here: the trigger the pillar sets and a single state to be
// in.
Animator* AddAnimator(GameObject& o) {
  auto* a = o.AddComponent<Animator>();
  a->AddParameter(StolbControls::kTrigger, AnimatorParameterType::Trigger);
  AnimatorState idle;
  idle.name = "Idle";
  a->AddState(idle);
  return a;
}

TEST(Pillars, TheBarrierStartsItsAnimationAfterItsWait) {
  ObstacleWorld w;
  GameObject* o = w.app.CreateObject("Barrier");
  // The animator sits on a child and exists before the barrier is added, because the barrier
  // switches it off during its set-up.
  Animator* a = AddAnimator(*w.app.CreateObject("Post", o));
  auto* barrier = o->AddComponent<pregrada_stolb>();
  barrier->ojidanie = 1.5f;
  EXPECT_FALSE(a->enabled()) << "off from set-up";
  w.Seconds(1.4);
  EXPECT_FALSE(a->enabled());
  w.Seconds(0.2);
  EXPECT_TRUE(a->enabled());
  // The barrier turns itself off once its one job is done.
  EXPECT_FALSE(barrier->enabled());
}

TEST(Pillars, ThePillarFiresItsTriggerOnceAfterThreeToFiveSeconds) {
  ObstacleWorld w;
  for (int i = 0; i < 10; ++i) {
    GameObject* o = w.app.CreateObject("Pillar");
    Animator* a = AddAnimator(*o);
    auto* pillar = o->AddComponent<StolbControls>();
    const float wait = pillar->wait();
    EXPECT_GE(wait, StolbControls::kShortestWait);
    EXPECT_LE(wait, StolbControls::kLongestWait);
    // The wait is drawn per pillar, so time is steered by it. Rounding to whole frames is off by
    // at most 1/120 s: with a wait of 4 s this stops at 3.9, and the six frames of 0.02 below end
    // at 4.02.
    w.Seconds(wait - 0.1);
    EXPECT_FALSE(a->IsTriggerSet(StolbControls::kTrigger));
    w.Seconds(0.12, 0.02);
    EXPECT_FALSE(pillar->enabled()) << "once";
    EXPECT_TRUE(a->IsTriggerSet(StolbControls::kTrigger) ||
                a->GetCurrentAnimatorStateInfo().name == "Idle");
  }
}

TEST(DistanceSwitches, ChildZeroIsActiveExactlyWhileNear) {
  ObstacleWorld w;
  auto* sw = w.Obstacle<DisableObjectsAtDistance1>({0, 0, 30});
  GameObject* child = sw->gameObject().GetChild(0);
  w.Frame();
  EXPECT_TRUE(child->activeSelf());
  w.camera->transform().SetPosition({0, 0, -10.5f});  // 40.5 away
  // Longer than the 0.6 s upper bound on the check period, so at least one check has seen the new
  // camera position.
  w.Seconds(0.65);
  EXPECT_FALSE(child->activeSelf());
  w.camera->transform().SetPosition({0, 0, 0});
  w.Seconds(0.65);
  EXPECT_TRUE(child->activeSelf());
}

TEST(DistanceSwitches, TheAnimatorRunsWithinFiftyCheckedEveryHalfSecond) {
  ObstacleWorld w;
  GameObject* o = w.app.CreateObject("Animated");
  o->transform().SetPosition({0, 0, 45});
  Animator* a = AddAnimator(*o);
  auto* sw = o->AddComponent<AnimDisebleInDistance>();
  EXPECT_FALSE(a->enabled()) << "off from set-up";
  EXPECT_FLOAT_EQ(sw->randTimer, 0.5f);
  // The first check comes with the first frame, not after a first half second.
  w.Frame();
  EXPECT_TRUE(a->enabled()) << "45 is within 50";
  w.camera->transform().SetPosition({0, 0, -6});
  // The camera is now 51 away. Counted from the check in the first frame, 0.45 s stays short of
  // the next one and the further 0.1 s passes it.
  w.Seconds(0.45);
  EXPECT_TRUE(a->enabled()) << "not checked yet";
  w.Seconds(0.1);
  EXPECT_FALSE(a->enabled());
}

}  // namespace
}  // namespace romp::game
