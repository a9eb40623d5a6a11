/*
 * Runs two apps against one networked room to check how a player leaves a course, by the exit
 * button or by a lost connection. SetUpGame builds the same scenes in both apps, and CourseRoom
 * connects them, spawns a character owned by Runner and lets the progress bar publish its
 * position. Each test then acts on Runner and reads the result on both sides: Runner's own state,
 * and what Watcher still sees of the character, the seat and the published positions. The tests
 * rely on the marker already being live when setup ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/NetworkKeys.h"
#include "game/match/ButtonExit1.h"
#include "game/match/DisconnectedPlayer1.h"
#include "game/match/ProgressBar.h"
#include "net/sync/NetworkView.h"
#include "present/ui/RectTransform.h"
#include "scenario/ScenarioWorld.h"

namespace romp::game {
namespace {

using test::ScenarioWorld;

constexpr int kCourseScene = Scenes::kFirstCourse;
// Must stay longer than the 1.5 s the exit test waits, because that test then expects to find the
// seat still in the room but inactive.
constexpr uint32_t kSeatKeptMs = 3000;

// A start menu (scene 0), a course with a progress bar and an exit button, and a networked
// character template.
void SetUpGame(App& app) {
  app.scenes().AddScene(Scenes::kEntry, "Menu", [](App&) {});
  app.scenes().AddScene(kCourseScene, "Course", [](App& a) {
    GameObject* flags = a.CreateObject("Flags");
    for (float z : {0.0f, 10.0f, 110.0f})
      a.CreateObject("Flag", flags)->transform().SetPosition({0, 0, z});
    GameObject* o = a.CreateObject("ProgressBar");
    auto* bar = o->AddComponent<ProgressBar>();
    bar->flagsParent = flags;
    bar->iconMain = a.CreateObject("Main", o)->AddComponent<RectTransform>();
    GameObject* exit = a.CreateObject("ButtonExit");
    exit->AddComponent<ButtonExit1>()->progressBar = bar;
    GameObject* panel = a.CreateObject("PanelDisconnect");
    // Starts hidden, so finding it active later proves that the lost connection opened it.
    panel->SetActive(false);
    exit->AddComponent<DisconnectedPlayer1>()->panelDisconnect = panel;
  });
  // SetUpGame runs for both apps, so Watcher knows the template too and can build its own copy of
  // the character Runner instantiates.
  app.templates().Register("Walker",
                           [](GameObject& root) { root.AddComponent<net::NetworkView>(); });
}

// Notes every "scalePos" another player publishes, as this client receives it.
class ScalePosWatch : public Component, public net::ClientListener {
 public:
  std::vector<std::pair<std::string, int>> seen;
  void OnEnable() override { net::NetworkSession::Of(app())->AddCallbackTarget(*this, *this); }
  void OnPlayerPropertiesChanged(const net::Player& p, const net::PropertyMap& changed,
                                 uint32_t) override {
    // The map holds whatever changed, which need not include this key, so look it up before
    // reading a value.
    auto it = changed.find(PlayerKeys::kScalePos);
    if (!p.isLocal && it != changed.end()) seen.emplace_back(p.nickname, it->second.AsInt());
  }
};

struct CourseRoom : ::testing::Test {
  ScenarioWorld world;
  App* runner = nullptr;
  App* watcher = nullptr;
  GameObject* walker = nullptr;
  ScalePosWatch* watch = nullptr;

  void SetUp() override {
    // Runner enters first and so creates the room, and Watcher joins it. The conditional at the
    // end of the loop depends on that order: it fills runner while that is null, then watcher.
    for (const char* name : {"Runner", "Watcher"}) {
      App& app = world.AddApp(name, SetUpGame);
      app.scenes().LoadScene(kCourseScene);
      auto& c = ScenarioWorld::ClientOf(app);
      ASSERT_TRUE(c.Connect());
      ASSERT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
      net::RoomOptions options;
      options.playerTtlMs = kSeatKeptMs;
      c.JoinOrCreateRoom("course", options);
      ASSERT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
      (runner ? watcher : runner) = &app;
    }
    watch = watcher->CreateObject("Watch")->AddComponent<ScalePosWatch>();
    walker = ScenarioWorld::Session(*runner).Instantiate("Walker", {0, 0, 0}, {});
    ASSERT_NE(walker, nullptr);
    ProgressBar& bar = Bar();
    // The bar is pointed at the character by hand. The move to z = 40 and the half second after it
    // give it something to publish; without the check that Watcher received it, a later "nothing
    // more was sent" would pass even with a dead marker.
    bar.pers = walker;
    bar.checkPosPers = true;
    walker->transform().SetPosition({0, 0, 40});
    world.Seconds(0.5);
    ASSERT_FALSE(watch->seen.empty()) << "the marker follows the character";
    ASSERT_EQ(ViewsOf(*watcher, RunnerNumber()), 1u);
  }

  ProgressBar& Bar() { return *runner->scenes().FindObjectOfType<ProgressBar>(); }
  ButtonExit1& Exit() { return *runner->scenes().FindObjectOfType<ButtonExit1>(); }
  uint32_t RunnerNumber() { return ScenarioWorld::ClientOf(*runner).LocalPlayerNumber(); }
  // Counts in the given app's own view list, so the same owner number can give 1 on Watcher and 0
  // on Runner.
  static size_t ViewsOf(App& app, uint32_t owner) {
    size_t n = 0;
    for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
      n += v->ownerNumber() == owner ? 1 : 0;
    return n;
  }
  static GameObject& Panel(App& app) {
    return *app.scenes().FindObjectOfType<DisconnectedPlayer1>()->panelDisconnect.Get();
  }
  int Scene(App& app) { return app.scenes().activeScene().buildIndex; }
};

TEST_F(CourseRoom, ExitStopsTheMarkerFirstRemovesTheCharacterLeavesAndLoadsTheMenu) {
  // Taken while Runner is still in the room, since the number is needed to look for its views and
  // seat after it has left.
  const uint32_t number = RunnerNumber();
  const size_t sendsBefore = watch->seen.size();
  // A last move that the bar would publish if it still followed the character.
  walker->transform().SetPosition({0, 0, 90});

  Exit().ButtonX();
  // No frame runs between the click and these two checks, so both effects must happen inside
  // ButtonX itself.
  EXPECT_FALSE(Bar().checkPosPers);
  EXPECT_EQ(ViewsOf(*runner, number), 0u) << "the local copy goes at once";

  world.Seconds(1.5);
  EXPECT_EQ(watch->seen.size(), sendsBefore) << "no position after the exit";
  EXPECT_EQ(ViewsOf(*watcher, number), 0u) << "the others lose the character too";
  EXPECT_FALSE(ScenarioWorld::ClientOf(*runner).InRoom());
  EXPECT_TRUE(ScenarioWorld::ClientOf(*runner).IsConnected());
  EXPECT_EQ(Scene(*runner), Scenes::kEntry);
  // Leaving moves just the player who pressed exit; Watcher's scene is untouched.
  EXPECT_EQ(Scene(*watcher), kCourseScene);
  // Left as inactive: the room keeps the seat for its time-to-live.
  const net::Player* seat = ScenarioWorld::ClientOf(*watcher).Room()->Find(number);
  ASSERT_NE(seat, nullptr);
  EXPECT_FALSE(seat->active);
}

TEST_F(CourseRoom, TheMenuLoadsOnlyAfterTheRoomIsLeft) {
  Exit().ButtonX();
  // Stops as soon as Runner is out of the room, which catches the gap before the menu loads. A
  // fixed wait could step over it.
  world.RunUntil([&] { return !ScenarioWorld::ClientOf(*runner).InRoom(); });
  EXPECT_EQ(Scene(*runner), kCourseScene) << "a short pause after leaving";
  world.Seconds(0.5);
  EXPECT_EQ(Scene(*runner), Scenes::kEntry);
}

TEST_F(CourseRoom, WithoutAProgressBarTheExitSaysSoAndStillLeaves) {
  // Only the button's reference is cleared; the bar itself still exists in the scene.
  Exit().progressBar = nullptr;
  Exit().ButtonX();
  EXPECT_TRUE(runner->log().Contains("progressBar bar null"));
  world.Seconds(1.5);
  EXPECT_FALSE(ScenarioWorld::ClientOf(*runner).InRoom());
  EXPECT_EQ(Scene(*runner), Scenes::kEntry);
}

TEST_F(CourseRoom, ALostConnectionShowsTheDisconnectPanelOnlyToThePlayerWhoLostIt) {
  world.network().Sever("Runner");
  ASSERT_TRUE(world.RunUntil([&] { return !ScenarioWorld::ClientOf(*runner).IsConnected(); }, 30));
  // Gives the app a few more frames after the client reports the loss, so the panel has time to
  // react.
  world.Seconds(0.1);
  EXPECT_TRUE(Panel(*runner).activeSelf());
  EXPECT_FALSE(Panel(*watcher).activeSelf());
}

}  // namespace
}  // namespace romp::game
