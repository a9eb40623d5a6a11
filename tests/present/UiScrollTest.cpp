#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentTestSupport.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/RectMask.h"
#include "present/ui/ScrollRect.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"
#include "present/ui/UiSystem.h"
#include "present/ui/VerticalLayoutGroup.h"

namespace romp::test {
namespace {

// A list as a scene builds one: a 300 × 200 viewport at the canvas centre with a mask, a
// content rectangle hung from its top edge and fitted by a vertical layout group to its rows
// (50 tall), and a vertical scroll bar beside it.
struct ListFixture : UiFixture {
  static constexpr float kRow = 50;
  ScrollRect* scroll;
  RectTransform* content;
  Scrollbar* bar;
  std::vector<Button*> rows;

  explicit ListFixture(int count) {
    GameObject* view = app.CreateObject("List", canvasObject);
    view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* c = app.CreateObject("Content", view);
    content = c->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    c->AddComponent<VerticalLayoutGroup>()->SetFitToChildren(false, true);
    for (int i = 0; i < count; ++i) {
      Button* b = Widget<Button>("Row " + std::to_string(i), {0, 0}, {300, kRow}, c);
      b->onClick.Bind(sink, "HitInt", i);
      rows.push_back(b);
    }
    scroll->SetContent(content);
    bar = Widget<Scrollbar>("Bar", {170, 0}, {20, 200});
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    bar->SetHandleRect(
        app.CreateObject("Handle", &bar->gameObject())->AddComponent<RectTransform>());
    scroll->SetVerticalScrollbar(bar);
    sim.Step();
  }
  // How far the content has been scrolled up from its start, in canvas units.
  float scrolled() const { return content->anchoredPosition().y; }
  // The screen point on row i's middle, where it sits now.
  Vector2 OnRow(int i) const {
    return At({0, 100 - kRow * (static_cast<float>(i) + 0.5f) + scrolled()});
  }
  void MouseDrag(Vector2 from, Vector2 to, int frames) {
    sim.Schedule(app, 0, [from](Input& in) {
      in.FeedMousePosition(from);
      in.FeedMouseButton(0, true);
    });
    for (int i = 1; i <= frames; ++i) {
      Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
      sim.Schedule(app, i, [p](Input& in) { in.FeedMousePosition(p); });
    }
    sim.Schedule(app, frames + 1, [](Input& in) { in.FeedMouseButton(0, false); });
  }
  void Wheel(Vector2 at, float notches) {
    sim.Schedule(app, 0, [at, notches](Input& in) {
      in.FeedMousePosition(at);
      in.FeedScroll({0, notches});
    });
    sim.Step();
  }
};

TEST(ScrollViewTest, TheViewportClipsDrawingAndHitting) {
  ListFixture f(10);
  const UiRect viewport{490, 260, 300, 200};
  const UiDrawList& ui = f.frame().ui;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const UiDrawCommand* row = ui.Find("Row " + std::to_string(i));
    if (i >= 4) {
      EXPECT_EQ(row, nullptr) << "a row wholly below the viewport is not drawn";
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->clipped);
    EXPECT_FLOAT_EQ(row->clip.x, viewport.x);
    EXPECT_FLOAT_EQ(row->clip.y, viewport.y);
    EXPECT_FLOAT_EQ(row->clip.width, viewport.width);
    EXPECT_FLOAT_EQ(row->clip.height, viewport.height);
  }
  EXPECT_FALSE(ui.Find("Bar")->clipped) << "outside the mask nothing is clipped";

