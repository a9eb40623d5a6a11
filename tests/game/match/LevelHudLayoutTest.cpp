#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/RunFinishBanner.h"
#include "game/match/SyncScreept1.h"
#include "game/match/TimerClock1.h"
#include "net/sync/NetworkSession.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr float kScreenW = 1280, kScreenH = 720;
// A rough average glyph width of the UI font, in lines of the text: wide enough that a text
// measured with it fits the real font too.
constexpr float kGlyphWidth = 0.62f;

// One player in an offline room of `mode` with the scene sequence `sequence`, at position
// `position` of it, in the scene `scene` on a 1280×720 screen drawn by the null backend.
struct HudLevel {
  App app{test::QuietApp("hud")};
  net::NetworkSession* session = nullptr;

  HudLevel(int mode, const std::string& sequence, int position, int scene) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH));
    RegisterGameScenes(app);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    net::RoomOptions options;
    options.maxPlayers = 4;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{mode})},
                                 {RoomKeys::kNumbersLevelsInGame, net::Value(sequence)},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{position})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})}};
    session->client().CreateRoom("Offline1", options);
    app.Frame(1.0 / 60);
    EXPECT_TRUE(session->LoadScene(scene));
    for (int i = 0; i < 40; ++i) app.Frame(1.0 / 60);
  }

  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) app.Frame(1.0 / 60);
  }
  const UiDrawList& Drawn() {
    app.Frame(1.0 / 60);
    return Presentation::Of(app)->lastFrame().ui;
  }
  void Show(const char* name, bool on) {
    GameObject* o = app.scenes().Find(name);
    if (!o) {  // scene-wide lookups skip inactive objects: look under the canvas too
      app.scenes().VisitObjects([&](GameObject& g) {
        if (g.name() != name) return false;
        o = &g;
        return true;
      });
    }
    ASSERT_NE(o, nullptr) << name;
    o->SetActive(on);
  }
  // Gives every empty text of the level's UI a text as long as the game puts there, so the
  // frame shows all of them at once.
  void FillTexts(const std::vector<std::string>& leaveEmpty = {}) {
    app.scenes().VisitObjects([&](GameObject& o) {
      Text* t = o.GetComponent<Text>();
      if (!t || !t->text().empty()) return false;
      const std::string& n = o.name();
      if (std::find(leaveEmpty.begin(), leaveEmpty.end(), n) != leaveEmpty.end()) return false;
      std::string sample = "999";
      if (n == "Nickname") sample = "Nickname1234";
      if (n == "Place") sample = "4";
      if (n == "Score") sample = "+99";
      if (n == "Text" && o.parent() && o.parent()->name() == "You pos") sample = "You're third!";
      if (n == "WaitSec") sample = "Chapter 5/5";
      if (n == "TapText") sample = "Tap to start";
      if (n == "TextTime" || n == "Following") sample = "Next level in 5";
      if (n == "RoomName") sample = "Running with obstacles";
      t->SetText(sample);
      return false;
    });
  }
};

struct Rect {
  float x0, y0, x1, y1;
};
Rect RectOf(const UiDrawCommand& c) {
  Rect r{c.corners[0].x, c.corners[0].y, c.corners[0].x, c.corners[0].y};
  for (const Vector2& p : c.corners) {
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  return r;
}
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 0.5f;  // rectangles that only share an edge are apart
  return a.x0 + kTouch < b.x1 && b.x0 + kTouch < a.x1 && a.y0 + kTouch < b.y1 &&
         b.y0 + kTouch < a.y1;
}
bool Covers(const Rect& outer, const Rect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

// The texts a player sees: those not hidden under an opaque panel drawn after them.
std::vector<const UiDrawCommand*> SeenTexts(const UiDrawList& list) {
  std::vector<const UiDrawCommand*> seen;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const UiDrawCommand& c = list.commands[i];
    if (c.kind != UiDrawKind::Text) continue;
    bool hidden = false;
    for (size_t j = i + 1; j < list.commands.size() && !hidden; ++j) {
      const UiDrawCommand& over = list.commands[j];
      hidden =
          over.kind == UiDrawKind::Shape && over.color.a >= 0.9f && Covers(RectOf(over), RectOf(c));
    }
    if (!hidden) seen.push_back(&c);
  }
  return seen;
}

std::string Name(const UiDrawCommand& c) {
  const GameObject* parent = c.object ? c.object->parent() : nullptr;
  return (parent ? parent->name() + "/" : std::string()) + c.objectName + " \"" + c.text + "\"";
}

// Every seen text lies inside the screen, holds its text, and overlaps no other.
void ExpectReadable(const UiDrawList& list) {
  std::vector<const UiDrawCommand*> texts = SeenTexts(list);
  ASSERT_GT(texts.size(), 10u) << "the frame shows its HUD";
  for (const UiDrawCommand* c : texts) {
    Rect r = RectOf(*c);
    EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= kScreenW && r.y1 <= kScreenH)
        << Name(*c) << " leaves the screen: " << r.x0 << "," << r.y0 << " to " << r.x1 << ","
        << r.y1;
    float widest = 0, lines = 0;
    for (size_t start = 0; start <= c->text.size(); ++lines) {
      size_t end = std::min(c->text.find('\n', start), c->text.size());
      widest = std::max(widest, static_cast<float>(end - start));
      start = end + 1;
    }
    EXPECT_LE(widest * kGlyphWidth * c->fontSize, r.x1 - r.x0) << Name(*c) << " is too wide";
    EXPECT_LE(lines * c->fontSize, r.y1 - r.y0) << Name(*c) << " is too tall";
  }
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b)
      EXPECT_FALSE(Overlap(RectOf(*texts[a]), RectOf(*texts[b])))
          << Name(*texts[a]) << " overlaps " << Name(*texts[b]);
}

