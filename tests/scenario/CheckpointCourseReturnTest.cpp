#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PortalWalk.h"
#include "game/bots/BotApp.h"
#include "game/core/NetworkKeys.h"
#include "game/core/OwnedCharacters.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/BetControllerFull.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/courses/RaceCourseScene.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/PlayersScore.h"
#include "game/match/ProgressBar.h"
#include "net/sync/NetworkView.h"
#include "present/render/Camera.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

constexpr const char* kRacePortal = "8";
constexpr int kWaitingForTap = 3;
constexpr int kPlaying = 1;
// The flag the first player reaches before leaving.
constexpr int kFlag = 3;
constexpr int kMoveFinger = 21;

int SceneOf(App& app) { return app.scenes().activeScene().buildIndex; }

game::BetControllerFull* OwnRunner(App& app) {
  net::NetworkView* own = game::bot::OwnView(app, game::kCourseRunnerTemplate);
  return own ? own->GetComponent<game::BetControllerFull>() : nullptr;
}

game::ProgressBar* Bar(App& app) { return app.scenes().FindObjectOfType<game::ProgressBar>(); }

GameObject* Flag(App& app, int k) {
  game::ProgressBar* bar = Bar(app);
  GameObject* flags = bar ? bar->flagsParent.Get() : nullptr;
  return flags && static_cast<size_t>(k) < flags->childCount() ? flags->GetChild(k) : nullptr;
}

bool OnCourse(App& app) {
  game::BetControllerFull* runner = OwnRunner(app);
  return SceneOf(app) == game::kRaceCourseSceneIndex && runner && runner->IsOwner();
}

int SeenScalePos(App& viewer, const std::string& nickname) {
  const net::ClientRoom* room = ScenarioWorld::ClientOf(viewer).Room();
  if (!room) return -1;
  for (const auto& [number, p] : room->players)
    if (p.nickname == nickname) return game::PlayerInt(p, game::PlayerKeys::kScalePos);
  return -1;
}

struct CheckpointCourseReturn : ::testing::Test {
  ScenarioWorld world{net::SimSettings{}, 1.0 / 30.0};

  App& HubPlayer(const std::string& name, int hero) {
    App& app = OpenHub(world, name, [&](App& a) {
      StoreNickname(a, name);
      a.store().SetInt(game::ProfileKeys::kCharacterN, hero);
      game::OwnedCharacters::MarkOwned(a, hero);  // the start menu keeps only an owned one
    });
    EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 15)) << name;
    return app;
  }

  // Through the race portal onto the course, with the own runner spawned.
  void EnterCourse(App& app) {
    PortalWalk walk;
    ASSERT_TRUE(walk.Start(app, kRacePortal)) << app.name();
    ASSERT_TRUE(world.RunUntil([&] { return !walk.Frame(app); }, 5)) << "walked into the gate";
    EXPECT_TRUE(Lobby(app)->startedGame);
    ASSERT_TRUE(world.RunUntil([&] { return OnCourse(app); }, 10)) << app.name();
  }

  // The runner waits for the tap that starts its run; a tap low on the screen gives it.
  void Start(App& app) {
    ASSERT_TRUE(world.RunUntil(
        [&] {
          auto* states = OwnRunner(app)->GetComponent<game::PlayerStates_Full1>();
          return states && states->statePers == kWaitingForTap;
        },
        5));
    app.input().FeedMousePosition({200, 100});
    app.input().FeedMouseButton(0, true);
    world.sim().Step();
    app.input().FeedMouseButton(0, false);
    world.sim().Step();
    EXPECT_EQ(OwnRunner(app)->GetComponent<game::PlayerStates_Full1>()->statePers, kPlaying);
  }

  // Holds a finger on the on-screen "forward" button for the given time.
  void RunForward(App& app, double seconds) {
    GameObject* button = app.scenes().Find(game::ButtonsFullClicker::kButtonRight);
    Camera* camera = Camera::main(app);
    ASSERT_TRUE(button && camera);
    const Vector3 at = camera->WorldToScreenPoint(button->transform().position());
    app.input().FeedTouchDown(kMoveFinger, {at.x, at.y});
    world.Seconds(seconds);
    app.input().FeedTouchUp(kMoveFinger, {at.x, at.y});
    world.sim().Step();
  }

  void Leave(App& app) {
    // The exit button on the course's canvas.
    GameObject* exit = app.scenes().Find("ButtonExit");
    ASSERT_TRUE(exit && exit->GetComponent<Button>());
    exit->GetComponent<Button>()->onClick.Invoke();
    // The exit leads to the start menu; the player takes its hub action back into the hub.
    ASSERT_TRUE(world.RunUntil([&] { return SceneOf(app) == game::Scenes::kEntry; }, 15));
    ASSERT_TRUE(HubFromMenu(world, app));
  }
};

