/*
 * Checks a course progress bar that turns a runner's place among flags into bar units, stores the
 * best flag reached and publishes the position to other players. Course sets up the stored index,
 * an offline room, the flags and the bar's widgets, then runs the frame in which Start reads them.
 * Tests call the bar's methods directly or move a runner and step frames. What was published is
 * read from ScalePosLog, which hears the property changes that come back through the session.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/match/ProgressBar.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Notes every "scalePos" the local player publishes, with the time.
class ScalePosLog : public Component, public net::ClientListener {
 public:
  std::vector<std::pair<double, int>> sent;
  void OnEnable() override { net::NetworkSession::Of(app())->AddCallbackTarget(*this, *this); }
  void OnPlayerPropertiesChanged(const net::Player& p, const net::PropertyMap& changed,
                                 uint32_t) override {
    auto it = changed.find(PlayerKeys::kScalePos);
    // Changes without this key are skipped, as are those of other players, so the list holds only
    // what this bar's player sent.
    if (p.isLocal && it != changed.end())
      sent.emplace_back(app().time().time(), it->second.AsInt());
  }
};

// A course of four flags on the z axis: 0, 10, 60, 110. The counted length (flag 1 to the
// last) is 100, so a bar unit is a fifth of a course unit and flag k sits at 5 × its distance.
struct Course {
  App app{test::QuietApp("course")};
  ProgressBar* bar = nullptr;
  ScalePosLog* sends = nullptr;
  RectTransform* scale = nullptr;
  RectTransform* main = nullptr;
  std::vector<GameObject*> markers;

  explicit Course(int stored, bool posyOn = true, const char* key = "scalePosBet") {
    // Stored before the bar exists, because Start takes its first flag from this key.
    app.store().SetInt(key, stored);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    session.client().CreateRoom("solo", {});
    Frame();
    sends = app.CreateObject("Log")->AddComponent<ScalePosLog>();
    GameObject* flags = app.CreateObject("Flags");
    for (float z : {0.0f, 10.0f, 60.0f, 110.0f})
      app.CreateObject("Flag", flags)->transform().SetPosition({0, 0, z});
    {
      SceneManager::BuildScope scope(app.scenes());
      GameObject* o = app.CreateObject("ProgressBar");
      bar = o->AddComponent<ProgressBar>();
      // The key, flags and widgets are all assigned before the next frame, since Start runs then
      // and works from them.
      bar->PREFSSKALENAME = key;
      bar->posyOn = posyOn;
      bar->flagsParent = flags;
      scale = app.CreateObject("Scale", o)->AddComponent<RectTransform>();
      bar->scale = scale;
      GameObject* m = app.CreateObject("Main", o);
      main = m->AddComponent<RectTransform>();
      app.CreateObject("Frame", m);
      app.CreateObject("Icon", m)->AddComponent<Image>();
      bar->iconMain = main;
      // Each marker nests an icon that holds a nick, and the main marker has a frame before its
      // icon. The tests keep the marker objects to check that they are hidden.
      for (int i = 0; i < 3; ++i) {
        GameObject* marker = app.CreateObject("Marker", o);
        GameObject* icon = app.CreateObject("Icon", marker);
        icon->AddComponent<Image>();
        app.CreateObject("Nick", icon)->AddComponent<Text>();
        bar->iconPersonages.emplace_back(marker->AddComponent<RectTransform>());
        markers.push_back(marker);
      }
    }
    Frame();  // Start
    Frame();  // the service's echo of what Start published
  }
  void Frame(double dt = 0.05) { app.Frame(dt); }
  float width() const { return scale->sizeDelta().x; }
};

TEST(ProgressBar, StartShowsTheStoredFlagAndLowersAnIndexPastTheLastFlag) {
  struct Case {
    int stored;
    int storedAfter;
    int currentFlag;
    float width;
  };
  // Widths are five times a flag's distance, capped at 500: flag 2 at 60 gives 300, and flag 3 at
  // 110 would give 550 but stops at 500. Index 9 is lowered to 3, the last flag.
  for (Case c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 50}, Case{2, 2, 2, 300}, Case{3, 3, 3, 500},
                 Case{9, 3, 3, 500}}) {
    SCOPED_TRACE(c.stored);
    Course course(c.stored);
    EXPECT_FLOAT_EQ(course.bar->fullDistance, 100);
    EXPECT_EQ(course.app.store().GetInt("scalePosBet"), c.storedAfter);
    EXPECT_EQ(course.bar->currentFlag, c.currentFlag);
    EXPECT_FLOAT_EQ(course.width(), c.width);
    EXPECT_FLOAT_EQ(course.scale->sizeDelta().y, 8);
    // The first value the others see is the stored flag index itself.
    ASSERT_FALSE(course.sends->sent.empty());
    // For a stored 9 this is 9, although the store and currentFlag already read 3 by now.
    EXPECT_EQ(course.sends->sent.front().second, c.stored);
  }
  // The clamp is not flushed on its own.
  Course past(9);
  EXPECT_GT(past.app.store().PendingChanges(), 0u);
}

TEST(ProgressBar, TheMarkerCountsFromTheCurrentFlagPlusTheStraightDistanceToIt) {
  struct Case {
    bool posyOn;
    Vector3 at;
    float position;
  };
  // Counting from flag 1 (10 course units in): 5 × (10 + distance to flag 1).
  for (Case c :
       {Case{true, {0, 0, 14}, 70}, Case{true, {0, 3, 14}, 75}, Case{false, {0, 3, 14}, 70},
        Case{true, {0, 0, 6}, 70}, Case{true, {0, 0, 200}, 500}}) {
    Course course(1, c.posyOn);
    course.bar->SetPosMainIcon(c.at.x, c.at.y, c.at.z);
    EXPECT_FLOAT_EQ(course.main->anchoredPosition().x, c.position)
        << c.posyOn << " " << c.at.y << " " << c.at.z;
    EXPECT_FLOAT_EQ(course.main->anchoredPosition().y, 0);
  }
  EXPECT_FLOAT_EQ(ProgressBar::BarPosition(10, 0), 0) << "a course too short to measure";
}

TEST(ProgressBar, ScalePosGoesOutAtMostEveryThirdOfASecondAndOnlyOnWholeUnitMoves) {
  Course course(1);
  GameObject* runner = course.app.CreateObject("Runner");
  runner->transform().SetPosition({0, 0, 10});
  course.bar->pers = runner;
  course.bar->checkPosPers = true;
  // Discards what Start published, so only sends caused by the runner are timed.
  course.sends->sent.clear();

  // Fast: a whole bar unit (0.2 course units) every 0.05 s frame, for 2 s.
  for (int i = 0; i < 40; ++i) {
    runner->transform().Translate({0, 0, 0.2f}, Space::World);
    course.Frame();
  }
  const auto& sent = course.sends->sent;
  // Two seconds with at least 0.3 s between sends leave room for about seven, so the bounds allow
  // a little either way.
  ASSERT_GE(sent.size(), 5u);
  EXPECT_LE(sent.size(), 8u);
  for (size_t i = 1; i < sent.size(); ++i) {
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(sent[i].first - sent[i - 1].first, 0.3 - 1e-6) << i;
    EXPECT_GT(sent[i].second, sent[i - 1].second);
  }
  // Standing still, or shuffling inside one whole unit, sends nothing more.
  const size_t before = sent.size();
  runner->transform().Translate({0, 0, 0.1f}, Space::World);  // half a unit: 92.5
  // The runner now swings between z 18.05 and 18.1, which is 90.25 to 90.5 on the bar. The whole
  // unit stays the same, so the swing itself causes no send.
  for (int i = 0; i < 40; ++i) {
    runner->transform().Translate({0, 0, i % 2 ? 0.05f : -0.05f}, Space::World);
    course.Frame();
  }
  EXPECT_EQ(sent.size(), before + 1) << "only the last position, once the 0.3 s had passed";
  EXPECT_EQ(sent.back().second, static_cast<int>(course.main->anchoredPosition().x));
}

TEST(ProgressBar, AnEarlierCheckpointMovesTheCountingFlagButNeverLowersTheProgress) {
  Course course(0);
  course.bar->SetPosScale(2);
  EXPECT_EQ(course.app.store().GetInt("scalePosBet"), 2);
  EXPECT_EQ(course.app.store().PendingChanges(), 0u) << "flushed";
  EXPECT_FLOAT_EQ(course.width(), 300);

  // Going back to flag 1 changes only the flag that counting starts from; the stored best and the
  // filled width stay at flag 2.
  course.bar->SetPosScale(1);
  EXPECT_EQ(course.app.store().GetInt("scalePosBet"), 2);
  EXPECT_FLOAT_EQ(course.width(), 300);
  EXPECT_EQ(course.bar->currentFlag, 1);
  // The runner stands on flag 1, so the distance is 0 and the result 5 × 10 = 50. Counted from
  // flag 2 it would be 5 × (60 + 50), capped at 500, so the check tells the two apart.
  course.bar->SetPosMainIcon(0, 0, 10);
  EXPECT_FLOAT_EQ(course.main->anchoredPosition().x, 50) << "counts from flag 1 now";

  // Another key keeps its own progress.
  Course parkour(0, true, "scalePosParkour");
  parkour.bar->SetPosScale(3);
  EXPECT_EQ(parkour.app.store().GetInt("scalePosParkour"), 3);
  EXPECT_FALSE(parkour.app.store().HasKey("scalePosBet"));
}

TEST(ProgressBar, AloneEveryOtherMarkerStaysHiddenAndTheFinishOpensThePanel) {
  Course course(0);
  for (GameObject* m : course.markers) EXPECT_FALSE(m->activeSelf());
  GameObject* panel = course.app.CreateObject("PanelFinish");
  // Hidden first, so that finding it active proves FinishLevel() opened it.
  panel->SetActive(false);
  course.bar->panelFinish = panel;
  course.bar->FinishLevel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(course.bar->fin);
}

TEST(ProgressBar, PersToNewPosPutsTheCharacterOnTheFlag) {
  Course course(3);
  GameObject* runner = course.app.CreateObject("Runner");
  course.bar->PersToNewPos(runner, 2);
  // The call moves the counting flag from the stored 3 to 2 as well as moving the runner to z 60.
  EXPECT_EQ(course.bar->currentFlag, 2);
  EXPECT_TRUE(ApproxEqual(runner->transform().position(), Vector3{0, 0, 60}));
  course.bar->PersToNewPos(runner, 7);  // no such flag: the character stays
  EXPECT_TRUE(ApproxEqual(runner->transform().position(), Vector3{0, 0, 60}));
}

}  // namespace
}  // namespace romp::game