class LevelHudLayout : public ::testing::TestWithParam<int> {};

// What the level shows while it waits and runs: the prompt, the intro text, the title, the
// clock, the live table with its heading, the points, the place popup, the start-up hint.
TEST_P(LevelHudLayout, RunningLevelTextsStayOnScreenAndApart) {
  const int mode = GetParam();
  HudLevel level(mode, std::to_string(Scenes::SceneOfMode(mode)) + "1", 0,
                 Scenes::SceneOfMode(mode));
  level.FillTexts();
  ExpectReadable(level.Drawn());
}

// The finish panel over the running HUD: the start prompt and the intro text are gone, the
// place popup may still be up.
TEST_P(LevelHudLayout, FinishPanelTextsStayOnScreenAndApartFromTheHud) {
  const int mode = GetParam();
  HudLevel level(mode, std::to_string(Scenes::SceneOfMode(mode)) + "1", 0,
                 Scenes::SceneOfMode(mode));
  level.Show("TapText", false);
  level.Show("PanelFinishLevel", true);
  level.FillTexts();
  ExpectReadable(level.Drawn());
}

INSTANTIATE_TEST_SUITE_P(PartyLevels, LevelHudLayout,
                         ::testing::Values(Modes::kFly, Modes::kTurn, Modes::kJump, Modes::kGrab,
                                           Modes::kLeap, Modes::kRun, Modes::kDash),
                         [](const auto& p) { return "Mode" + std::to_string(p.param); });

TEST(LevelHudLayout, RunFinishBannerStaysOnScreenAndApartFromTheHud) {
  HudLevel level(Modes::kRun, "81", 0, Scenes::SceneOfMode(Modes::kRun));
  level.Show("TapText", false);
  level.Show("Training", false);
  level.Show("RunFinish", true);
  // Running, the intro text is gone.
  level.Seconds(2.5);
  level.FillTexts({"WaitSec"});
  ExpectReadable(level.Drawn());
}

// The finish panel counts down to what follows: the results after the last level of the
// room's sequence (the only one of a one-level game), else the next level.
TEST(PanelFinishLevelText, CountsDownToTheResultsAfterTheLastLevelElseToTheNextLevel) {
  struct Case {
    int mode;
    const char* sequence;
    int position;
    int scene;
    const char* expected;
  };
  const Case cases[] = {
      {Modes::kRun, "81", 0, 8, "Results in 5"},
      {Modes::kFly, "31", 0, 3, "Results in 5"},
      {Modes::kMix, "573961", 0, 5, "Next level in 5"},
      {Modes::kMix, "573961", 3, 9, "Next level in 5"},
      {Modes::kMix, "573961", 4, 6, "Results in 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " at " + std::to_string(c.position));
    HudLevel level(c.mode, c.sequence, c.position, c.scene);
    auto* panel = level.app.scenes().FindObjectOfType<PanelFinishLevel>();
    ASSERT_NE(panel, nullptr);
    panel->OpenFinish();
    ASSERT_NE(panel->textTime.Get(), nullptr);
    EXPECT_EQ(panel->textTime->text(), c.expected);
  }
}

// At the end wall the runner waits for the level clock: the banner says it finished and
// counts down to the results with the clock, and gives way to the finish panel.
TEST(RunFinishBanner, ShowsTheFinishAtTheEndWallAndCountsDownToTheResults) {
  HudLevel level(Modes::kRun, "81", 0, Scenes::SceneOfMode(Modes::kRun));
  auto* banner = level.app.scenes().FindObjectOfType<RunFinishBanner>();
  ASSERT_NE(banner, nullptr);
  auto* timer = level.app.scenes().FindObjectOfType<TimerClock1>();
  ASSERT_NE(timer, nullptr);
  ASSERT_NE(timer->_playerStates_1.Get(), nullptr) << "the local runner has spawned";
  GameObject& runner = timer->_playerStates_1->gameObject();
  EXPECT_FALSE(level.Drawn().ShowsText("Finish!")) << "not before the end";

  runner.transform().SetPosition({0, 0.2f, banner->finishZ - 1});
  // 253 seconds on the clock (it stands while the room's clock has not started).
  level.app.scenes().FindObjectOfType<SyncScreept1>()->serverTime = 253;
  level.Drawn();  // the countdown takes the clock, the banner the countdown
  const UiDrawList& drawn = level.Drawn();
  EXPECT_TRUE(banner->Finished());
  EXPECT_TRUE(drawn.ShowsText("Finish!"));
  EXPECT_TRUE(drawn.ShowsText("Results in 47")) << "counts the level clock down";

  level.app.scenes().FindObjectOfType<PanelFinishLevel>()->OpenFinish();
  EXPECT_FALSE(level.Drawn().ShowsText("Finish!")) << "the finish panel takes over";
}

}  // namespace
}  // namespace romp::game
