/*
 * Loads the race, parkour and tower scenes and checks that the objects, tags, keys and references
 * which the game looks up are there and agree. LoadCourse loads a scene without stepping a frame,
 * both for the parameterised test over the three courses and for the RaceCourse fixture, which
 * inspect the layout as built. DesktopRace instead goes through an offline room, lets the spawner
 * create a runner and steps frames, so that fed keys, mouse and touches move a real body. Its
 * setup depends on order: room, scene, spawned runner, starting click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/levels/BetControllerFull.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/ChangeSpawn.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/SpawnPersNaProhojdenie.h"
#include "game/levels/courses/ParkourCourses.h"
#include "game/levels/courses/RaceCourseScene.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "game/services/AdsRewardWatch.h"
#include "net/sync/NetworkSession.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/Presentation.h"
#include "present/anim/Animator.h"
#include "present/null/NullBackend.h"
#include "present/render/Camera.h"
#include "present/ui/Button.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// The returned app owns the scene, so pointers found in it are good only while the caller keeps
// the app. A failed load is recorded with EXPECT and the app is still returned, so callers check
// what they look up.
std::unique_ptr<App> LoadCourse(int sceneIndex) {
  AppConfig config;
  config.echoLog = false;
  auto app = std::make_unique<App>(config);
  RegisterGameScenes(*app);
  EXPECT_TRUE(app->scenes().LoadScene(sceneIndex)) << "scene " << sceneIndex;
  // No frame is stepped here, so the physics world is brought up to date with the transforms by
  // hand; raycasts made straight after loading depend on it.
  PhysicsWorld::Of(*app).SyncTransforms();
  return app;
}

// Every checkpoint course: the synchroniser the courses share, and a progress bar whose
// flags are checkpoints in course order and whose key is the course's own.
struct CourseCase {
  // The scene is written out as well as the mode, which lets the test hold SceneOfMode against it.
  int scene;
  int mode;
  const char* progressKey;
};

class EveryCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(EveryCourse, BuildsWithItsSynchroniserAndAProgressBarOverItsCheckpoints) {
  const CourseCase c = GetParam();
  EXPECT_EQ(Scenes::SceneOfMode(c.mode), c.scene);
  std::unique_ptr<App> app = LoadCourse(c.scene);
  EXPECT_NE(app->scenes().FindObjectOfType<SyncScreept1>(), nullptr);
  auto* bar = app->scenes().FindObjectOfType<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->PREFSSKALENAME, c.progressKey);
  GameObject* flags = bar->flagsParent.Get();
  ASSERT_NE(flags, nullptr);
  ASSERT_GE(flags->childCount(), 2u);
  // The bar's markers: the local one shows an icon in child 1, seven others a nickname under
  // their icon.
  ASSERT_TRUE(bar->iconMain);
  EXPECT_GT(bar->iconMain->gameObject().childCount(), 1u);
  EXPECT_EQ(bar->iconPersonages.size(), 7u);
  // The path followed is marker, icon at child 0, then the nickname Text at the icon's child 0.
  // The ASSERTs stop the test before GetChild is asked for a child that is not there.
  for (const auto& marker : bar->iconPersonages) {
    ASSERT_TRUE(marker);
    ASSERT_GT(marker->gameObject().childCount(), 0u);
    GameObject* icon = marker->gameObject().GetChild(0);
    ASSERT_GT(icon->childCount(), 0u);
    EXPECT_NE(icon->GetChild(0)->GetComponent<Text>(), nullptr);
  }
  EXPECT_TRUE(bar->scale && bar->panelFinish);
  EXPECT_FALSE(bar->ImagesForIcons.empty());
  // The runner and the walker both read "CoinsText".
  GameObject* coins = app->scenes().Find("CoinsText");
  ASSERT_NE(coins, nullptr);
  EXPECT_NE(coins->GetComponent<Text>(), nullptr);
  // Building must not log an error either, which catches a piece that complains in the log while
  // its objects are all present.
  EXPECT_EQ(app->log().ErrorCount(), 0u);
}

// A new checkpoint course needs its own row here to be covered, with the scene number that
// SceneOfMode gives for its mode.
INSTANTIATE_TEST_SUITE_P(
    Courses, EveryCourse,
    ::testing::Values(CourseCase{10, kRaceCourseMode, ProfileKeys::kScalePosBet},
                      CourseCase{11, kParkourCourseMode, ProfileKeys::kScalePosParkour},
                      CourseCase{12, kTowerCourseMode, ProfileKeys::kScalePosTower}));

// The race course as its runner and its spawner use it.
class RaceCourse : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests use saves_ and bar_
  // without checking them again. Both point into the scene that app_ owns.
  void SetUp() override {
    app_ = LoadCourse(kRaceCourseSceneIndex);
    saves_ = app_->scenes().Find("Saves");
    ASSERT_NE(saves_, nullptr);
    bar_ = app_->scenes().FindObjectOfType<ProgressBar>();
    ASSERT_NE(bar_, nullptr);
  }
  // World z is the measure of progress along this course; i must be below saves_->childCount().
  float FlagZ(size_t i) const { return saves_->GetChild(i)->transform().position().z; }

  std::unique_ptr<App> app_;
  GameObject* saves_ = nullptr;
  ProgressBar* bar_ = nullptr;
};

TEST_F(RaceCourse, TheFlagsAreOneListForTheBarTheSpawnerAndTheRunnerInCourseOrder) {
  EXPECT_EQ(app_->scenes().activeScene().name, kRaceCourseSceneName);
  EXPECT_EQ(bar_->flagsParent.Get(), saves_);
  auto* spawner = app_->scenes().FindObjectOfType<SpawnPersNaProhojdenie>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->pers, kCourseRunnerTemplate);
  EXPECT_TRUE(app_->templates().Has(spawner->pers));
  ASSERT_GE(saves_->childCount(), 12u);
  // Equal sizes are asserted first because the loop indexes the spawner's list with the bar's
  // count.
  ASSERT_EQ(spawner->flags.size(), saves_->childCount());
  for (size_t i = 0; i < saves_->childCount(); ++i) {
    GameObject* flag = saves_->GetChild(i);
    SCOPED_TRACE(flag->name());
    EXPECT_EQ(spawner->flags[i].Get(), flag) << "flag i of the bar is flag i of the spawner";
    EXPECT_TRUE(flag->CompareTag(Tags::kSave));
    auto* trigger = flag->GetComponent<Collider>();
    ASSERT_TRUE(trigger && trigger->isTrigger());
    // The runner spawns on the centre line at the flag and finds the flag's number by name.
    EXPECT_FLOAT_EQ(flag->transform().position().x, 0);
    // Strictly growing z rules out two flags at one place: 0, 40, 80 passes and 0, 40, 40 fails.
    if (i > 0) {
      EXPECT_GT(FlagZ(i), FlagZ(i - 1));
    }
    // Comparing with the earlier flags alone still covers each pair, when its later flag comes up.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(saves_->GetChild(j)->name(), flag->name());
    // The runner sets the bool "AnimGo" on child 0's animator: the flag goes up.
    ASSERT_GT(flag->childCount(), 0u);
    auto* cloth = flag->GetChild(0)->GetComponent<Animator>();
    ASSERT_NE(cloth, nullptr);
    // Setting the bool only asks for the change; the animator needs the step of 0.1 seconds to
    // enter the state that is read next.
    cloth->SetBool(CourseKit::kFlagAnimation, true);
    cloth->Step(0.1f);
    EXPECT_EQ(cloth->GetCurrentAnimatorStateInfo().name, "Raised");
  }
  // The stored checkpoint 0 is the start line: there is ground under it.
  RaycastHit ground;
  // Looks 3 units straight down from flag 0, so a start hanging higher than that above the ground
  // fails.
  EXPECT_TRUE(PhysicsWorld::Of(*app_).Raycast(saves_->GetChild(0)->transform().position(),
                                              {0, -1, 0}, ground, 3));
  EXPECT_EQ(app_->log().ErrorCount(), 0u);
}

TEST_F(RaceCourse, TheCourseRunsFromTheGuideToTheFinishOverEveryKindOfPiece) {
  auto tagged = [&](const char* tag) { return app_->scenes().FindGameObjectsWithTag(tag); };
  std::vector<GameObject*> guide = tagged(Tags::kGuide);
  std::vector<GameObject*> finish = tagged(Tags::kFinish);
  ASSERT_EQ(guide.size(), 1u);
  ASSERT_EQ(finish.size(), 1u);
  const float start = FlagZ(0);
  const float end = finish[0]->transform().position().z;
  // Lengths are measured from flag 0 and not from the world origin, so moving the whole course
  // leaves the limits valid.
  EXPECT_LT(guide[0]->transform().position().z - start, 30) << "the save guide opens early";
  EXPECT_GT(end - start, 1500);
  EXPECT_LT(end - start, 2500);
  EXPECT_GT(end, FlagZ(saves_->childCount() - 1)) << "the finish is past the last flag";
  for (const char* tag : {Tags::kCoin, Tags::kTrap, Tags::kWater, Tags::kSlime, Tags::kHeight,
                          Tags::kRespawn, Tags::kAnimOn}) {
    EXPECT_FALSE(tagged(tag).empty()) << tag;
  }
  // Each "AnimOn" zone lies before the animated piece it wakes, whose animator waits for it.
  for (GameObject* zone : tagged(Tags::kAnimOn)) {
    SCOPED_TRACE(zone->name());
    auto* piece = zone->GetComponentInChildren<Animator>(true);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->enabled());
    const float zoneZ = zone->transform().position().z;
    const float pieceZ = piece->transform().position().z;
    EXPECT_GT(pieceZ, zoneZ);
    // A runner revived between the zone and the piece would never wake it.
    for (const char* tag : {Tags::kSave, Tags::kRespawn})
      for (GameObject* flag : tagged(tag)) {
        const float z = flag->transform().position().z;
        // The forbidden stretch begins 2.5 before the zone's position and ends at the piece. With
        // a zone at z 100 and its piece at 130, a flag at 97 or 130 passes and one at 98 or 120
        // fails.
        EXPECT_FALSE(z > zoneZ - 2.5f && z < pieceZ) << flag->name();
      }
  }
}

TEST_F(RaceCourse, TheFrameWiresTheFlagPanelButtonsAndCamera) {
  GameObject& holder = bar_->gameObject();
  auto* panel = holder.GetComponent<ChangeSpawn>();
  ASSERT_NE(panel, nullptr) << "the flag panel sits with the progress bar";
  EXPECT_NE(holder.GetComponent<GuideClickToSave>(), nullptr);
  EXPECT_NE(holder.GetComponent<AdsRewardWatch>(), nullptr);
  // The panel and the bar have to share one key, or they would disagree about which flags have
  // been reached.
  EXPECT_EQ(panel->PREFSSKALENAME, bar_->PREFSSKALENAME);
  EXPECT_TRUE(app_->templates().Has(panel->flagObj)) << "a dropped flag must be creatable";
  ASSERT_TRUE(panel->buttonFlag);
  EXPECT_GE(panel->buttonFlag->gameObject().childCount(), 2u) << "child 0 image, child 1 text";
  EXPECT_TRUE(panel->flagText && panel->buttonAds && panel->buttonAdsRun && panel->panelSpawn &&
              panel->spawnNumberText);

  // The −/+ buttons walk the checkpoint choice within the reached flags.
  app_->store().SetInt(ProfileKeys::kScalePosBet, 3);
  // The stored progress of 3 is in place before the panel opens. Two steps up and one down are
  // then expected to give 2 and 1, both short of that limit.
  panel->OpenPanel();
  // An ASSERT inside a lambda leaves only the lambda, so a missing button is reported and the test
  // carries on with the next step.
  auto press = [&](const char* name) {
    GameObject* o = app_->scenes().Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<Button>()->onClick.Invoke();
  };
  press("ButtonPlus");
  press("ButtonPlus");
  EXPECT_EQ(panel->currentSpawn, 2);
  press("ButtonMinus");
  EXPECT_EQ(panel->currentSpawn, 1);
  press("ButtonClose");
  EXPECT_FALSE(panel->panelSpawn->activeSelf());

  // The runner's buttons: both 3D buttons in reach of the touch rays from the main camera.
  auto* clicker = app_->scenes().FindObjectOfType<ButtonsFullClicker>();
  ASSERT_NE(clicker, nullptr);
  GameObject* camera = app_->scenes().Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(clicker->cam);
  EXPECT_EQ(&clicker->cam->gameObject(), camera);
  for (const char* name : {ButtonsFullClicker::kButtonLeft, ButtonsFullClicker::kButtonRight}) {
    GameObject* button = app_->scenes().Find(name);
    ASSERT_NE(button, nullptr) << name;
    RaycastHit hit;
    Vector3 from = camera->transform().position();
    // This is a direction and not a point. Its length is dropped by Normalized, so kTouchRay alone
    // limits the reach.
    Vector3 to = button->transform().position() - from;
    ASSERT_TRUE(
        PhysicsWorld::Of(*app_).Raycast(from, to.Normalized(), hit, ButtonsFullClicker::kTouchRay))
        << name;
    // The hit must be the button itself, so another collider standing between the camera and the
    // arrow fails here.
    EXPECT_EQ(&hit.collider->gameObject(), button);
  }
  press("ButtonJump");
  // No frame is stepped after the press, so the flag is read before a frame could use it up.
  EXPECT_TRUE(clicker->jump1);
  for (const char* name : {"pos_cam", "rot_cam", "TapText", "RoomName", "ButtonExit"})
    EXPECT_NE(app_->scenes().Find(name), nullptr) << name;
  auto* sync = app_->scenes().FindObjectOfType<SyncScreept1>();
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->levelId, Modes::kRun) << "the race plays level 6's rules";
}

// The race course as a desktop player meets it: the scene from the build list in an offline
// room, its spawner's runner, the UI taking pointers first, and a click low on the screen to
// start the run.
struct DesktopRace {
  static constexpr double kStep = 0.02;  // one frame = one physics step
  // The three pointers below refer to objects inside this app, and they stay null when no runner
  // was spawned.
  App app{test::QuietApp("desktop race")};
  BetControllerFull* runner = nullptr;
  Rigidbody* body = nullptr;
  Camera* camera = nullptr;

  // Goes from an empty app to a started run. Offline mode is set before the room is created, and
  // the room before the scene loads, so the spawner starts with a player in a room. ASSERT cannot
  // be used in a constructor, so a missing runner ends the setup early and the test checks the
  // pointers.
  DesktopRace() {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    RegisterGameScenes(app);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session.client().CreateRoom("OfflineRace", options);
    app.Frame(kStep);
    EXPECT_TRUE(session.LoadScene(kRaceCourseSceneIndex));
    Seconds(0.7);  // the spawner creates the runner half a second in
    runner = app.scenes().FindObjectOfType<BetControllerFull>();
    if (!runner) return;
    body = runner->GetComponent<Rigidbody>();
    camera = app.scenes().FindObjectOfType<ButtonsFullClicker>()->cam.Get();
    Click({640, 100});  // below the tap line, away from both arrows
  }
  // Runs whole frames, rounding s up: 0.05 seconds becomes three frames of 0.02.
  void Seconds(double s) {
    for (double t = 0; t < s; t += kStep) app.Frame(kStep);
  }
  // Press and release get a frame each, so the game sees the button down in one frame and up in
  // the next.
  void Click(Vector2 at) {
    app.input().FeedMousePosition(at);
    app.input().FeedMouseButton(0, true);
    app.Frame(kStep);
    app.input().FeedMouseButton(0, false);
    app.Frame(kStep);
  }
  // The test takes these points once and reuses them while the runner moves, which relies on the
  // buttons keeping their place on the screen.
  Vector2 ScreenOf(const char* button) {
    const Vector3 p = camera->WorldToScreenPoint(app.scenes().Find(button)->transform().position());
    return {p.x, p.y};
  }
  float Z() const { return runner->transform().position().z; }
};

TEST(RaceCourseOnADesktop, TheKeysAndTheMouseOnTheArrowsRunTheRunnerBothWaysAsAFingerDoes) {
  DesktopRace race;
  ASSERT_NE(race.runner, nullptr);
  ASSERT_NE(race.camera, nullptr);
  ASSERT_EQ(race.runner->GetComponent<PlayerStates_Full1>()->statePers, 1) << "the click started";
  EXPECT_TRUE(race.runner->PCcontrol) << "a desktop app";
  Input& input = race.app.input();
  const Vector2 right = race.ScreenOf(ButtonsFullClicker::kButtonRight);
  const Vector2 left = race.ScreenOf(ButtonsFullClicker::kButtonLeft);

  // One way to steer. hold is called with true to begin the input and with false to end it; both
  // calls must mean the same key, button or finger, or the input would still be down in the next
  // row.
  struct Way {
    const char* what;
    std::function<void(bool)> hold;
    int direction;  // +1 along the course, -1 back, 0 standing
  };
  // The returned closure outlives this call, so it copies k. It may refer to input because race
  // lasts until the end of the test.
  auto key = [&](KeyCode k) { return [&input, k](bool on) { input.FeedKey(k, on); }; };
  // With press false the button never goes down, which gives the last row: a pointer that merely
  // hovers must not move the runner.
  auto mouse = [&](Vector2 at, bool press) {
    return [&input, at, press](bool on) {
      input.FeedMousePosition(at);
      input.FeedMouseButton(0, on && press);
    };
  };
  auto finger = [&](Vector2 at) {
    return [&input, at](bool on) {
      if (on)
        input.FeedTouchDown(7, at);
      else
        input.FeedTouchUp(7, at);
    };
  };
  // Forward and back in turn, so the runner stays near the start line.
  const Way ways[] = {
      {"D", key(KeyCode::D), 1},
      {"A", key(KeyCode::A), -1},
      {"right arrow", key(KeyCode::RightArrow), 1},
      {"left arrow", key(KeyCode::LeftArrow), -1},
      {"the mouse held on >", mouse(right, true), 1},
      {"the mouse held on <", mouse(left, true), -1},
      {"a finger on >", finger(right), 1},
      {"a finger on <", finger(left), -1},
      {"the mouse over > with no button", mouse(right, false), 0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const float from = race.Z();
    way.hold(true);
    race.Seconds(0.5);
    const float moved = race.Z() - from;
    if (way.direction == 0) {
      EXPECT_NEAR(moved, 0, 0.05f);
    } else {
      // Multiplying by the direction lets one limit serve both ways: 3 units back is -3 times -1,
      // which is 3 and above 1.5.
      EXPECT_GT(moved * static_cast<float>(way.direction), 1.5f);
      EXPECT_GT(race.body->velocity().z * static_cast<float>(way.direction), 5);
    }
    // The input ends and the runner comes to rest before the next row starts, so no speed is
    // carried over into its measurement.
    way.hold(false);
    race.Seconds(0.3);
    EXPECT_NEAR(race.body->velocity().z, 0, 0.3f) << "let go: it stops";
  }
  EXPECT_EQ(race.runner->GetComponent<PlayerStates_Full1>()->statePers, 1) << "still running";

  // Space is the jump button.
  ASSERT_EQ(race.runner->jumps, 2);
  input.FeedKey(KeyCode::Space, true);
  race.Seconds(0.06);
  input.FeedKey(KeyCode::Space, false);
  // Space is held for several frames and yet only one of the two jumps may be spent.
  EXPECT_EQ(race.runner->jumps, 1);
  // Upward speed shows that the body really jumped and that more than the counter changed.
  EXPECT_GT(race.body->velocity().y, 1);
}

}  // namespace
}  // namespace romp::game
