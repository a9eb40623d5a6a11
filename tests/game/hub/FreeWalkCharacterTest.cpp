/*
 * Checks how the hub's walking character turns its camera, walks, jumps, plays emotions, falls and
 * respawns, mostly through tables of cases with worked results. The pure rules are called as
 * static functions. The rest runs in a small fixture world stepped at 60 frames a second, where a
 * test places boxes, spawns a character from the hub template and reads its public state. The last
 * test builds the real hub offline and takes the lobby's character, because there the UI under the
 * pointer decides whether the mouse may turn the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundController2.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/TriggerControllerInPers.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "present/Presentation.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/null/NullBackend.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/UiSystem.h"

namespace romp::game {
namespace {

// ---- the rules as tables ----

TEST(FreeWalkOrbit, MovesTheAnchorWithinItsRangesAndPullsBackMostAtMidHeight) {
  // One call of the orbit rule. The distance zed goes in and comes out through the same reference,
  // so a row holds both its starting value and the value expected afterwards.
  struct Case {
    const char* what;
    Vector3 anchor;
    float zed, u, dt;
    Vector3 expected;
    float expectedZed;
  };
  // In these rows the returned z is the new zed minus a bend that depends on the new height. At
  // 1.15, half of 2.3, the bend is 0.75, so -0.75 becomes -1.5. At 0.23 it is 0.27, at 1.84 it is
  // 0.54, and at either end of the height range it is nothing. Input is scaled by time: u = 10
  // over 0.02 s lowers the anchor by 0.31 and moves zed from -0.5 to -0.566.
  const Case cases[] = {
      {"at rest, mid height: full pull-back",
       {0, 1.15f, -1.5f},
       -0.75f,
       0,
       0.02f,
       {0, 1.15f, -1.5f},
       -0.75f},
      {"at rest, low: bend grows with height",
       {0, 0.23f, -0.5f},
       -0.5f,
       0,
       0.02f,
       {0, 0.23f, -0.5f - 0.27f},
       -0.5f},
      {"above half the bend shrinks again", {0, 1.84f, -1}, -1, 0, 0.02f, {0, 1.84f, -1.54f}, -1},
      {"input lowers and pulls in",
       {0.3f, 1, -1},
       -0.5f,
       10,
       0.02f,
       {0.3f, 1 - 0.31f, -0.566f - 0.75f},
       -0.566f},
      {"height clamps at 2.3, distance at -0.5",
       {0, 2.2f, -1},
       -1,
       -100,
       0.02f,
       {0, 2.3f, -0.5f},
       -0.5f},
      {"height clamps at 0, distance at -1", {0, 0.1f, -1}, -0.5f, 100, 0.02f, {0, 0, -1}, -1},
  };
  for (const Case& c : cases) {
    // The rows are const and the call writes zed back, so it works on a copy.
    float zed = c.zed;
    // Starts outside the 0 to 2.3 height range, so a call that forgot to write it could not pass
    // the comparison with got.y.
    float ygr = -99;
    Vector3 got = ControllerPersFreeWalk::OrbitUpdate(c.anchor, c.u, c.dt, zed, ygr);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.what;
    EXPECT_NEAR(zed, c.expectedZed, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(ygr, got.y) << c.what;
  }
}

TEST(FreeWalkStick, OffsetIsClampedToLengthOneAndTheKnobStaysWithin150) {
  struct Case {
    const char* what;
    Vector2 start, touch;
    // The offset points against the drag: a finger moving right gives a negative x.
    Vector2 offset;
  };
  const Vector2 s{300, 200};
  // The offset is the drag times -0.009, so 50 px gives -0.45 and length one is reached at about
  // 111 px. Beyond that only the direction survives: a drag of (300, 400) is 500 px long and
  // becomes (-0.6, -0.8).
  const Case cases[] = {
      {"no drag", s, s, {0, 0}},
      {"50 px right", s, {350, 200}, {-0.45f, 0}},
      {"100 px up", s, {300, 300}, {0, -0.9f}},
      {"just inside the 111 px reach", s, {410, 200}, {-0.99f, 0}},
      {"far right is clamped", s, {800, 200}, {-1, 0}},
      {"far diagonal keeps its direction", s, {600, 600}, {-0.6f, -0.8f}},
  };
  for (const Case& c : cases) {
    Vector2 o = ControllerPersFreeWalk::StickOffset(c.start, c.touch);
    EXPECT_NEAR(o.x, c.offset.x, 1e-4f) << c.what;
    EXPECT_NEAR(o.y, c.offset.y, 1e-4f) << c.what;
    Vector3 knob = ControllerPersFreeWalk::KnobPosition(o);
    // The hair above 150 absorbs float rounding when the offset has length one.
    EXPECT_LE(std::hypot(knob.x, knob.y), 150.001f) << c.what;
    // The knob follows the finger: same side as the drag.
    EXPECT_GE(knob.x * (c.touch.x - c.start.x), 0) << c.what;
    // Compares signs by product; zero is allowed because a drag along one axis leaves the other at
    // zero.
    EXPECT_GE(knob.y * (c.touch.y - c.start.y), 0) << c.what;
  }
}

TEST(FreeWalkFloors, MarksOneTileFallenAndLeavesTheRest) {
  // The string holds one digit per tile, and num is the index of the tile that fell.
  struct Case {
    std::string floors;
    int num;
    std::string expected;
  };
  // A fallen tile reads 2 whatever it was before, so "0101" with tile 3 gives "0102" and a tile
  // already at 2 stays as it is. An index past the end, a negative index and an empty string must
  // leave the text untouched rather than grow it or write outside it.
  const Case cases[] = {
      {"0000", 0, "2000"}, {"0101", 3, "0102"},  {"2222", 1, "2222"},
      {"0000", 4, "0000"}, {"0000", -1, "0000"}, {"", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControllerPersFreeWalk::MarkFallenTile(c.floors, c.num), c.expected)
        << c.floors << " tile " << c.num;
}

// Makes a contact point with an upward normal at any height. The wall rows of the landing test use
// it too, so there only the height can tell a wall from a floor.
ContactPoint PointAt(Vector3 p) {
  ContactPoint point;
  point.point = p;
  point.normal = Vector3::Up();
  return point;
}

// ---- a small world: a floor, the registry with the sound bank, a camera object ----

class WalkWorld : public ::testing::Test {
 protected:
  // Loads an empty scene first, so that the objects made afterwards belong to it. The floor box is
  // one unit thick and centred at -0.5, which puts its top at y = 0, the height the tests measure
  // from. The registry's link to the sound bank is set by hand, since no scene builder does it
  // here.
  WalkWorld() : app(sim.AddApp(test::QuietApp("walk"))) {
    RegisterHubCharacterTemplate(app);
    app.scenes().AddScene(0, "Walk", [](App&) {});
    app.scenes().LoadScene(0);
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    app.CreateObject("Main Camera");
    GameObject* reg = app.CreateObject("Registry");
    registry = reg->AddComponent<InitializationObjects>();
    reg->AddComponent<AudioSource>();
    bank = reg->AddComponent<SoundController2>();
    registry->soundController2 = bank;
  }

  // Adds a box centred on the given position. The tag matters as much as the shape, because the
  // character's wall check tells colliders apart by it.
  GameObject* Box(const char* name, Vector3 position, Vector3 size, const char* tag = "Untagged",
                  bool trigger = false) {
    GameObject* o = app.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  // Spawns a character whose fall limit lies far below the floor, so that a test not about falling
  // never sets off a respawn. Tests about falls override fallDeep afterwards.
  ControllerPersFreeWalk* Spawn(Vector3 at) {
    GameObject* o = app.Instantiate(kHubCharacterTemplate, at);
    auto* c = o->GetComponent<ControllerPersFreeWalk>();
    c->fallDeep = -50;
    return c;
  }

  // Counts how often a clip has been played since the app began, so a test can also prove that
  // something did not happen twice.
  int Plays(const std::string& clip) const { return app.Get<AudioService>().PlayCount(clip); }

  // Must stay declared before app: members are initialised in declaration order, and app refers to
  // an object that sim creates.
  Simulation sim{1.0 / 60.0};
  App& app;
  InitializationObjects* registry = nullptr;
  SoundController2* bank = nullptr;
};

TEST_F(WalkWorld, LandingAllowsTheNextJumpOnEntryAtOnceAndOnStayOnlyAfterTheWindow) {
  ControllerPersFreeWalk* c = Spawn({0, 5, 0});
  Rigidbody* body = c->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);  // the test hands the contacts in itself
  const float y = c->transform().position().y;
  // A point counts as ground when it lies less than 0.1 above the character's y. A new contact
  // then allows the jump whatever weitToJump says, while a continuing one must wait until
  // weitToJump has run below zero. Without that wait, the floor still touched in the first frames
  // of a jump would permit another at once.
  struct Case {
    const char* what;
    bool stay;
    float weitToJump;
    std::vector<float> pointHeights;  // relative to the character's y
    bool lands;
  };
  const Case cases[] = {
      {"new contact below the feet, window running", false, 0.03f, {-0.02f}, true},
      {"continuing contact, window running", true, 0.03f, {-0.02f}, false},
      {"continuing contact, window over", true, -0.001f, {-0.02f}, true},
      {"new contact at chest height (a wall)", false, -1, {0.5f}, false},
      {"continuing contact at chest height", true, -1, {0.5f}, false},
      {"just under the 0.1 margin", false, 0.03f, {0.099f}, true},
      {"any point of the contact will do", false, 0.03f, {0.6f, 0.4f, 0.0f}, true},
      {"a contact with no points", false, -1, {}, false},
  };
  for (const Case& k : cases) {
    // One character serves all the rows, so both inputs of the rule are set afresh before each
    // contact.
    c->canJump = false;
    c->weitToJump = k.weitToJump;
    Collision hit;
    for (float h : k.pointHeights) hit.contacts.push_back(PointAt({0, y + h, 0}));
    if (k.stay)
      c->OnCollisionStay(hit);
    else
      c->OnCollisionEnter(hit);
    EXPECT_EQ(c->canJump, k.lands) << k.what;
  }
}

TEST_F(WalkWorld, WithoutTheTriggerComponentContactsAreNotLandings) {
  ControllerPersFreeWalk* c = Spawn({0, 5, 0});
  c->GetComponent<Rigidbody>()->SetIsKinematic(true);
  app.Destroy(c->GetComponent<TriggerControllerInPers>());
  sim.Step();  // the destruction lands at the end of the frame
  c->Awake();  // take the components again, as a template without the trigger would
  ASSERT_FALSE(c->triggerController);
  c->canJump = false;
  Collision hit;
  // This point lies under the feet and would count as a landing with the trigger component
  // present, so the refusal below can only come from its absence.
  hit.contacts.push_back(PointAt({0, c->transform().position().y - 0.01f, 0}));
  c->OnCollisionEnter(hit);
  EXPECT_FALSE(c->canJump);
}

TEST_F(WalkWorld, AJumpRisesAboutOneAndAHalfAndNeedsALandingBeforeTheNext) {
  ControllerPersFreeWalk* c = Spawn({0, 0.05f, 0});
  // The spawn is slightly above the floor; the jump needs a landing first, and the ground height
  // must be read at rest.
  sim.StepSeconds(0.5);  // settle on the floor
  ASSERT_TRUE(c->canJump);
  const float ground = c->transform().position().y;

  c->Jump();
  EXPECT_FALSE(c->canJump);
  float top = ground;
  bool triedInAir = false;
  // Ninety frames are one and a half seconds, enough for the rise, the fall and the landing.
  for (int i = 0; i < 90; ++i) {
    sim.Step();
    top = std::max(top, c->transform().position().y);
    // Half a unit up is well clear of the 0.1 landing margin, so this second call surely comes in
    // mid-air. Were it granted, the peak would pass the 1.5 expected below and the jump sound
    // would be counted twice.
    if (!triedInAir && c->transform().position().y > ground + 0.5f) {
      c->Jump();  // in the air: refused
      triedInAir = true;
    }
  }
  EXPECT_TRUE(triedInAir);
  EXPECT_NEAR(top - ground, 1.5f, 0.12f);
  EXPECT_NEAR(c->transform().position().y, ground, 0.05f) << "landed again";
  EXPECT_TRUE(c->canJump) << "the landing allows the next jump";
  EXPECT_EQ(Plays("jump"), 1);
}

// Walks a character along +x at a box in its path. It should halt 0.35 before the face at 2.5, so
// near x = 2.15, unless the box carries a tag of its own, as coins do.
TEST_F(WalkWorld, AnUntaggedColliderStopsTheWalkInFrontAndATaggedOneDoesNot) {
  struct Case {
    const char* tag;
    bool trigger;
    bool blocks;
  };
  // An untagged trigger counts as a wall too: the ray sees triggers.
  const Case cases[] = {{"Untagged", false, true}, {"Coin", true, false}, {"Untagged", true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + (k.trigger ? " trigger" : " solid"));
    GameObject* wall = Box("Wall", {3, 1, 0}, {1, 2, 4}, k.tag, k.trigger);  // face at x = 2.5
    ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
    // Selects keyboard control, so that the held key drives the walk.
    c->PC = true;
    sim.StepFrames(10);
    sim.HoldKey(app, KeyCode::D);
    // At 3 units a second this is time for about 7.5 units, so a character that is not stopped
    // ends well past the box.
    sim.StepSeconds(2.5);
    sim.ReleaseKey(app, KeyCode::D);
    sim.StepFrames(5);
    float x = c->transform().position().x;
    if (k.blocks) {
      // The last step starts from outside the ray's reach: at most one frame's step (3 / 60)
      // inside it.
      EXPECT_GE(x, 2.5f - 0.35f - 1e-3f);
      EXPECT_LT(x, 2.5f - 0.35f + 0.05f);
    } else {
      EXPECT_GT(x, 4.0f) << "walked through";
    }
    // Both go before the next row, and the step carries the destruction out; a leftover wall would
    // block the following character as well.
    app.Destroy(wall);
    app.Destroy(&c->gameObject());
    sim.Step();
  }
}

// Emotions 2 and 4 last two seconds, 1 and 3 last one. Each row looks shortly before and shortly
// after the expected end, which brackets the duration without depending on the exact frame.
TEST_F(WalkWorld, AnEmotionEndsAfterOneSecondOrTwoForTwoAndFourAndRestartsOnANewOne) {
  struct Case {
    int emotion;
    float restartAt;  // < 0: no second emotion
    int second;
    float stillOnAt;  // seconds after the (last) start
    float offBy;
  };
  // The last two rows start a second emotion 0.6 s into the first. In the row with 3, the check
  // 0.9 s later falls 1.5 s after the first start, past the moment the first would have ended. It
  // passes only if the new emotion replaced the old cancel instead of inheriting it.
  const Case cases[] = {
      {1, -1, 0, 0.9f, 1.05f}, {2, -1, 0, 1.9f, 2.05f},   {4, -1, 0, 1.9f, 2.05f},
      {3, -1, 0, 0.9f, 1.05f}, {1, 0.6f, 3, 0.9f, 1.05f}, {1, 0.6f, 2, 1.9f, 2.05f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("emotion " + std::to_string(k.emotion) + " then " + std::to_string(k.second));
    ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
    Animator* anim = c->anim.Get();
    sim.StepSeconds(0.3);
    int last = k.emotion;
    c->EmotionCharacter(k.emotion);
    EXPECT_EQ(anim->GetInteger("emotions"), k.emotion);
    if (k.restartAt >= 0) {
      sim.StepSeconds(k.restartAt);
      c->EmotionCharacter(k.second);
      last = k.second;
    }
    sim.StepSeconds(k.stillOnAt);
    EXPECT_EQ(anim->GetInteger("emotions"), last) << "still playing";
    EXPECT_TRUE(c->stopEmotion);
    // Steps only the remainder, since offBy is counted from the same start as stillOnAt.
    sim.StepSeconds(k.offBy - k.stillOnAt);
    EXPECT_EQ(anim->GetInteger("emotions"), 0) << "ended";
    EXPECT_FALSE(c->stopEmotion);
    app.Destroy(&c->gameObject());
    sim.Step();
  }
}

// Walking clears the emotion locally long before its two seconds are up, yet leaves the scheduled
// EmotionCancel in place. Dropping that call as redundant would break the last part of this test.
TEST_F(WalkWorld, WalkingEndsTheEmotionAtOnce) {
  ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
  c->PC = true;
  sim.StepSeconds(0.5);
  c->EmotionCharacter(2);
  sim.StepFrames(3);
  ASSERT_EQ(c->anim->GetInteger("emotions"), 2) << "standing still keeps it";
  sim.HoldKey(app, KeyCode::W);
  sim.StepFrames(6);
  EXPECT_EQ(c->anim->GetInteger("emotions"), 0);
  EXPECT_FALSE(c->stopEmotion);
  EXPECT_TRUE(c->IsInvoking("EmotionCancel")) << "the others still get the scheduled cancel";
  EXPECT_GT(c->transform().position().z, 0.01f) << "walked forward";
}

TEST_F(WalkWorld, AFallBelowFallDeepComesBackIntoTheRespawnBoxAfterOneSecondOnce) {
  // The platform covers x from 8.5 to 12.5 and z from 18.5 to 22.5, so any spot in the respawn box
  // of 10 to 11 by 20 to 21 is well inside its edges.
  Box("Landing", {10.5f, 2.5f, 20.5f}, {4, 1, 4});   // top at y = 3
  ControllerPersFreeWalk* c = Spawn({-10, 6, -10});  // nothing underneath
  // Lies above the platform-free start's floor level and below the platform's top, so the first
  // fall crosses it and the character standing at 3 afterwards does not.
  c->fallDeep = 2;
  c->xSpawnInFall[0] = 10;
  c->xSpawnInFall[1] = 11;
  // One unit above the platform's top: the character returns in the air and drops onto it.
  c->ySpawnInFall = 4;
  c->zSpawnInFall[0] = 20;
  c->zSpawnInFall[1] = 21;
  GameObject& self = c->gameObject();

  // States reads 0 while the character is stopped and 1 while it is in play. The wait ends in the
  // frame the fall is noticed, which makes it the zero point for the one-second delay measured
  // below.
  ASSERT_TRUE(sim.RunUntil([&] { return c->states == 0; }, 5)) << "falls and stops";
  EXPECT_LT(c->transform().position().y, 2.0f);
  EXPECT_FALSE(self.GetChild(5)->activeSelf()) << "the model hides while falling back";
  EXPECT_EQ(Plays("fall"), 1);

  sim.StepSeconds(0.9);
  EXPECT_EQ(c->states, 0) << "still waiting";
  EXPECT_EQ(Plays("fall"), 1) << "the fall is handled once";
  // Brings the total to 1.05 s, just past the delay, so the position read next is still close to
  // the respawn height.
  sim.StepSeconds(0.15);
  ASSERT_EQ(c->states, 1);
  Vector3 p = c->transform().position();
  EXPECT_GE(p.x, 10);
  EXPECT_LE(p.x, 11);
  EXPECT_GE(p.z, 20);
  EXPECT_LE(p.z, 21);
  EXPECT_GT(p.y, 3.0f);
  EXPECT_TRUE(self.GetChild(5)->activeSelf());
  EXPECT_FALSE(self.GetChild(2)->activeSelf());

  sim.StepSeconds(1);
  EXPECT_NEAR(c->transform().position().y, 3.0f, 0.05f) << "lands in the box and stays";
  EXPECT_EQ(c->states, 1);
  EXPECT_EQ(Plays("fall"), 1);
}

// The same drop and limit as in the fall test, but with the detector switched off: passing the
// limit must neither stop the character nor schedule a return.
TEST_F(WalkWorld, WithTheFallDetectorOffAFallDoesNothing) {
  ControllerPersFreeWalk* c = Spawn({-10, 6, -10});
  c->fallDeep = 2;
  c->fallDetector = false;
  sim.StepSeconds(1.5);
  EXPECT_LT(c->transform().position().y, 0);
  EXPECT_EQ(c->states, 1);
  EXPECT_FALSE(c->IsInvoking("ReturnToStartPosition"));
}

TEST_F(WalkWorld, GotoSpawnWithABombShowsTheBlastUntilTheReturn) {
  ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
  // Equal lower and upper bounds leave a single possible spot, which is why the position can be
  // checked exactly below.
  c->xSpawnInFall[0] = c->xSpawnInFall[1] = 1;
  c->zSpawnInFall[0] = c->zSpawnInFall[1] = 2;
  c->ySpawnInFall = 0.5f;
  GameObject& self = c->gameObject();
  // True asks for the bomb variant: child 2, the blast, shows in place of child 5, the model,
  // until the return swaps them back.
  c->GotoSpawn(true);
  EXPECT_TRUE(self.GetChild(2)->activeSelf());
  EXPECT_FALSE(self.GetChild(5)->activeSelf());
  EXPECT_EQ(Plays("blast"), 1);
  sim.StepSeconds(1.05);
  EXPECT_FALSE(self.GetChild(2)->activeSelf());
  EXPECT_TRUE(self.GetChild(5)->activeSelf());
  EXPECT_NEAR(c->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(c->transform().position().z, 2, 1e-4f);
}

// Respawn1 looks among objects tagged "Resp" for the one closest to the character, counting only
// those beyond the crane's z plus 3 and nearer than 100.
TEST_F(WalkWorld, Respawn1TakesTheNearestMarkerAheadOfTheCrane) {
  struct Case {
    const char* what;
    std::vector<Vector3> markers;
    Vector3 character;
    Vector3 expected;
  };
  // The crane stands at z = 10, so a marker needs z above 13. In the third row the marker at 12.5
  // is only half a unit from the character but is passed over for the one at 30. In the last, 150
  // is 130 away from the character at 20, so nothing is chosen and the position falls back to the
  // origin.
  const Case cases[] = {
      {"the nearer of two ahead", {{0, 1, 20}, {0, 1, 40}}, {0, 1, 35}, {0, 1, 40}},
      {"equals: the first stays", {{0, 2, 20}, {0, 2, 30}}, {0, 2, 25}, {0, 2, 20}},
      {"behind the crane + 3 does not count", {{0, 1, 12.5f}, {0, 1, 30}}, {0, 1, 12}, {0, 1, 30}},
      {"none qualifies: the origin", {{0, 1, 11}}, {0, 1, 11}, {0, 0, 0}},
      {"100 or more away: the origin", {{0, 1, 150}}, {0, 1, 20}, {0, 0, 0}},
  };
  GameObject* kran = app.CreateObject("KranCube");
  kran->transform().SetPosition({0, 0, 10});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<GameObject*> made;
    for (Vector3 m : k.markers) {
      GameObject* o = app.CreateObject("Marker");
      o->SetTag("Resp");
      o->transform().SetPosition(m);
      made.push_back(o);
    }
    ControllerPersFreeWalk* c = Spawn(k.character);
    // Puts the character in the stopped state, so the checks after Respawn1 show that it brings
    // the character back to life and does not merely move it.
    c->StopedPers(true, false);
    ASSERT_EQ(c->states, 0);
    c->Respawn1();
    Vector3 p = c->transform().position();
    // The respawn may shift the character up to 0.2 along x and z, but not in height, hence the
    // exact check on y.
    EXPECT_NEAR(p.x, k.expected.x, 0.2001f);
    EXPECT_NEAR(p.z, k.expected.z, 0.2001f);
    EXPECT_FLOAT_EQ(p.y, k.expected.y);
    EXPECT_EQ(c->states, 1) << "revived";
    EXPECT_FALSE(c->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(c->gameObject().GetChild(4)->activeSelf());
    // Markers left over from one row would be candidates in the next.
    for (GameObject* o : made) app.Destroy(o);
    app.Destroy(&c->gameObject());
    sim.Step();
  }
}

// Delayed and remote calls find these methods by string, so a renamed or unregistered one would
// fail only at run time. The lists catch that here.
TEST_F(WalkWorld, OperationsAreReachableByName) {
  ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
  for (const char* op : {"Jump", "GotoSpawn", "ReturnToStartPosition", "Respawn1", "PersUp",
                         "Batut", "FallFloorChangeValue", "EmotionCharacter", "EmotionCancel"})
    EXPECT_TRUE(c->HasOperation(op)) << op;
  for (const char* op :
       {"PlaySound_Stuk", "SoundHitOnTarget", "SoundStuk2",   "SoundThrow",     "SoundCrash",
        "SoundCrash2",    "SoundFall",        "SoundBonus",   "SoundCoin",      "SoundBoom",
        "SoundBoomRew",   "SoundFinish",      "SoundWaterUp", "SoundWaterDown", "SoundTimer",
        "SoundLavaBurst", "SaveGame",         "PersStep",     "SoundVolume",    "SoundPitch"})
    EXPECT_TRUE(bank->HasOperation(op)) << op;
  c->CallOperation("EmotionCharacter", 4);
  EXPECT_EQ(c->anim->GetInteger("emotions"), 4);
  // Past one second but short of two, so the value survives only if the argument arrived as 4 and
  // chose the longer duration.
  sim.StepSeconds(1.5);
  EXPECT_EQ(c->anim->GetInteger("emotions"), 4) << "4 is a long one";
}

TEST_F(WalkWorld, TouchesWalkWithTheLeftStickAndTurnWithTheRightHalfInOneFrame) {
  // The stick: a base with its decoration (child 0) and knob (child 1) on a screen canvas.
  GameObject* ui = app.CreateObject("Canvas");
  ui->AddComponent<RectTransform>();
  ui->AddComponent<Canvas>();
  // Creation order fixes the child index, so the decoration must be made before the knob.
  auto image = [&](const char* name, GameObject* parent) {
    GameObject* o = app.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    return o->AddComponent<Image>();
  };
  Image* base = image("Circle", ui);
  Image* deco = image("Deco", &base->gameObject());
  Image* knob = image("Knob", &base->gameObject());
  registry->Circle = base;
  app.settings().SetTouchScreen(true);  // a phone: the character takes the touch controller
  ControllerPersFreeWalk* c = Spawn({0, 0.02f, 0});
  EXPECT_FALSE(c->PC);
  Transform& pivot = c->centerPers->transform();
  sim.StepFrames(3);
  EXPECT_FALSE(base->enabled()) << "no touch: the stick is hidden";
  EXPECT_FLOAT_EQ(c->anim->GetFloat("speedx"), -1);

  Input& input = app.input();
  input.FeedTouchDown(1, {200, 300});   // left half of 1280
  input.FeedTouchDown(2, {1000, 300});  // right half
  // This frame lets both fingers register where they began; the moves that follow are measured
  // from there.
  sim.Step();
  input.FeedTouchMove(1, {300, 300});  // 100 px right of where it began
  input.FeedTouchMove(2, {1060, 300});
  sim.Step();
  EXPECT_TRUE(base->enabled() && deco->enabled() && knob->enabled());
  // Local positions count from the centre of the 1280 by 720 screen, so a touch at (200, 300)
  // becomes (-440, -60).
  EXPECT_NEAR(base->rectTransform()->localPosition().x, 200 - 640, 1e-3f) << "where it began";
  EXPECT_NEAR(base->rectTransform()->localPosition().y, 300 - 360, 1e-3f);
  // The 100 px drag gives an offset of length 0.9, and 0.9 of the knob's 150 px reach is 135.
  EXPECT_NEAR(knob->rectTransform()->localPosition().x, 135, 1e-3f);
  EXPECT_NEAR(knob->rectTransform()->localPosition().y, 0, 1e-3f);
  EXPECT_GT(std::fabs(pivot.localEulerAngles().y), 1.0f) << "the right touch turned the camera";
  float yawAfterTurn = pivot.localEulerAngles().y;
  sim.StepFrames(20);
  EXPECT_GT(c->transform().position().x, 0.5f) << "dragging right walks right";
  EXPECT_NEAR(pivot.localEulerAngles().y, yawAfterTurn, 1e-3f) << "a resting finger does not turn";

  // The right finger stays down, so this also shows that the two touches are tracked apart.
  input.FeedTouchUp(1, {300, 300});  // lift the stick finger only
  sim.StepFrames(2);
  EXPECT_FALSE(base->enabled() || deco->enabled() || knob->enabled());
  // -1 is the resting value of speedx, the same as before the first touch.
  EXPECT_FLOAT_EQ(c->anim->GetFloat("speedx"), -1);
  EXPECT_EQ(c->touchStartL, Vector2::Zero());
  float x = c->transform().position().x;
  sim.StepFrames(10);
  EXPECT_NEAR(c->transform().position().x, x, 1e-3f) << "no stick, no walking";
}

// ---- the hub on a desktop: the mouse turns the camera only when it means to ----

// The hub from the build list, offline, with the UI taking pointers first; the lobby makes
// the local character once it has joined its room.
struct DesktopHub {
  static constexpr double kStep = 0.02;
  App app{test::QuietApp("desktop hub")};
  ControllerPersFreeWalk* walker = nullptr;

  // Uses EXPECT because the fatal ASSERT macros cannot be used in a constructor. A hub that fails
  // to produce a character leaves walker null, which the test has to check before using it.
  DesktopHub() {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.store().SetString(ProfileKeys::kPlayerNick, "Tester");  // no nickname panel
    RegisterGameScenes(app);
    net::Client& client = net::NetworkSession::Attach(app, {}, nullptr).client();
    // Set before the hub scene loads, so that its lobby starts out offline.
    client.SetOfflineMode(true);
    app.Frame(kStep);
    EXPECT_TRUE(app.scenes().LoadScene(kHubSceneName));
    app.Frame(kStep);
    client.CreateRoom("OfflineHub", {});  // offline there is no lobby to find a room in
    // Waits at most 100 frames, two seconds of game time, for the lobby to hand over its
    // character. The cast leaves walker null if the controller is of another kind, and the wait
    // goes on.
    for (int i = 0; i < 100 && !walker; ++i) {
      app.Frame(kStep);
      if (auto* lobby = app.scenes().FindObjectOfType<LobbyManager5>())
        walker = dynamic_cast<ControllerPersFreeWalk*>(lobby->menuController.Get());
    }
    Frames(30);  // landed
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }
  // The camera pivot's heading in degrees.
  float Yaw() const {
    const Vector3 f = walker->centerPers->transform().forward();
    return std::atan2(f.x, f.z) * 57.29578f;
  }
  // Corners 0 and 2 are opposite each other, so their midpoint is the middle of the widget.
  Vector2 ScreenOf(const char* name) {
    Vector2 corners[4];
    app.scenes().Find(name)->GetComponent<RectTransform>()->GetScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
};

TEST(FreeWalkDesktopCamera, TurnsWhileAButtonIsHeldOverTheViewOrWithQAndENeverOverTheUi) {
  DesktopHub hub;
  ASSERT_NE(hub.walker, nullptr);
  ASSERT_TRUE(hub.walker->PC) << "a desktop app";
  Input& input = hub.app.input();
  const Vector2 jump = hub.ScreenOf("JumpB");
  const Vector2 view{640, 450};
  // Both points are checked first; if the layout moved the button or covered the view, the
  // gestures would no longer test what their names say.
  ASSERT_NE(hub.app.Get<UiSystem>().Raycast(jump), nullptr) << "the jump button is on screen";
  ASSERT_EQ(hub.app.Get<UiSystem>().Raycast(view), nullptr) << "nothing of the UI there";

  struct Gesture {
    const char* what;
    Vector2 from, to;  // the pointer's path, in ten even steps
    int button;        // held along the path; -1: none
    KeyCode key;       // held along the path
    int turn;          // expected sign of the heading change; 0: none
  };
  const Vector2 left = view - Vector2{200, 0};
  // The place where the button goes down decides. Dragging from the jump button into the open view
  // must not turn the camera, though the pointer spends most of that path off the button.
  const Gesture gestures[] = {
      {"moving over the view", view, left, -1, KeyCode::None, 0},
      {"reaching for the jump button", view, jump, -1, KeyCode::None, 0},
      {"dragging off the jump button after pressing it", jump, view, 0, KeyCode::None, 0},
      {"dragging left with the left button over the view", view, left, 0, KeyCode::None, -1},
      {"dragging back with the right button over the view", left, view, 1, KeyCode::None, 1},
      {"E", view, view, -1, KeyCode::E, 1},
      {"Q", view, view, -1, KeyCode::Q, -1},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    input.FeedMousePosition(g.from);
    // Lets the leap to the starting point pass before the heading is read, so it cannot count as
    // part of the gesture.
    hub.Frames(2);
    const float before = hub.Yaw();
    if (g.button >= 0) input.FeedMouseButton(g.button, true);
    input.FeedKey(g.key, true);
    for (int i = 1; i <= 10; ++i) {
      input.FeedMousePosition(g.from + (g.to - g.from) * (0.1f * static_cast<float>(i)));
      hub.Frames(1);
    }
    if (g.button >= 0) input.FeedMouseButton(g.button, false);
    input.FeedKey(g.key, false);
    hub.Frames(2);
    float turned = hub.Yaw() - before;
    // The gestures share one hub and their turns add up, so a reading may cross the seam: from 175
    // to -175 is -350 raw and 10 after wrapping.
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    if (g.turn == 0) {
      EXPECT_NEAR(turned, 0, 0.01f);
    } else {
      EXPECT_GT(turned * static_cast<float>(g.turn), 10);
    }
  }
}

}  // namespace
}  // namespace romp::game
