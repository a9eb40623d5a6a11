/*
 * Checks UI geometry against numbers worked out by hand: screen points turned into local ones,
 * image fill polygons, parsed text runs and dropdown rows. Most tests build objects on the
 * fixture's canvas, and those that read the frame's draw list step the simulation first and then
 * look a command up by object name. The expected values rest on a 1280 × 720 canvas, so at 2560 ×
 * 1440 one canvas unit is two pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PresentTestSupport.h"
#include "engine/math/Mathf.h"
#include "present/render/Camera.h"
#include "present/ui/Dropdown.h"
#include "present/ui/RichText.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

TEST(RectTransformTest, ScreenPointToLocalPointForAnchoredRectangles) {
  UiFixture f;
  f.app.screen().SetSize(2560, 1440);  // the canvas scales by 2
  // expectLocal is in canvas units from the pivot, along the rectangle's own axes. The stick base
  // has its pivot at pixel 200 * 2 = 400, so a touch at 500 is 100 pixels or 50 units away. Turned
  // by 90°, the local x axis points up the screen, so 40 pixels above the pivot reads as (20, 0).
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float zRotation;
    Vector2 screen, expectLocal;
  };
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       0,
       {1280, 720},
       {0, 0}},
      {"offset",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {100, 100},
       0,
       {1480, 820},
       {0, 0}},
      {"lower-left anchor", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {50, 50}, 0, {40, 60}, {0, 0}},
      {"left half stretched",
       {0, 0},
       {0.5f, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       0,
       {640, 720},
       {0, 0}},
      {"stick base from a touch",
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {200, 200},
       {300, 300},
       0,
       {500, 500},
       {50, 50}},
      {"turned 90°",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 40},
       90,
       {1280, 760},
       {20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* o = f.app.CreateObject(c.what, f.canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    // Between separate anchors the size delta is added to the span they cover: zero over the left
    // half of the canvas gives 640 × 720 units, with the centre at (320, 360), which is pixel
    // (640, 720).
    rt->SetSizeDelta(c.size);
    rt->SetZRotation(c.zRotation);
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, c.screen, nullptr, local));
    EXPECT_NEAR(local.x, c.expectLocal.x, 1e-3f);
    EXPECT_NEAR(local.y, c.expectLocal.y, 1e-3f);
  }
}

TEST(RectTransformTest, LocalPositionMovesTheAnchoredPosition) {
  UiFixture f;
  GameObject* base = f.app.CreateObject("Base", f.canvasObject);
  auto* baseRect = base->AddComponent<RectTransform>();
  baseRect->Place({0, 0}, {150, 150}, {300, 300});
  GameObject* knob = f.app.CreateObject("Knob", base);
  auto* knobRect = knob->AddComponent<RectTransform>();
  knobRect->Place({0.5f, 0.5f}, {0, 0}, {80, 80});
  // The knob is anchored at Base's centre, which is also Base's pivot, so local and anchored
  // position are the same vector here. With another anchor they would differ by the distance
  // between the two points.
  knobRect->SetLocalPosition({-150, 75, 0});
  EXPECT_EQ(knobRect->anchoredPosition(), (Vector2{-150, 75}));
  Vector2 corners[4];
  knobRect->GetScreenCorners(corners);
  // Base's centre is at (150, 150), which puts the knob's at (0, 225). Taking off half of its 80
  // units gives the lower-left corner, (-40, 185).
  EXPECT_NEAR(corners[0].x, 150 - 150 - 40, 1e-3f);
  EXPECT_NEAR(corners[0].y, 150 + 75 - 40, 1e-3f);
}

TEST(RectTransformTest, WorldSpaceCanvasThroughACamera) {
  UiFixture f;
  GameObject* camObject = f.app.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  GameObject* board = f.app.CreateObject("Board");
  board->transform().SetPosition({0, 0, 10});
  board->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  board->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
  board->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
  GameObject* sign = f.app.CreateObject("Sign", board);
  auto* rt = sign->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  Vector2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {640, 360}, cam, local));
  EXPECT_NEAR(local.x, 0, 1e-2f);
  EXPECT_NEAR(local.y, 0, 1e-2f);
  // One world unit right at 10 units away, seen through a 60° camera on a 720-pixel screen.
  float pixelsPerUnit = 360 / std::tan(30 * Mathf::kDeg2Rad) / 10;
  // The half screen of 360 pixels covers tan 30° * 10, about 5.77 world units, so one unit is some
  // 62.35 pixels. At the board's scale of 0.01 that unit is 100 local units.
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {640 + pixelsPerUnit, 360},
                                                                cam, local));
  EXPECT_NEAR(local.x, 100, 0.05f);
  // Looking away from the board, the point never reaches its plane.
  camObject->transform().SetEulerAngles({0, 180, 0});
  EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {640, 360}, cam, local));
}

TEST(ImageTest, FillAmountShapesWhatIsDrawn) {
  UiFixture f;
  GameObject* o = f.app.CreateObject("Progress", f.canvasObject);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 20});
  Image* img = o->AddComponent<Image>();
  img->SetType(ImageType::Filled);
  img->SetFillMethod(FillMethod::Horizontal);
  img->SetFillAmount(0.25f);
  std::vector<Vector2> poly = img->FillPolygon();
  ASSERT_EQ(poly.size(), 4u);
  EXPECT_FLOAT_EQ(poly[2].x - poly[0].x, 50);
  // Amounts outside 0 to 1 are clamped: 3 reads back as 1, and -1 draws like an empty bar.
  img->SetFillAmount(3);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-1);
  f.sim.Step();
  EXPECT_EQ(f.frame().ui.Find("Progress"), nullptr);  // empty: nothing drawn

  // Radial: a quarter from the top, clockwise, ends on the right edge's middle.
  img->SetFillMethod(FillMethod::Radial360);
  img->SetFillOrigin(2);
  img->SetFillAmount(0.25f);
  poly = img->FillPolygon();
  ASSERT_GE(poly.size(), 3u);
  // The rectangle reaches from (-100, -10) to (100, 10) about its centre, so the sweep runs along
  // the top edge, round the upper-right corner and down to (100, 0).
  EXPECT_NEAR(poly.front().x, 0, 1e-3f);
  EXPECT_NEAR(poly[1].y, 10, 1e-3f);
  EXPECT_NEAR(poly.back().x, 100, 1e-2f);
  EXPECT_NEAR(poly.back().y, 0, 1e-2f);
  f.sim.Step();
  const UiDrawCommand* cmd = f.frame().ui.Find("Progress");
  ASSERT_NE(cmd, nullptr);
  EXPECT_FLOAT_EQ(cmd->fillAmount, 0.25f);
  EXPECT_EQ(cmd->fan.size(), poly.size());
}

TEST(RichTextTest, SizeTagAndFriends) {
  const Color base = Color::White();
  auto runs = RichText::Parse("<size=55>#</size>2", 30, base);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (TextRun{"#", 55, base}));
  EXPECT_EQ(runs[1], (TextRun{"2", 30, base}));

  // A nested tag keeps what is open around it, so the bold run is red too. The last two digits are
  // alpha: 0x80 is 128 of 255.
  runs = RichText::Parse("a<color=#FF000080>b<b>c</b></color>", 10, base);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, runs[1].color);

  // What is not markup stays as typed.
  for (const char* literal : {"1 < 2 > 0", "<size=big>x</size>", "</b>x", "<size=55>open", "a<"}) {
    SCOPED_TRACE(literal);
    std::string text;
    for (const auto& r : RichText::Parse(literal, 10, base)) text += r.text;
    std::string expected = literal;
    // A tag with a valid value counts as markup even if it is never closed, so this literal alone
    // loses characters. A bad value or a closing tag without an opening one stays in the text.
    if (expected == "<size=55>open") expected = "open";
    EXPECT_EQ(text, expected);
  }
  EXPECT_EQ(RichText::Strip("<size=55>#</size>1"), "#1");
}

TEST(RichTextTest, LabelsCarryUtf8AndScaledSizes) {
  UiFixture f;
  f.app.screen().SetSize(2560, 1440);
  GameObject* o = f.app.CreateObject("Rank", f.canvasObject);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 60});
  Text* t = o->AddComponent<Text>("<size=55>#</size>1 Игрок 玩家 لاعب Ğü");
  t->SetFontSize(30);
  f.sim.Step();
  const UiDrawCommand* cmd = f.frame().ui.FindText("Rank");
  ASSERT_NE(cmd, nullptr);
  ASSERT_EQ(cmd->runs.size(), 2u);
  EXPECT_FLOAT_EQ(cmd->runs[0].size, 110);  // canvas units doubled on this screen
  EXPECT_EQ(cmd->runs[1].text, "1 Игрок 玩家 لاعب Ğü");
  EXPECT_EQ(RichText::DecodeUtf8("玩\xe7\x8e").size(), 3u);  // a cut sequence: one mark per byte
  // These two bytes would spell "/", which UTF-8 allows only as one byte; each becomes a
  // replacement mark instead of a slash.
  EXPECT_EQ(RichText::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");  // overlong form
}

TEST(DropdownTest, ListRowsScaleWithTheCanvas) {
  struct Case {
    int width, height;
    float scale;  // screen pixels per canvas unit
  };
  const Case cases[] = {{1280, 720, 1}, {2560, 1440, 2}, {640, 360, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    UiFixture f;
    f.app.screen().SetSize(c.width, c.height);
    Dropdown* d = f.Widget<Dropdown>("Quality", {0, 100}, {300, 40});
    GameObject* label = f.app.CreateObject("Label", &d->gameObject());
    label->AddComponent<RectTransform>()->Stretch();
    Text* caption = label->AddComponent<Text>();
    caption->SetFontSize(20);
    d->SetCaptionText(caption);
    d->SetOptions({"Low", "High"});
    d->Show();
    f.sim.Step();
    const UiDrawList& ui = f.frame().ui;
    const UiDrawCommand* shown = ui.FindText("Label");
    // Rows of the open list are named after the dropdown's object and the option's index, so Item
    // 1 is the second option.
    const UiDrawCommand* row = ui.FindText("Quality/Item 1");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text, "High");
    EXPECT_FLOAT_EQ(row->fontSize, 20 * c.scale);
    ASSERT_EQ(row->runs.size(), 1u);
    EXPECT_FLOAT_EQ(row->runs[0].size, shown->runs[0].size);
    EXPECT_FLOAT_EQ(row->fontSize, shown->fontSize);
    // Corners 0 and 1 end the row's left edge. Its length is the dropdown's own 40 units in
    // pixels, 20 at scale 0.5.
    float rowHeight =
        std::hypot(row->corners[1].x - row->corners[0].x, row->corners[1].y - row->corners[0].y);
    EXPECT_NEAR(rowHeight, 40 * c.scale, 1e-3f);
  }
}

}  // namespace
}  // namespace romp::test
