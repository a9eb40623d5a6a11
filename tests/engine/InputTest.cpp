/*
 * Feeds raw key, mouse and touch events into an Input and checks what a game reads from it frame
 * by frame. Feed calls only collect events; BeginFrame turns them into the state of one frame, so
 * a check has to come after the BeginFrame that follows the feed. Down and up edges last one
 * frame, and touches and the held left mouse button meet in one pointer list. The last test is
 * separate and covers AppSettings: language from a locale, quality limits and the hook for opened
 * URLs.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

namespace romp {
namespace {

TEST(Input, KeyEdgesLastOneFrameAndAShortPressIsNotLost) {
  Input in;
  in.FeedKey(KeyCode::Space, true);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  // Nothing was fed since the last frame: the edge is gone, the held state stays.
  in.BeginFrame(0.02f);
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
  in.FeedKey(KeyCode::Space, false);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(in.GetKey(KeyCode::Space));

  // Pressed and released between two frames: down in one frame, up in the next.
  in.FeedKey(KeyCode::J, true);
  // Both events arrive before one BeginFrame. Were only the final state kept, the press would
  // vanish; instead the release waits for the following frame.
  in.FeedKey(KeyCode::J, false);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::J));
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.GetKeyUp(KeyCode::J));
}

TEST(Input, AxesRampWhenSmoothedAndJumpWhenRaw) {
  Input in;
  in.FeedKey(KeyCode::D, true);
  in.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
  // 0.1 s brings 0.3, a rate of 3 per second. Five more frames would add up to 1.8, so the value
  // is capped at 1.
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-5f);
  for (int i = 0; i < 5; ++i) in.BeginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  // Reversing snaps through zero.
  in.FeedKey(KeyCode::D, false);
  // Release and opposite press land in the same frame, with the axis at 1.0. Ramping down from
  // there would read 0.7; restarting from zero gives -0.3.
  in.FeedKey(KeyCode::LeftArrow, true);
  in.BeginFrame(0.1f);
  EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
  // An unknown axis name reads as 0 and does not fail.
  EXPECT_FLOAT_EQ(in.GetAxis("NoSuchAxis"), 0.0f);
}

TEST(Input, TouchesCarryIdPositionDeltaAndPhase) {
  Input in;
  in.FeedTouchDown(3, {10, 10});
  in.BeginFrame(0.02f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame(0.02f);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.FeedTouchMove(3, {15, 12});
  in.BeginFrame(0.02f);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the position of the frame before: 15 - 10 and 12 - 10.
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 5.0f);
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.y, 2.0f);
  EXPECT_TRUE(in.PointerHeld());
  in.FeedTouchUp(3, {15, 12});
  in.BeginFrame(0.02f);
  // The lifted finger stays listed for this one frame so that its end can be seen; the next
  // BeginFrame drops it.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.PointerUp());
  in.BeginFrame(0.02f);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TheMouseIsThePrimaryPointerWithoutTouches) {
  Input in;
  in.FeedMousePosition({40, 50});
  in.FeedMouseButton(0, true);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(in.PointerPosition().x, 40.0f);
  in.FeedMouseButton(0, false);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  in.FeedAcceleration({0.5f, -0.5f, 0});
  in.BeginFrame(0.02f);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.5f);
}

TEST(Input, TheHeldMouseIsAScreenPointerAfterTheTouchesLikeAFinger) {
  Input in;
  in.FeedMousePosition({40, 50});
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.pointers().empty()) << "a mouse with no button held points at nothing";

  in.FeedTouchDown(4, {300, 200});
  in.FeedMouseButton(0, true);
  in.BeginFrame(0.02f);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[0].id, 4) << "touches first";
  const ScreenPointer& mouse = in.pointers()[1];
  EXPECT_EQ(mouse.id, Input::kMousePointerId);
  EXPECT_EQ(mouse.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(mouse.position.x, 40.0f);
  // The mouse already stood at {40, 50} in the previous frame, so pressing the button adds no
  // movement.
  EXPECT_EQ(mouse.deltaPosition, Vector2::Zero());
  EXPECT_EQ(in.touchCount(), 1) << "the mouse is not fed in as a touch";

  // One frame of a mouse script: position and held are fed before BeginFrame, phase and delta are
  // expected after it.
  struct Step {
    const char* what;
    Vector2 position;
    bool held;
    TouchPhase phase;
    Vector2 delta;
  };
  // The rows depend on their order, since each delta is taken from the row before: {40, 50} to
  // {46, 47} gives {6, -3}.
  const Step steps[] = {
      {"resting", {40, 50}, true, TouchPhase::Stationary, {0, 0}},
      {"dragged", {46, 47}, true, TouchPhase::Moved, {6, -3}},
      {"released where it is", {46, 47}, false, TouchPhase::Ended, {0, 0}},
  };
  for (const Step& step : steps) {
    in.FeedMousePosition(step.position);
    in.FeedMouseButton(0, step.held);
    in.BeginFrame(0.02f);
    // Finger 4 is not lifted in this test, so the mouse stays at index 1 and one pointer is left
    // once the button is up.
    ASSERT_EQ(in.pointers().size(), 2u) << step.what;
    EXPECT_EQ(in.pointers()[1].phase, step.phase) << step.what;
    EXPECT_EQ(in.pointers()[1].deltaPosition, step.delta) << step.what;
  }
  in.BeginFrame(0.02f);
  EXPECT_EQ(in.pointers().size(), 1u) << "gone the frame after its release";

  // The right button is no pointer; a click within one frame is still seen, then ends.
  in.FeedMouseButton(1, true);
  in.BeginFrame(0.02f);
  EXPECT_EQ(in.pointers().size(), 1u);
  in.FeedMouseButton(0, true);
  in.FeedMouseButton(0, false);
  in.BeginFrame(0.02f);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[1].phase, TouchPhase::Began);
  in.BeginFrame(0.02f);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointers()[1].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace romp

#include "engine/AppSettings.h"

namespace romp {
namespace {

TEST(AppSettings, LanguageFromLocaleAndClampedQuality) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "Russian"},
      {"pt_BR", "Portuguese"},
      {"zh_CN.GB2312", "Chinese"},
      {"", "English"},
      {"C", "English"},
      {"xx_YY", "Unknown"},
  };
  // Region and encoding suffixes do not disturb the lookup. The plain "C" locale counts as
  // English, whereas an unlisted code gives "Unknown" and not a default language.
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(AppSettings::LanguageFromLocale(locale), language) << locale;

  AppSettings s;
  // Out-of-range levels are clamped, not refused: 99 becomes the last index, the number of names
  // minus one, and -3 becomes 0.
  s.SetQualityLevel(99);
  EXPECT_EQ(s.qualityLevel(), static_cast<int>(s.qualityNames().size()) - 1);
  s.SetQualityLevel(-3);
  EXPECT_EQ(s.qualityLevel(), 0);
  std::vector<std::string> opened;
  s.SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
  s.OpenURL("https://example.invalid/page");
  // The URL reaches both the hook and the settings' own list; setting a hook does not replace the
  // record.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(s.openedUrls().size(), 1u);
}

}  // namespace
}  // namespace romp
