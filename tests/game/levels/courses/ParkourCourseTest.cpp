/*
 * Checks that the two walking courses can be completed, partly by calculation and partly by
 * playing them. SoloCourse opens a course in an offline room with one player, and ReadCourse turns
 * its platforms into boxes in course order. The geometry tests work out jumps, lifts, rides and
 * respawns on those boxes with the character's own speeds, while other tests move the real
 * character frame by frame. An index into the platform list is the measure of progress, so the
 * children of "Platforms" have to be in course order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/MovingBlok.h"
#include "game/levels/ChangeSpawn.h"
#include "game/levels/SpawnPersParkour1.h"
#include "game/levels/courses/ParkourCourses.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

// kCourses fills this by position, mode first and scene second, while the struct of the same name
// in CourseScenesTest.cpp starts with the scene. Both fields are int, so a swapped pair would
// still compile.
struct CourseCase {
  int mode;
  int scene;
  const char* name;
  const char* key;
};
// Some tests take kCourses[0] and need what that course offers: an object named "Pit1", a moving
// block and a flat gap more than 2 units wide that can be jumped. Putting another row first
// changes what they test.
const CourseCase kCourses[] = {
    {kParkourCourseMode, kParkourCourseSceneIndex, kParkourCourseSceneName,
     ProfileKeys::kScalePosParkour},
    {kTowerCourseMode, kTowerCourseSceneIndex, kTowerCourseSceneName, ProfileKeys::kScalePosTower},
};

// One player alone in an offline room of the course's mode, standing in the course scene.
struct SoloCourse {
  App app{test::QuietApp("course")};
  net::NetworkSession* session = nullptr;

  // storedFlag is an index among the children of "Flags". It goes into the store before the scene
  // loads, because the spawner places the character by it; the character template and the scene
  // are registered before the load for the same reason.
  explicit SoloCourse(const CourseCase& c, int storedFlag = 0) {
    app.store().SetInt(c.key, storedFlag);
    RegisterHubCharacterTemplate(app);
    app.scenes().AddScene(0, "Entry", [](App&) {});
    // The builder runs later, when the scene loads, so it copies the mode and does not hold on to
    // c.
    const int mode = c.mode;
    app.scenes().AddScene(c.scene, c.name, [mode](App& a) { BuildParkourCourseScene(a, mode); });
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.maxPlayers = 8;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{c.mode})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("Offline1", options);
    Frame();
    EXPECT_TRUE(session->LoadScene(c.scene));
    Frame();
  }
  void Frame() { app.Frame(1.0 / 60); }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) Frame();
  }
  // Null until the spawner has created the character, which is why the tests let a second or more
  // pass before asking.
  ControllerPersFreeWalk* Character() {
    return app.scenes().FindObjectOfType<ControllerPersFreeWalk>();
  }
};

// ---- the course as the walking character meets it ----

struct Rect {
  Vector3 centre;  // at the top
  float halfX, halfZ;
  float top() const { return centre.y; }
  // Looks at x and z only, edges included; height is left to the caller. With centre x 10 and
  // halfX 2 it accepts 8 to 12, and a margin of 0.5 widens that to 7.5 to 12.5.
  bool Covers(Vector3 p, float margin = 0) const {
    return std::abs(p.x - centre.x) <= halfX + margin && std::abs(p.z - centre.z) <= halfZ + margin;
  }
};

// The box a collider fills in the world (the courses rotate boxes by quarter turns only).
Rect BoxOf(GameObject& o, float* bottom = nullptr) {
  // The object must carry a BoxCollider. Its size is local, so the world scale is multiplied in,
  // and the box is taken as centred on the object's position.
  Vector3 size = o.GetComponent<BoxCollider>()->size();
  Vector3 s = o.transform().lossyScale();
  size = {size.x * s.x, size.y * s.y, size.z * s.z};
  const Vector3 c = o.transform().position();
  const Vector3 right = o.transform().right();
  // After a quarter turn the right axis points along z, so the two sizes change places: a box 4
  // wide and 10 long then has halfX 5 and halfZ 2. A half turn leaves them as they are.
  const bool turned = std::abs(right.z) > 0.5f;
  const float hx = (turned ? size.z : size.x) * 0.5f;
  const float hz = (turned ? size.x : size.z) * 0.5f;
  if (bottom) *bottom = c.y - size.y * 0.5f;
  return {{c.x, c.y + size.y * 0.5f, c.z}, hx, hz};
}

// Horizontal distance between the nearest edges, with height ignored. An axis on which the boxes
// overlap or touch counts as zero; spaces of 3 in x and 4 in z give 5.
float EdgeGap(const Rect& a, const Rect& b) {
  const float dx = std::max(0.0f, std::abs(a.centre.x - b.centre.x) - (a.halfX + b.halfX));
  const float dz = std::max(0.0f, std::abs(a.centre.z - b.centre.z) - (a.halfZ + b.halfZ));
  return std::hypot(dx, dz);
}

// The middle of the space between two platforms, seen from above.
Vector3 GapMiddle(const Rect& a, const Rect& b) {
  // Spans 0 to 4 and 6 to 10 give lo 6 and hi 4, whose mean 5 is the middle of the space. Spans 0
  // to 4 and 2 to 8 give 2 and 4, so the overlap's middle is 3.
  auto middle = [](float ca, float ha, float cb, float hb) {
    const float lo = std::max(ca - ha, cb - hb);
    const float hi = std::min(ca + ha, cb + hb);
    return (lo + hi) * 0.5f;  // the overlap's middle, or the middle of the space between
  };
  return {middle(a.centre.x, a.halfX, b.centre.x, b.halfX), 0,
          middle(a.centre.z, a.halfZ, b.centre.z, b.halfZ)};
}

// What the character can do, from its own numbers.
struct Jumping {
  float takeOff;  // vertical speed of a jump
  float gravity;
  float speed;  // walking speed
  // Can a take-off at vertical speed v clear `gap` and land `rise` higher (keeping a margin
  // for a player's timing)?
  bool Reaches(float v, float gap, float rise) const {
    constexpr float kMargin = 0.4f;
    // Asks for 0.1 of height to spare: at v 6 and gravity 10 the peak is 1.8, so a rise of up to
    // about 1.7 passes. This also keeps the square root below from receiving a negative number.
    const float disc = v * v - 2 * gravity * (rise + 0.1f);
    if (disc < 0) return false;
    // The later of the two moments at height rise, when the character is coming down. With v 6,
    // gravity 10 and rise 1 it is (6 + 4) / 10 = 1 second; at speed 5 that allows a gap of 5 - 0.4
    // = 4.6.
    const float t = (v + std::sqrt(v * v - 2 * gravity * rise)) / gravity;
    return gap <= speed * t - kMargin;
  }
};

struct Course {
  std::vector<Rect> platforms;  // in course order

  // The platform a point stands on (its top within `height` below), or -1.
  int Under(Vector3 p, float height = 0.3f) const {
    // The first match wins. The 0.01 allows for rounding, and height says how far above the top
    // still counts as standing: the tests pass 0.05 for the feet of objects and keep 0.3 for
    // characters and markers.
    for (size_t i = 0; i < platforms.size(); ++i)
      if (platforms[i].Covers(p) && p.y >= platforms[i].top() - 0.01f &&
          p.y <= platforms[i].top() + height)
        return static_cast<int>(i);
    return -1;
  }
};

// Copies the boxes as they are now, so the result does not follow later movement. Without a
// "Platforms" object the list is empty.
Course ReadCourse(App& app) {
  Course c;
  if (GameObject* parent = app.scenes().Find("Platforms"))
    for (const auto& child : parent->children()) c.platforms.push_back(BoxOf(*child));
  return c;
}

// The foot of a trigger standing on the course.
Vector3 FootOf(GameObject& o) {
  float bottom = 0;
  BoxOf(o, &bottom);
  Vector3 foot = o.transform().position();
  foot.y = bottom;
  return foot;
}

std::vector<GameObject*> Tagged(App& app, const char* tag) {
  return app.scenes().FindGameObjectsWithTag(tag);
}

// Respawn1's choice for a character at p: the nearest "Resp" marker within 100 (no crane cube
// on the courses, so every marker counts).
GameObject* RespawnFor(App& app, Vector3 p) {
  // This repeats the game's rule and does not call it, so a change to the rule has to be made here
  // too. The strict comparison lets the first of two equally near markers win, and null means that
  // none is closer than 100.
  GameObject* best = nullptr;
  float bound = 100;
  for (GameObject* m : Tagged(app, "Resp")) {
    const float d = Vector3::Distance(p, m->transform().position());
    if (d < bound) {
      bound = d;
      best = m;
    }
  }
  return best;
}

TEST(ParkourCourses, EachCourseBuildsWithItsFrameAndPutsTheCharacterOnTheStoredFlag) {
  for (const CourseCase& c : kCourses) {
    SCOPED_TRACE(c.name);
    // Flag 4 is used and not the default 0, so a spawner that ignored the stored value would be
    // noticed.
    SoloCourse course(c, 4);
    App& app = course.app;
    ASSERT_EQ(app.scenes().activeScene().name, c.name);

    auto* registry = InitializationObjects::Find(app);
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->ControlPanelFreeWalk && registry->Circle && registry->JumpB &&
                registry->soundController2 && registry->textCoin && registry->buttonsEmotions);
    ProgressBar* bar = registry->progressBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->PREFSSKALENAME, c.key);
    GameObject* flags = app.scenes().Find("Flags");
    ASSERT_NE(flags, nullptr);
    EXPECT_GE(flags->childCount(), 12u);
    EXPECT_EQ(bar->flagsParent.Get(), flags);
    auto* panel = bar->gameObject().GetComponent<ChangeSpawn>();
    ASSERT_NE(panel, nullptr) << "the flag panel sits on the bar's object";
    EXPECT_EQ(panel->PREFSSKALENAME, c.key);
    EXPECT_NE(bar->gameObject().GetComponent<GuideClickToSave>(), nullptr);

    auto* sync = app.scenes().FindObjectOfType<SyncScreept1>();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->levelId, c.mode);
    EXPECT_TRUE(sync->roomName && sync->panelDisconnect);
    auto* spawner = app.scenes().FindObjectOfType<SpawnPersParkour1>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->pers, kHubCharacterTemplate);
    EXPECT_EQ(spawner->nameScale, c.key);
    EXPECT_EQ(spawner->flagsParent.Get(), flags);
    EXPECT_EQ(spawner->textCoin.Get(), registry->textCoin.Get());
    EXPECT_FLOAT_EQ(spawner->fallD, 180);

    for (const char* tag : {"Coin", "fall", "trap", "b5", "WaterUp", "Guide1", "Resp"})
      EXPECT_FALSE(Tagged(app, tag).empty()) << tag;
    ASSERT_NE(app.scenes().Find("Finish"), nullptr);
    ASSERT_NE(app.scenes().Find("99"), nullptr);
    EXPECT_NE(app.scenes().Find("ButtonExit"), nullptr);
    EXPECT_NE(app.scenes().Find("Main Camera"), nullptr);

    // Gives the spawner time to create the character, and the character time to settle, before its
    // place is compared.
    course.Seconds(1.5);
    ControllerPersFreeWalk* pers = course.Character();
    ASSERT_NE(pers, nullptr) << "spawned";
    const Vector3 flag = flags->GetChild(4)->transform().position();
    const Vector3 at = pers->transform().position();
    EXPECT_NEAR(at.x, flag.x, 0.6f);
    EXPECT_NEAR(at.z, flag.z, 0.6f);
    const Course geometry = ReadCourse(app);
    EXPECT_GE(geometry.Under(at), 0) << "stands on the flag's platform";
    // The tests here expect states to be 1 for a character in play and 0 for one caught by a pit.
    EXPECT_EQ(pers->states, 1);
    EXPECT_EQ(app.log().ErrorCount(), 0u);
  }
}

TEST(ParkourCourses, FlagsComeInCourseOrderAndEveryNextPlatformIsWithinReach) {
  for (const CourseCase& c : kCourses) {
    SCOPED_TRACE(c.name);
    SoloCourse course(c);
    App& app = course.app;
    course.Seconds(1);
    ControllerPersFreeWalk* pers = course.Character();
    ASSERT_NE(pers, nullptr);
    // The jump force is taken as acting for one physics step, so the take-off speed is force times
    // step over mass: 300 * 0.02 / 1 would give 6. Gravity points down, so its y is negated to get
    // a positive size.
    const Jumping jump{
        ControllerPersFreeWalk::kJumpForce * app.time().fixedDeltaTime() / pers->rigidbody1->mass(),
        -PhysicsWorld::Of(app).gravity().y, pers->speedPosX};
    ASSERT_GT(jump.takeOff, 4) << "a jump of about 1.5 units";

    const Course geometry = ReadCourse(app);
    ASSERT_GE(geometry.platforms.size(), 20u);

    // Flags: each stands on a platform, each further along than the one before.
    GameObject* flags = app.scenes().Find("Flags");
    // Starting at -1 lets the first flag stand on platform 0. The strict comparison below also
    // rules out two flags on one platform.
    int last = -1;
    for (const auto& flag : flags->children()) {
      SCOPED_TRACE(flag->name());
      const int on = geometry.Under(FootOf(*flag), 0.05f);
      EXPECT_GE(on, 0) << "on a platform";
      EXPECT_GT(on, last) << "in course order";
      last = on;
    }
    EXPECT_GT(geometry.Under(FootOf(*app.scenes().Find("Finish")), 0.05f), last)
        << "the finish comes after the last flag";

    // Lifts: pads on platforms, water columns in gaps.
    std::vector<Rect> pads;
    for (GameObject* pad : Tagged(app, "b5")) pads.push_back(BoxOf(*pad));
    struct Column {
      Rect box;
      float bottom;
    };
    std::vector<Column> columns;
    for (GameObject* water : Tagged(app, "WaterUp")) {
      Column col;
      col.box = BoxOf(*water, &col.bottom);
      columns.push_back(col);
    }
    // Moving blocks: a deck at each end of its run.
    struct Ferry {
      Rect near, far;
    };
    std::vector<Ferry> ferries;
    for (MovingBlok* blok : app.scenes().FindObjectsOfType<MovingBlok>()) {
      GameObject* deck = blok->gameObject().GetChild(0);  // the deck, then the ride trigger
      ASSERT_NE(deck, nullptr);
      Ferry f;
      f.near = BoxOf(*deck);
      // The block may have moved during the second already played, so the deck's box is shifted
      // back to the start of its run. Started at z 0 and now at 2, the offset is -2; adding travel
      // then gives the far end.
      const Vector3 offset = blok->startPosition() - blok->transform().localPosition();
      f.near.centre = f.near.centre + offset;
      f.far = f.near;
      f.far.centre = f.far.centre + blok->travel;
      ferries.push_back(f);
    }
    const float bounce = ControllerPersFreeWalk::kBatutSpeed;
    // The height still gained after leaving the water at kPersUpSpeed, as v * v / (2 * gravity): 6
    // and 10 would give 1.8.
    const float waterRise = ControllerPersFreeWalk::kPersUpSpeed *
                            ControllerPersFreeWalk::kPersUpSpeed / (2 * jump.gravity);
    // Each step needs one of four ways across: a plain jump, a bounce from a pad, a water column
    // or a moving block. Writing i + 1 < size avoids size - 1, which would wrap round on an empty
    // list.
    for (size_t i = 0; i + 1 < geometry.platforms.size(); ++i) {
      SCOPED_TRACE("platform " + std::to_string(i) + " to " + std::to_string(i + 1));
      const Rect& from = geometry.platforms[i];
      const Rect& to = geometry.platforms[i + 1];
      const float gap = EdgeGap(from, to);
      const float rise = to.top() - from.top();
      // The pad has to lie on the platform being left, within half a unit of its top; one
      // elsewhere is no help for this step.
      bool padHere = false;
      for (const Rect& pad : pads)
        padHere =
            padHere || (from.Covers(pad.centre) && std::abs(pad.centre.y - from.top()) < 0.5f);
      // A column helps when it touches both platforms, its foot can be entered from the first, and
      // its top plus waterRise clears the second by half a unit.
      bool lifted = false;
      for (const Column& col : columns)
        lifted = lifted ||
                 (EdgeGap(col.box, from) < 0.05f && EdgeGap(col.box, to) < 0.05f &&
                  col.bottom <= from.top() + 0.1f && col.box.top() + waterRise >= to.top() + 0.5f);
      // Two ordinary jumps must work, one onto the deck at the start of its run and one off it at
      // the far end; the length of the ride does not matter.
      bool ferried = false;
      for (const Ferry& f : ferries)
        ferried = ferried ||
                  (jump.Reaches(jump.takeOff, EdgeGap(from, f.near), f.near.top() - from.top()) &&
                   jump.Reaches(jump.takeOff, EdgeGap(f.far, to), to.top() - f.far.top()));
      const bool reached = jump.Reaches(jump.takeOff, gap, rise) ||
                           (padHere && jump.Reaches(bounce, gap, rise)) || lifted || ferried;
      EXPECT_TRUE(reached) << "gap " << gap << ", rise " << rise;
    }

    // Headroom: nothing hangs low over a platform, nor over a trampoline's bounce.
    const float bounceTop = bounce * bounce / (2 * jump.gravity);
    for (size_t i = 0; i < geometry.platforms.size(); ++i) {
      for (size_t j = 0; j < geometry.platforms.size(); ++j) {
        if (i == j) continue;
        const Rect& low = geometry.platforms[i];
        const Rect& high = geometry.platforms[j];
        if (EdgeGap(low, high) > 0 || high.top() <= low.top()) continue;
        // Platforms are taken as 1 unit thick, so the underside is at top - 1 and the tops have to
        // be at least 4 apart.
        EXPECT_GE(high.top() - 1 - low.top(), 3.0f) << "platform " << j << " over " << i;
      }
    }
    for (const Rect& pad : pads)
      for (size_t j = 0; j < geometry.platforms.size(); ++j) {
        const Rect& high = geometry.platforms[j];
        const float clearance = high.top() - 1 - pad.top();
        // A clearance above zero means the underside is higher than the pad. With a bounce of 10
        // and gravity 10 the peak is 5, so a platform whose underside is less than 6 above the pad
        // has to lie more than 0.5 to the side.
        if (clearance > 0 && clearance < bounceTop + 1) {
          EXPECT_GT(EdgeGap(pad, high), 0.5f) << "platform " << j << " over a trampoline";
        }
      }
  }
}

TEST(ParkourCourses, ARespawnAfterAPitOrATrapComesBackBeforeIt) {
  for (const CourseCase& c : kCourses) {
    SCOPED_TRACE(c.name);
    SoloCourse course(c);
    App& app = course.app;
    const Course geometry = ReadCourse(app);
    const std::vector<Rect>& steps = geometry.platforms;
    // Where Respawn1 puts a character caught at p: on `platform` or an earlier one; for a trap
    // standing on `platform`, there only nearer the way in (from the platform before) than p.
    auto check = [&](GameObject& hazard, Vector3 p, int platform, bool onPlatform) {
      GameObject* marker = RespawnFor(app, p);
      ASSERT_NE(marker, nullptr) << hazard.name() << " has no marker within reach";
      const Vector3 m = marker->transform().position();
      const int on = geometry.Under(m);
      ASSERT_GE(on, 0) << marker->name() << " stands on a platform";
      EXPECT_LE(on, platform) << hazard.name() << " respawns past it at " << marker->name();
      // Platform 0 has no platform before it to measure from, so there the finer check is left
      // out.
      if (onPlatform && on == platform && platform > 0) {
        // Distance from the previous platform's centre stands for progress on this one: a trap 12
        // away accepts a marker at 9 and rejects one at 14.
        const Vector3 in = steps[static_cast<size_t>(platform) - 1].centre;
        auto flat = [&](Vector3 q) { return std::hypot(q.x - in.x, q.z - in.z); };
        EXPECT_LT(flat(m), flat(p)) << hazard.name() << " respawns past it at " << marker->name();
      }
    };
    const std::vector<GameObject*> pits = Tagged(app, "fall");
    ASSERT_FALSE(pits.empty());
    for (GameObject* pit : pits) {
      SCOPED_TRACE(pit->name());
      // The gap the pit lies under: the one between two platforms in a row whose middle is
      // right above it, a few units below both.
      const Rect box = BoxOf(*pit);
      int gap = -1;
      // Only a gap whose middle is less than 1 unit from the pit's centre is accepted; gap stays
      // -1 when there is none.
      float nearest = 1.0f;
      for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const float low = std::min(steps[i].top(), steps[i + 1].top());
        // Touching platforms leave nothing to fall through. The pit's top must be 1 to 8 units
        // under the lower platform: with that one at 10, between 2 and 9.
        if (EdgeGap(steps[i], steps[i + 1]) == 0 || box.top() > low - 1 || box.top() < low - 8)
          continue;
        const Vector3 middle = GapMiddle(steps[i], steps[i + 1]);
        const float off = std::hypot(middle.x - box.centre.x, middle.z - box.centre.z);
        if (off < nearest) {
          nearest = off;
          gap = static_cast<int>(i);
        }
      }
      ASSERT_GE(gap, 0) << "under a gap of the course";
      // Wherever a fall can reach it: the points of its top that no platform covers.
      for (float fx : {-0.9f, -0.5f, 0.0f, 0.5f, 0.9f})
        for (float fz : {-0.9f, -0.5f, 0.0f, 0.5f, 0.9f}) {
          // A grid of 25 points is tried because the nearest marker can differ from one point of
          // the pit to another.
          const Vector3 p{box.centre.x + fx * box.halfX, box.top(), box.centre.z + fz * box.halfZ};
          bool covered = false;
          for (const Rect& r : steps) covered = covered || (r.Covers(p) && r.top() > p.y);
          // gap is the index of the platform before the gap, so the marker may stand on that one
          // or on an earlier one.
          if (!covered) check(*pit, p, gap, false);
        }
    }
    for (GameObject* trap : Tagged(app, "trap")) {
      SCOPED_TRACE(trap->name());
      const Vector3 foot = FootOf(*trap);
      const int on = geometry.Under(foot, 0.05f);
      ASSERT_GE(on, 0) << "a trap stands on a platform";
      check(*trap, foot, on, true);
    }
  }
}

TEST(ParkourCourses, AFallIntoAPitBringsTheCharacterBackOntoTheCourse) {
  const CourseCase& c = kCourses[0];
  SoloCourse course(c);
  course.Seconds(1);
  ControllerPersFreeWalk* pers = course.Character();
  ASSERT_NE(pers, nullptr);
  GameObject* pit = course.app.scenes().Find("Pit1");
  ASSERT_NE(pit, nullptr);
  // Starting 3 units above the pit, with the speed cleared below, makes the fall a straight drop
  // into this pit.
  const Vector3 over = pit->transform().position() + Vector3{0, 3, 0};
  pers->transform().SetPosition(over);
  pers->rigidbody1->SetVelocity(Vector3::Zero());
  // Ends when the character is caught, or after 120 frames, which is 2 seconds; the ASSERT that
  // follows tells the two apart.
  for (int i = 0; i < 120 && pers->states == 1; ++i) course.Frame();
  ASSERT_EQ(pers->states, 0) << "caught by the pit";
  EXPECT_LT(pers->transform().position().y, over.y - 2.5f);
  course.Seconds(1.5);
  EXPECT_EQ(pers->states, 1);
  const Course geometry = ReadCourse(course.app);
  const int on = geometry.Under(pers->transform().position());
  EXPECT_EQ(on, 0) << "back on the take-off platform";
}

TEST(ParkourCourses, RunningOffTheEdgeWithAJumpCrossesTheWidestFlatGap) {
  SoloCourse course(kCourses[0]);
  course.Seconds(1);
  ControllerPersFreeWalk* pers = course.Character();
  ASSERT_NE(pers, nullptr);
  const Course geometry = ReadCourse(course.app);
  // The widest gap between two platforms at one height that is jumped (a moving block ferries
  // over the wider one).
  size_t from = 0;
  float widest = 0;
  for (size_t i = 0; i + 1 < geometry.platforms.size(); ++i) {
    const Rect& a = geometry.platforms[i];
    const Rect& b = geometry.platforms[i + 1];
    const float gap = EdgeGap(a, b);
    // Equal heights and equal x make this a straight run along z, which one held key can cross.
    if (std::abs(a.top() - b.top()) < 0.01f && std::abs(a.centre.x - b.centre.x) < 0.01f &&
        gap > widest && gap < 3) {
      widest = gap;
      from = i;
    }
  }
  // Without a gap this wide the jump would prove little, and from could still be its starting 0.
  ASSERT_GT(widest, 2.0f);
  const Rect& a = geometry.platforms[from];
  const float edge = a.centre.z + a.halfZ;
  pers->PC = true;
  // Standing 1.5 units before the edge leaves a short run-up, and 0.02 above the top keeps the
  // character out of the platform.
  pers->transform().SetPosition({a.centre.x, a.top() + 0.02f, edge - 1.5f});
  pers->rigidbody1->SetVelocity(Vector3::Zero());
  course.Seconds(0.3);
  course.app.input().FeedKey(KeyCode::W, true);
  // Walks to within 0.25 of the edge so that the jump starts late but still from the platform; the
  // frame limit ends the loop if the character gets stuck.
  for (int i = 0; i < 120 && pers->transform().position().z < edge - 0.25f; ++i) course.Frame();
  course.app.input().FeedKey(KeyCode::Space, true);
  course.Frame();
  course.app.input().FeedKey(KeyCode::Space, false);
  // W stays down through the flight, since the reach was worked out at walking speed, and is let
  // go before the landing place is judged.
  course.Seconds(1.2);
  course.app.input().FeedKey(KeyCode::W, false);
  course.Seconds(0.5);
  EXPECT_EQ(geometry.Under(pers->transform().position()), static_cast<int>(from) + 1)
      << "a gap of " << widest << " is jumped";
  EXPECT_EQ(pers->states, 1);
}

TEST(ParkourCourses, AMovingBlockCarriesTheCharacterStandingOnIt) {
  SoloCourse course(kCourses[0]);
  course.Seconds(1);
  ControllerPersFreeWalk* pers = course.Character();
  ASSERT_NE(pers, nullptr);
  std::vector<MovingBlok*> bloks = course.app.scenes().FindObjectsOfType<MovingBlok>();
  ASSERT_FALSE(bloks.empty());
  MovingBlok* blok = bloks[0];
  Transform& block = blok->transform();
  pers->transform().SetPosition(block.position() + Vector3{0, 0.05f, 0});
  pers->rigidbody1->SetVelocity(Vector3::Zero());
  // Leaves time for the character to become a child of the moving object, which the next check
  // needs.
  course.Seconds(0.3);
  ASSERT_NE(pers->transform().parent(), nullptr) << "riding";
  EXPECT_TRUE(pers->transform().parent()->gameObject().CompareTag("blok"));
  for (int i = 0; i < 90; ++i) {
    course.Frame();
    const Vector3 offset = pers->transform().position() - block.position();
    ASSERT_LT(std::hypot(offset.x, offset.z), 0.3f) << "stays on the deck, frame " << i;
    ASSERT_NEAR(offset.y, 0, 0.1f) << "frame " << i;
  }
  // Without this check a block that stood still would pass the loop above.
  EXPECT_GT(Vector3::Distance(block.position(), blok->startPosition()), 1) << "the block moved";
  EXPECT_EQ(pers->states, 1);
}

TEST(ParkourCourses, AnUnknownModeBuildsNothing) {
  App app(test::QuietApp("bad mode"));
  // Mode 8 has no parkour course, so the builder has to log that and leave the scene without
  // platforms.
  app.scenes().AddScene(0, "Bad", [](App& a) { BuildParkourCourseScene(a, 8); });
  app.scenes().LoadScene(0);
  EXPECT_EQ(app.scenes().Find("Platforms"), nullptr);
  EXPECT_TRUE(app.log().Contains("no parkour course"));
}

}  // namespace
}  // namespace romp::game