  // Half a row further down, row 4 shows its upper half: drawn, clipped at the edge; a tap on
  // its lower half (outside the viewport) reaches nothing.
  f.scroll->SetVerticalNormalizedPosition(1 - 25.0f / 300);
  f.sim.Step();
  ASSERT_NE(f.frame().ui.Find("Row 4"), nullptr);
  EXPECT_TRUE(f.frame().ui.Find("Row 4")->clipped);
  Vector2 hiddenHalf = UiFixture::At({0, -110});
  Vector2 shownHalf = UiFixture::At({0, -95});
  EXPECT_EQ(f.app.Get<UiSystem>().Raycast(hiddenHalf), nullptr);
  f.sim.TapAt(f.app, hiddenHalf);
  f.sim.StepFrames(3);
  f.sim.TapAt(f.app, shownHalf);
  f.sim.StepFrames(3);
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 4"}));
}

TEST(ScrollViewTest, DraggingMovesTheContentWithinItsEnds) {
  // 500 of content in a 200 viewport: it scrolls 0 to 300. The first 10 px of a press only
  // make it a drag; the content follows the rest. Inertia off: only the drag moves it.
  struct Case {
    const char* what;
    bool mouse;
    int startRow;
    float dragUp;
    float expectScrolled;
  };
  const Case cases[] = {
      {"a finger drags up", false, 3, 100, 90},
      {"the mouse drags up", true, 3, 100, 90},
      {"down at the start stays at the start", false, 0, -100, 0},
      {"far up stops at the end", false, 3, 600, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture f(10);
    f.scroll->SetInertia(false);
    Vector2 from = f.OnRow(c.startRow);
    Vector2 to{from.x, from.y + c.dragUp};
    if (c.mouse)
      f.MouseDrag(from, to, 10);
    else
      f.sim.DragTouch(f.app, from, to, 10);
    f.sim.StepFrames(14);
    EXPECT_NEAR(f.scrolled(), c.expectScrolled, 1e-3f);
    EXPECT_TRUE(f.sink->calls.empty()) << "a drag that starts on a row does not click it";
  }
}

TEST(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouse) {
  ListFixture f(10);
  Vector2 over = f.OnRow(1);
  f.Wheel(over, -2);  // towards the player: further down the list
  EXPECT_NEAR(f.scrolled(), 2 * f.scroll->scrollSensitivity(), 1e-3f);
  f.Wheel(UiFixture::At({400, 0}), -3);  // off the list: nothing moves
  EXPECT_NEAR(f.scrolled(), 2 * f.scroll->scrollSensitivity(), 1e-3f);
  f.Wheel(over, -50);
  EXPECT_NEAR(f.scrolled(), 300, 1e-3f) << "clamped at the end";
  f.Wheel(over, 50);
  EXPECT_NEAR(f.scrolled(), 0, 1e-3f) << "and at the start";
}

TEST(ScrollViewTest, AFlickGlidesOnSlowsDownAndAPressStopsIt) {
  ListFixture f(40);  // 2000 of content: room to glide
  const Vector2 low = UiFixture::At({0, -80}), high = UiFixture::At({0, 70});
  f.sim.DragTouch(f.app, low, high, 4);
  f.sim.StepFrames(6);  // released
  std::vector<float> speeds;
  float last = f.scrolled();
  for (int i = 0; i < 30; ++i) {
    f.sim.Step();
    speeds.push_back(f.scrolled() - last);
    last = f.scrolled();
  }
  ASSERT_GT(speeds.front(), 0) << "the content keeps moving after the release";
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]) << i;
  f.sim.StepSeconds(5);
  EXPECT_EQ(f.scroll->velocity(), Vector2{}) << "it comes to rest";

  // A fresh flick, then a press on the list: it stops at once, and a press is no click.
  f.sim.DragTouch(f.app, low, high, 4);
  f.sim.StepFrames(8);
  ASSERT_NE(f.scroll->velocity(), Vector2{});
  f.sim.Schedule(f.app, 0, [](Input& in) { in.FeedTouchDown(7, {640, 300}); });
  f.sim.Step();
  float held = f.scrolled();
  f.sim.StepFrames(5);
  EXPECT_EQ(f.scrolled(), held);

  // Without inertia the content stops where the drag left it.
  ListFixture still(40);
  still.scroll->SetInertia(false);
  still.sim.DragTouch(still.app, low, high, 4);
  still.sim.StepFrames(6);
  float released = still.scrolled();
  still.sim.StepFrames(10);
  EXPECT_EQ(still.scrolled(), released);
}

