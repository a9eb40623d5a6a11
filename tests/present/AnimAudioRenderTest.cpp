/*
 * Checks animation, sound and the gathering of frames for drawing, without needing a screen or a
 * sound device. The tests build a small scene on UiFixture and advance it, either by calling
 * Animator::Step directly or by stepping the simulation. They then read back what was recorded:
 * calls that animation events made on a receiver, the audio service's lists of plays and controls,
 * or the contents of the last frame. Expected times follow from clip lengths, speeds and pitches,
 * so a change to one of those inputs changes the numbers below it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PresentTestSupport.h"
#include "present/anim/Animator.h"
#include "present/anim/ProceduralPose.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/Renderer.h"

namespace romp::test {
namespace {

// An object with two states: Idle, a one-second loop, and Ring, which runs once for half a second
// and returns to Idle by itself. The receiver sits on the same object as the animator and notes
// the calls its events make.
struct AnimFixture : UiFixture {
  Animator* anim;
  Sink* receiver;
  AnimFixture() {
    GameObject* o = app.CreateObject("Clock");
    receiver = o->AddComponent<Sink>();
    anim = o->AddComponent<Animator>();
    anim->AddState({"Idle", 1, true, 1, {}});
    // Event times are fractions of the state's length, so 0.5 here is a quarter of a second into
    // Ring, and 1 is its very end.
    anim->AddState({"Ring", 0.5f, false, 1, {{0.5f, "HitInt", 5}, {1, "Hit", {}}}});
    // This transition names no source state, and the tests take it from Idle. The trigger's
    // spelling has to match the one passed to SetTrigger exactly.
    anim->AddTransition({"", "Ring", {{"TriggerSrart", ConditionMode::If, 0}}});
    // With no conditions, the exit time alone decides: Ring is left once its normalized time
    // reaches 1.
    anim->AddTransition({"Ring", "Idle", {}, true, 1});
  }
};

TEST(AnimatorTest, TriggerIsConsumedOnceAndEventsFire) {
  AnimFixture f;
  f.anim->SetTrigger("TriggerSrart");
  // This step takes the transition and leaves Ring at its start. The next 0.2 seconds therefore
  // give 0.2 / 0.5 = 0.4, and not 0.6.
  f.anim->Step(0.1f);
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo().IsName("Ring"));
  EXPECT_FALSE(f.anim->IsTriggerSet("TriggerSrart"));
  f.anim->Step(0.2f);  // normalized 0.4
  EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
  EXPECT_TRUE(f.receiver->calls.empty());
  f.anim->Step(0.1f);  // 0.6: passes the event at 0.5
  f.anim->Step(0.2f);  // 1.0: the end event, then the exit back to idle
  EXPECT_EQ(f.receiver->calls, (std::vector<std::string>{"HitInt 5", "Hit"}));
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // With no trigger set, nothing leaves idle.
  f.anim->Step(1.5f);
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Idle began again at 0 and lasts one second, so 1.5 seconds read as 1.5. The normalized time of
  // a looping state goes on counting past 1 and does not wrap.
  EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5f);
}

TEST(AnimatorTest, LoopingStateCountsPassesAndRepeatsEventsWithSpeed) {
  AnimFixture f;
  f.anim->AddState({"Spin", 2, true, 1, {{0.25f, "Hit", {}}}});
  f.anim->Play("Spin");
  f.anim->SetSpeed(2);
  // At speed 2 in a two-second state, 2.6 seconds make 2.6 * 2 / 2 = 2.6 passes. One long step has
  // to fire the event once for each pass it crosses, not just once in total.
  f.anim->Step(2.6f);  // 2.6 normalized: passes 0.25, 1.25, 2.25
  EXPECT_NEAR(f.anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.6f, 1e-4f);
  EXPECT_EQ(f.receiver->calls.size(), 3u);
  f.anim->SetSpeed(0);
  // At speed 0 the state stands still however long the step is, so no further event fires.
  f.anim->Step(5);
  EXPECT_EQ(f.receiver->calls.size(), 3u);
  f.anim->Play("Nowhere");
  EXPECT_TRUE(f.app.log().ContainsError("no state named 'Nowhere'"));
}

TEST(AnimatorTest, ParametersByTypeAndConditions) {
  AnimFixture f;
  f.anim->SetBool("Jump", true);
  f.anim->SetInteger("emotions", 3);
  f.anim->SetFloat("speedx", -0.25f);
  EXPECT_TRUE(f.anim->GetBool("Jump"));
  EXPECT_EQ(f.anim->GetInteger("emotions"), 3);
  EXPECT_FLOAT_EQ(f.anim->GetFloat("speedx"), -0.25f);
  // Reading a parameter that was never set gives false.
  EXPECT_FALSE(f.anim->GetBool("missing"));
  f.anim->AddState({"Run", 1, true, 1, {}});
  // The condition asks for more than 0, so -0.25 holds the animator in Idle and 0.5 lets it go to
  // Run.
  f.anim->AddTransition({"Idle", "Run", {{"speedx", ConditionMode::Greater, 0}}});
  f.anim->Step(0.1f);
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  f.anim->SetFloat("speedx", 0.5f);
  f.anim->Step(0.1f);
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo().IsName("Run"));
}

TEST(AnimatorTest, ProceduralPoseShowsParameters) {
  UiFixture f;
  GameObject* hero = f.app.CreateObject("Hero");
  Animator* anim = hero->AddComponent<Animator>();
  GameObject* body = f.app.CreateObject("Body", hero);
  // The pose is given only its target. It follows the parameters of the animator on its own object
  // and moves the child, so the hero's own transform is not what gets checked.
  auto* pose = hero->AddComponent<ProceduralPose>();
  pose->SetTarget(&body->transform());
  f.sim.StepFrames(30);
  Vector3 idleEuler = body->transform().localEulerAngles();
  anim->SetFloat("speedx", 1);
  f.sim.StepFrames(10);
  EXPECT_GT(body->transform().localEulerAngles().x, idleEuler.x + 10);  // leans into the run
  anim->SetBool("stop", true);
  // A single frame is enough here: stop puts the body back at its origin at once, with no easing
  // to wait for.
  f.sim.Step();
  EXPECT_TRUE(ApproxEqual(body->transform().localPosition(), Vector3::Zero()));
}

TEST(AudioTest, PlaysAreRecordedWithVolumeAndPitch) {
  UiFixture f;
  GameObject* o = f.app.CreateObject("Menu");
  AudioSource* src = o->AddComponent<AudioSource>();
  src->SetVolume(0.5f);
  src->SetPitch(1.5f);
  src->PlayOneShot("coin", 0.8f);
  src->SetClip("music");
  src->SetLoop(true);
  src->Play();
  const auto& plays = f.app.Get<AudioService>().plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "coin");
  EXPECT_EQ(plays[0].source, "Menu");
  // The source's volume scales that of the one-shot: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_TRUE(plays[1].loop);
  // Plays are recorded even though there is no device to sound them, which is what lets this test
  // check them.
  EXPECT_TRUE(f.app.log().Contains("no sound device"));

  // A one-shot runs its length (shorter at a higher pitch); the loop keeps going.
  float coinLength = f.app.Get<AudioService>().Clip("coin")->length();
  src->SetLoop(false);
  // The looping music has to end first, or it would keep isPlaying true after the coin has run
  // out.
  src->Stop();
  src->PlayOneShot("coin");
  // At pitch 1.5 the coin lasts its length divided by 1.5. After 0.8 of that it still sounds, and
  // the further 0.3 makes 1.1, just past the end.
  f.sim.StepSeconds(coinLength / 1.5f * 0.8f);
  EXPECT_TRUE(src->isPlaying());
  f.sim.StepSeconds(coinLength / 1.5f * 0.3f);
  EXPECT_FALSE(src->isPlaying());

  // The global pause holds every sound where it is.
  src->PlayOneShot("coin");
  f.app.Get<AudioService>().SetPaused(true);
  // The two seconds are meant to outlast the coin, so it can only still be playing because the
  // pause held it. The same two seconds after the pause let it finish.
  f.sim.StepSeconds(2);
  EXPECT_TRUE(src->isPlaying());
  f.app.Get<AudioService>().SetPaused(false);
  f.sim.StepSeconds(2);
  EXPECT_FALSE(src->isPlaying());
  // Disabling the source silences it.
  src->SetClip("music");
  src->SetLoop(true);
  src->Play();
  o->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioTest, PauseHoldsTheClipSeekMovesItAndUnPauseGoesOn) {
  UiFixture f;
  AudioService& audio = f.app.Get<AudioService>();
  AudioSource* src = f.app.CreateObject("Jukebox")->AddComponent<AudioSource>();
  src->SetClip("music");  // four seconds
  // Pausing before any play changes nothing and adds no control record, so the list checked
  // further down begins with the pause at 0.5.
  src->Pause();
  EXPECT_FALSE(src->isPaused()) << "a silent source has nothing to hold";
  EXPECT_TRUE(audio.controls().empty());

  src->Play();
  f.sim.StepSeconds(0.5);
  EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
  src->Pause();
  EXPECT_TRUE(src->isPaused());
  EXPECT_FALSE(src->isPlaying());
  f.sim.StepSeconds(1);
  EXPECT_NEAR(src->time(), 0.5f, 1e-3f) << "a paused source does not advance";
  src->SetTime(2.25f);
  EXPECT_NEAR(src->time(), 2.25f, 1e-3f) << "a seek moves a paused clip";
  f.sim.StepSeconds(0.5);
  EXPECT_NEAR(src->time(), 2.25f, 1e-3f) << "and it stays held there";
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  f.sim.StepSeconds(0.5);
  EXPECT_NEAR(src->time(), 2.75f, 1e-3f) << "resuming goes on from the held place";
  src->SetTime(1);
  f.sim.StepSeconds(0.25);
  EXPECT_NEAR(src->time(), 1.25f, 1e-3f) << "a seek while playing";

  // Each record carries the position its control left the clip at: the pause where it stopped, the
  // seeks their targets, and UnPause the place sought while paused, 2.25 and not 0.5. Play adds no
  // record to this list, which is why there are four.
  const auto& controls = audio.controls();
  ASSERT_EQ(controls.size(), 4u);
  const AudioControlKind kinds[] = {AudioControlKind::Pause, AudioControlKind::Seek,
                                    AudioControlKind::UnPause, AudioControlKind::Seek};
  const double positions[] = {0.5, 2.25, 2.25, 1};
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].kind, kinds[i]);
    EXPECT_EQ(controls[i].source, "Jukebox");
    EXPECT_EQ(controls[i].clip, "music");
    EXPECT_NEAR(controls[i].position, positions[i], 1e-3);
  }

  // One-shots started while paused wait with the clip; Stop lifts the pause.
  src->Pause();
  src->PlayOneShot("coin");
  f.sim.StepSeconds(2);
  EXPECT_TRUE(audio.HasVoices(*src));
  src->Stop();
  EXPECT_FALSE(src->isPaused());
  EXPECT_FALSE(audio.HasVoices(*src));
}

TEST(AudioTest, ASeekWhileStoppedSetsWhereThePlayStartsAndBadTimesAreCaughtAndLogged) {
  UiFixture f;
  AudioSource* src = f.app.CreateObject("Jukebox")->AddComponent<AudioSource>();
  src->SetClip("music");
  const float length = src->clip()->length();
  struct Case {
    const char* what;
    float seek;
    float expect;  // where the next Play starts
    bool logged;
  };
  const Case cases[] = {
      {"inside the clip", 1.5f, 1.5f, false},
      {"before the start: clamped", -2, 0, true},
      {"past the end: clamped", 99, length, true},
      {"not a number: refused, the last good time stays", std::nanf(""), 0.75f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stopping first ends the play of the previous case, so the seeks below set a start position
    // and do not move a running clip.
    src->Stop();
    f.app.log().Clear();
    // A good time is set before the one under test, so the refused value has something to fall
    // back to. 0.75 differs from both ends of the clip, which tells a refusal from a clamp.
    src->SetTime(0.75f);
    src->SetTime(c.seek);
    EXPECT_NEAR(src->time(), c.expect, 1e-4f);
    // The log line is recognised by the object's name. A good seek must leave no line that
    // mentions it.
    EXPECT_EQ(f.app.log().Contains("Jukebox"), c.logged);
    src->Play();
    EXPECT_NEAR(src->time(), c.expect, 1e-4f) << "the play starts there";
  }
  // The last Play in the loop used up its start position, so this one begins at 0 again.
  src->Stop();
  src->Play();
  EXPECT_NEAR(src->time(), 0, 1e-6f) << "a start position serves one play only";
}

TEST(RenderGatherTest, FrameHoldsCameraMeshesQualityAndEffects) {
  UiFixture f;
  GameObject* camObject = f.app.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
  GameObject* sun = f.app.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* box = f.app.CreateObject("Crate");
  box->transform().SetPosition({0, 0, 5});
  auto* mr = box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::Red());
  mr->SetOutline(true);
  Material belt;
  belt.name = "Belt";
  belt.pattern = TexturePattern::Stripes;
  belt.textureOffset = {0.25f, 0};
  // Two materials are set, but the box yields a single mesh entry in the frame, and that entry
  // carries the first of them.
  mr->SetMaterials({belt, Material{}});
  GameObject* sparks = f.app.CreateObject("Sparks");
  auto* fx = sparks->AddComponent<ParticleEffect>();
  // With playOnAwake off, the five particles expected in the frame come from Emit alone.
  fx->settings.playOnAwake = false;
  fx->Emit(5);

  f.app.settings().SetQualityLevel(1);
  // The frame is gathered during the step, so the scene and the quality level have to be in place
  // before it.
  f.sim.Step();
  const FrameScene& frame = f.frame();
  ASSERT_TRUE(frame.hasCamera);
  EXPECT_EQ(frame.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].material.name, "Belt");
  EXPECT_TRUE(frame.meshes[0].outline);
  EXPECT_EQ(frame.particles.size(), 5u);
  EXPECT_TRUE(frame.shadows);
  EXPECT_TRUE(fx->isPlaying());

  // The low level drops shadows; a hidden object is not drawn.
  f.app.settings().SetQualityLevel(0);
  box->SetActive(false);
  // One and a half seconds outlast the particles' one-second life, and the same steps gather a new
  // frame at the lower quality.
  f.sim.StepSeconds(1.5f);
  EXPECT_FALSE(f.frame().shadows);
  EXPECT_TRUE(f.frame().meshes.empty());
  EXPECT_FALSE(fx->isPlaying());  // its particles lived out their second
  // The box's centre projects to the middle of the screen.
  Vector3 s = cam->WorldToScreenPoint({0, 0, 5});
  // The camera was left where it was created, and a point straight ahead of it lands in the middle
  // of a 1280 by 720 screen. The third value is the distance from the camera, here 5.
  EXPECT_NEAR(s.x, 640, 1e-3f);
  EXPECT_NEAR(s.y, 360, 1e-3f);
  EXPECT_NEAR(s.z, 5, 1e-4f);
}

TEST(RenderGatherTest, TrilightAmbientIsCarriedInTheFrameAndBlendsByFacing) {
  UiFixture f;
  f.app.CreateObject("Main Camera")->AddComponent<Camera>();
  RenderSettings& rs = f.app.Get<RenderSettings>();
  const Color sky{0.5457247f, 0.708376f, 0.7379107f, 1};
  const Color equator{0.6448024f, 0.7576797f, 0.8490566f, 1};
  const Color ground{0.1559265f, 0.1946179f, 0.2086369f, 1};
  rs.ambientMode = AmbientMode::Trilight;
  rs.ambientSkyColor = sky;
  rs.ambientEquatorColor = equator;
  rs.ambientGroundColor = ground;
  // The colours are set before this step so that the frame it gathers carries them.
  f.sim.Step();
  const RenderSettings& carried = f.frame().settings;
  EXPECT_EQ(carried.ambientMode, AmbientMode::Trilight);
  EXPECT_EQ(carried.ambientSkyColor, sky);
  EXPECT_EQ(carried.ambientEquatorColor, equator);
  EXPECT_EQ(carried.ambientGroundColor, ground);

  struct Case {
    const char* what;
    AmbientMode mode;
    // The upward part of the surface normal, from 1 for up through 0 for sideways to -1 for down.
    // Its size is the share of sky, or of ground when negative, mixed into the equator colour. At
    // 0.5 the red is (0.6448 + 0.5457) / 2, about 0.5953.
    float normalY;
    Color expect;
  };
  // The test never sets ambientLight, so this is its default, and flat mode has to return it
  // whichever way the surface faces.
  const Color flat = rs.ambientLight;
  const Case cases[] = {
      {"facing up", AmbientMode::Trilight, 1, sky},
      {"facing sideways", AmbientMode::Trilight, 0, equator},
      {"facing down", AmbientMode::Trilight, -1, ground},
      {"half way up", AmbientMode::Trilight, 0.5f, Color::Lerp(equator, sky, 0.5f)},
      {"half way down", AmbientMode::Trilight, -0.5f, Color::Lerp(equator, ground, 0.5f)},
      {"flat, facing up", AmbientMode::Flat, 1, flat},
      {"flat, facing down", AmbientMode::Flat, -1, flat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rs.ambientMode = c.mode;
    // AmbientFor goes by the mode at the time of the call, so the mode can change from case to
    // case without another step.
    Color got = rs.AmbientFor(c.normalY);
    EXPECT_NEAR(got.r, c.expect.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expect.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expect.b, 1e-5f);
  }
}

}  // namespace
}  // namespace romp::test