TEST_F(CheckpointCourseReturn, TheRunnerComesBackAtItsFurthestFlagAndEachBarShowsTheOther) {
  App& ada = HubPlayer("Ada", 2);
  App& ben = HubPlayer("Ben", 1);

  EnterCourse(ada);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ada.store().GetInt(game::ProfileKeys::kScalePosBet), 0);
  Start(ada);
  ASSERT_FALSE(HasFatalFailure());
  // The runner goes into the k-th flag's trigger.
  game::BetControllerFull* runner = OwnRunner(ada);
  GameObject* flag = Flag(ada, kFlag);
  ASSERT_NE(flag, nullptr);
  runner->transform().SetPosition(flag->transform().position() + Vector3{0, 0.3f, 0});
  ASSERT_TRUE(world.RunUntil(
      [&] { return ada.store().GetInt(game::ProfileKeys::kScalePosBet) == kFlag; }, 2));
  EXPECT_EQ(ada.store().PendingChanges(), 0u) << "the reached flag is flushed at once";
  EXPECT_EQ(Bar(ada)->currentFlag, kFlag);

  Leave(ada);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ada.store().GetInt(game::ProfileKeys::kScalePosBet), kFlag);
  // The empty course room has gone by the time the next runner comes.
  world.Seconds(4);

  // Ben opens a course room; Ada comes back through the portal and finds it.
  EnterCourse(ben);
  ASSERT_FALSE(HasFatalFailure());
  EnterCourse(ada);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(RoomName(ada), RoomName(ben));
  EXPECT_EQ(ScenarioWorld::ClientOf(ada).Room()->PlayerCount(), 2u);

  // Ada starts at flag k (on the centre line, within the spawn's spread along z).
  const Vector3 flagK = Flag(ada, kFlag)->transform().position();
  const Vector3 start = OwnRunner(ada)->transform().position();
  EXPECT_NEAR(start.x, 0, 1e-3);
  EXPECT_NEAR(start.z, flagK.z, 0.6);
  EXPECT_NEAR(start.y, flagK.y, 1.0);
  EXPECT_EQ(Bar(ada)->currentFlag, kFlag);
  // Ben starts at the course's start.
  const Vector3 flag0 = Flag(ben, 0)->transform().position();
  EXPECT_NEAR(OwnRunner(ben)->transform().position().z, flag0.z, 0.6);

  // Both run; Ben takes a few steps forward on the button.
  Start(ada);
  ASSERT_FALSE(HasFatalFailure());
  Start(ben);
  ASSERT_FALSE(HasFatalFailure());
  const float benFrom = OwnRunner(ben)->transform().position().z;
  RunForward(ben, 1.0);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(OwnRunner(ben)->transform().position().z, benFrom + 3) << "the button moves it";
  world.Seconds(1);

  // Each bar shows the other's marker at the other's "scalePos".
  struct View {
    App* viewer;
    App* other;
  };
  for (const View& v : {View{&ada, &ben}, View{&ben, &ada}}) {
    SCOPED_TRACE(v.viewer->name());
    game::ProgressBar* bar = Bar(*v.viewer);
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->iconPersonagesObj.size(), 2u);
    const int published = SeenScalePos(*v.other, v.other->name());
    EXPECT_EQ(SeenScalePos(*v.viewer, v.other->name()), published);
    EXPECT_TRUE(bar->iconPersonagesObj[0]->activeSelf());
    EXPECT_EQ(bar->iconPersonagesText[0]->text(), v.other->name());
    EXPECT_FLOAT_EQ(bar->iconPersonages[0]->anchoredPosition().x, static_cast<float>(published));
    const int hero = v.other == &ada ? 2 : 1;
    EXPECT_EQ(bar->iconPersonagesImage[0]->sprite().name, bar->ImagesForIcons[hero].name);
    for (size_t k = 1; k < bar->iconPersonagesObj.size(); ++k)
      EXPECT_FALSE(bar->iconPersonagesObj[k]->activeSelf()) << "marker " << k;
  }
  // Ada's marker stands at flag k, Ben's near the start.
  game::ProgressBar& adaBar = *Bar(ada);
  const float atFlagK =
      game::ProgressBar::BarPosition(adaBar.DistanceToFlag(kFlag), adaBar.fullDistance);
  EXPECT_NEAR(SeenScalePos(ben, "Ada"), atFlagK, 2);
  EXPECT_GT(SeenScalePos(ada, "Ben"), 0);
  EXPECT_LT(SeenScalePos(ada, "Ben"), SeenScalePos(ben, "Ada"));
  EXPECT_EQ(ada.log().ErrorCount(), 0u);
  EXPECT_EQ(ben.log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace romp::test