TEST(ScrollViewTest, TheScrollbarFollowsTheContentAndMovesIt) {
  ListFixture f(10);
  EXPECT_NEAR(f.bar->size(), 200.0f / 500, 1e-4f) << "the handle is the shown share";
  EXPECT_NEAR(f.bar->value(), 1, 1e-4f) << "the top of the list: the handle at the top";
  std::vector<Vector2> reported;
  f.scroll->onValueChanged.AddListener([&](Vector2 n) { reported.push_back(n); });
  f.Wheel(f.OnRow(0), -3);
  f.sim.Step();
  EXPECT_NEAR(f.bar->value(), 1 - 120.0f / 300, 1e-4f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, f.bar->value(), 1e-4f);

  // Dragging the bar's handle to the bar's middle shows the middle of the list.
  f.sim.DragTouch(f.app, UiFixture::At({170, 30}), UiFixture::At({170, 0}), 5);
  f.sim.StepFrames(8);
  EXPECT_NEAR(f.bar->value(), 0.5f, 1e-4f);
  EXPECT_NEAR(f.scrolled(), 150, 1e-2f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

// A dropdown 200 × 40 (rows as tall) on a 1280 × 720 screen at scale 1.
struct DropdownFixture : UiFixture {
  Dropdown* Make(Vector2 offset, int entries) {
    Dropdown* d = Widget<Dropdown>("Language", offset, {200, 40});
    GameObject* label = app.CreateObject("Label", &d->gameObject());
    label->AddComponent<RectTransform>()->Stretch();
    d->SetCaptionText(label->AddComponent<Text>());
    std::vector<std::string> options;
    for (int i = 0; i < entries; ++i) options.push_back("Entry " + std::to_string(i));
    d->SetOptions(options);
    return d;
  }
};

TEST(DropdownListTest, TheListStaysOnScreenNearEveryEdge) {
  struct Case {
    const char* where;
    Vector2 offset;  // of the button's centre from the screen's
    int entries;
    bool below;
    float height;
    float left;
  };
  const Case cases[] = {
      {"top edge, short", {0, 340}, 3, true, 120, 540},
      {"top edge, long", {0, 340}, 15, true, 600, 540},
      {"bottom edge, short: no room below", {0, -340}, 3, false, 120, 540},
      {"bottom edge, long", {0, -340}, 15, false, 600, 540},
      {"left edge, partly off screen, short", {-590, 0}, 3, true, 120, 0},
      {"left edge, long: cut to the room and scrolled", {-590, 0}, 15, true, 340, 0},
      {"right edge, partly off screen, short", {590, 0}, 3, true, 120, 1080},
      {"right edge, long", {590, 0}, 15, true, 340, 1080},
      {"low, long: more room above", {0, -200}, 15, false, 540, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    DropdownFixture f;
    Dropdown* d = f.Make(c.offset, c.entries);
    d->Show();
    f.sim.Step();
    Dropdown::ListPlacement at = d->Placement();
    Vector2 button = UiFixture::At(c.offset);
    EXPECT_GE(at.rect.x, 0);
    EXPECT_GE(at.rect.y, 0);
    EXPECT_LE(at.rect.xMax(), 1280);
    EXPECT_LE(at.rect.yMax(), 720);
    EXPECT_EQ(at.below, c.below);
    EXPECT_FLOAT_EQ(at.rect.height, c.height);
    EXPECT_FLOAT_EQ(at.rect.x, c.left);
    EXPECT_FLOAT_EQ(at.below ? at.rect.yMax() : at.rect.y, button.y + (at.below ? -20 : 20))
        << "the list touches the button";
    // Every row can be brought into the list and chosen there.
    d->ScrollListBy(1e6f);
    Vector2 corners[4];
    d->OptionCorners(c.entries - 1, corners);
    EXPECT_FLOAT_EQ(corners[0].y, at.rect.y)
        << "scrolled to the end, the last row is at the bottom";
    Vector2 lastRow{at.rect.x + 100, at.rect.y + 20};
    EXPECT_EQ(d->OptionAt(lastRow), c.entries - 1);
    for (const UiDrawCommand& cmd : f.frame().ui.commands) {
      if (cmd.objectName.rfind("Language/", 0) != 0) continue;
      UiRect box = UiRect::Bounding(cmd.corners, 4);
      EXPECT_TRUE(cmd.clipped) << cmd.objectName;
      EXPECT_TRUE(box.Overlaps(at.rect)) << cmd.objectName << " is drawn but not in the list";
    }
    EXPECT_EQ(f.frame().ui.Find("Language/Scrollbar") != nullptr, at.rowsHeight > at.rect.height);
  }
}

TEST(DropdownListTest, ALongListScrollsByWheelAndDragAndChoosesWhatShows) {
  DropdownFixture f;
  Dropdown* d = f.Make({0, 0}, 15);
  d->onValueChanged.BindDynamic(f.sink, "HitInt");
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(3);
  ASSERT_TRUE(d->isExpanded());
  Dropdown::ListPlacement at = d->Placement();
  Vector2 bottomRow{640, at.rect.y + 10};
  int before = d->OptionAt(bottomRow);

  // The wheel over the list moves it a row a notch (towards the player: further down).
  f.sim.Schedule(f.app, 0, [&](Input& in) {
    in.FeedMousePosition(bottomRow);
    in.FeedScroll({0, -2});
  });
  f.sim.Step();
  EXPECT_FLOAT_EQ(d->listScroll(), 80);
  EXPECT_EQ(d->OptionAt(bottomRow), before + 2);

  // Dragging the list scrolls it and chooses nothing; the list stays open.
  f.sim.DragTouch(f.app, {640, at.rect.y + 20}, {640, at.rect.y + 320}, 10);
  f.sim.StepFrames(14);
  ASSERT_TRUE(d->isExpanded());
  EXPECT_TRUE(f.sink->calls.empty());
  EXPECT_EQ(d->OptionAt(bottomRow), 14) << "dragged up to the end";
  f.sim.TapAt(f.app, bottomRow);
  f.sim.StepFrames(3);
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 14"}));
}

}  // namespace
}  // namespace romp::test
