/*
 * Drives buttons, toggles, dropdowns, input fields and scrollbars with simulated touches, mouse
 * and keys, and checks which events they send. UiFixture supplies a headless app with a single
 * canvas, and its Sink writes down each bound call as text, so one comparison checks the events,
 * their arguments and their order. Input is queued on the simulation and takes effect as frames
 * are stepped, so every gesture is followed by enough steps before the result is read. Offsets go
 * through UiFixture::At, which measures them from the screen centre at (640, 360).
 */
#include <gtest/gtest.h>

#include "PresentTestSupport.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/InputField.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"
#include "present/ui/TypedText.h"
#include "present/ui/UiSystem.h"

namespace romp::test {
namespace {

TEST(ButtonTest, TapClicksAndDragDoesNot) {
  UiFixture f;
  Button* b = f.Widget<Button>("Play", {0, 0}, {200, 80});
  b->onClick.Bind(f.sink, "Hit");
  // The fixed arguments label the events in the sink's log: 1 for down, 2 for drag, 3 for up.
  b->onPointerDown.Bind(f.sink, "HitInt", 1);
  b->onDrag.Bind(f.sink, "HitInt", 2);
  b->onPointerUp.Bind(f.sink, "HitInt", 3);

  f.sim.TapAt(f.app, UiFixture::At({10, 5}));
  f.sim.StepFrames(3);
  // The release is reported before the click.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 1", "HitInt 3", "Hit"}));

  // Moving past the drag threshold turns the press into a drag, even when it ends on the button.
  f.sink->calls.clear();
  // Both ends lie within the button, which reaches 100 to each side, so only the distance moved
  // can be what cancels the click.
  f.sim.DragTouch(f.app, UiFixture::At({-60, 0}), UiFixture::At({60, 0}), 6);
  f.sim.StepFrames(10);
  ASSERT_FALSE(f.sink->calls.empty());
  EXPECT_EQ(f.sink->calls.front(), "HitInt 1");
  EXPECT_EQ(f.sink->calls.back(), "HitInt 3");
  // Only one drag event is required, so the test does not depend on how many frames report
  // movement.
  EXPECT_GE(std::count(f.sink->calls.begin(), f.sink->calls.end(), "HitInt 2"), 1);
  EXPECT_EQ(std::count(f.sink->calls.begin(), f.sink->calls.end(), "Hit"), 0);
}

TEST(ButtonTest, SmallWobbleBelowThresholdStillClicks) {
  UiFixture f;
  Button* b = f.Widget<Button>("Play", {0, 0}, {200, 80});
  b->onClick.Bind(f.sink, "Hit");
  // Goes through the same drag call as the test above but travels only 6 units, which stays a tap.
  f.sim.DragTouch(f.app, UiFixture::At({0, 0}), UiFixture::At({6, 0}), 3);
  f.sim.StepFrames(6);
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"Hit"}));
}

TEST(ButtonTest, ReleaseOffTheButtonDoesNotClick) {
  UiFixture f;
  Button* b = f.Widget<Button>("Play", {0, 0}, {40, 40});
  b->onClick.Bind(f.sink, "Hit");
  b->onPointerUp.Bind(f.sink, "HitBool", true);
  // The button reaches 20 to each side, so the finger lifts well outside it.
  f.sim.DragTouch(f.app, UiFixture::At({0, 0}), UiFixture::At({300, 0}), 4);
  f.sim.StepFrames(8);
  // The press's owner still hears the release.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitBool true"}));
}

TEST(ButtonTest, ClickArgumentsAndListeners) {
  UiFixture f;
  Button* b = f.Widget<Button>("Mode", {0, 0}, {100, 100});
  b->onClick.Bind(f.sink, "HitInt", 7);
  b->onClick.Bind(f.sink, "HitBool", false);
  int listened = 0;
  b->onClick.AddListener([&] { ++listened; });
  f.sim.ClickAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(3);
  // Bindings run in the order they were added, each with its own stored argument.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 7", "HitBool false"}));
  EXPECT_EQ(listened, 1);
}

TEST(ButtonTest, NotInteractableGetsPointerEventsButNoClick) {
  UiFixture f;
  Button* b = f.Widget<Button>("Buy", {0, 0}, {100, 100});
  b->onClick.Bind(f.sink, "Hit");
  b->onPointerDown.Bind(f.sink, "HitInt", 1);
  b->SetInteractable(false);
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(3);
  // The press still arrives, which shows the button was hit and that only the click is held back.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 1"}));
  // It shows its disabled tint.
  EXPECT_LT(b->targetGraphic()->tint().a, 1.0f);
}

TEST(HitTest, TopmostCatcherWinsAndNonCatchersLetThrough) {
  UiFixture f;
  Button* under = f.Widget<Button>("Under", {0, 0}, {200, 200});
  Button* over = f.Widget<Button>("Over", {0, 0}, {100, 100});  // later sibling: on top
  under->onClick.Bind(f.sink, "HitInt", 1);
  over->onClick.Bind(f.sink, "HitInt", 2);

  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(3);
  // An offset of 80 is inside the lower button, which reaches 100, and outside the upper one,
  // which reaches 50.
  f.sim.TapAt(f.app, UiFixture::At({80, 80}));  // only the lower one is there
  f.sim.StepFrames(3);
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 2", "HitInt 1"}));

  // An image that does not catch touches lets them through; one that does blocks them.
  f.sink->calls.clear();
  // The button component stays, but without a catching image it can no longer be hit, so touches
  // fall through to the one below.
  over->GetComponent<Image>()->SetRaycastTarget(false);
  GameObject* cover = f.app.CreateObject("Cover", f.canvasObject);
  cover->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {20, 20});
  cover->AddComponent<Image>()->SetRaycastTarget(true);
  // Outside the cover, which reaches only 10, yet still over the upper button, so the lower button
  // gets it.
  f.sim.TapAt(f.app, UiFixture::At({30, 30}));
  f.sim.StepFrames(3);
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));  // on the cover: caught, nothing handles it
  f.sim.StepFrames(3);
  // Just one entry from two taps: the cover swallowed the second, because a catcher blocks what is
  // below even when it has no handler.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 1"}));
  EXPECT_EQ(f.app.Get<UiSystem>().Raycast(UiFixture::At({0, 0}))->gameObject().name(), "Cover");

  // A higher sorting order puts a whole canvas on top; a hidden panel catches nothing.
  GameObject* top = f.app.CreateObject("Top");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->SetSortingOrder(5);
  Button* popup = f.Widget<Button>("Popup", {0, 0}, {400, 400}, top);
  popup->onClick.Bind(f.sink, "HitInt", 3);
  // This point is within both the popup, which reaches 200, and the lower button. The popup's
  // canvas wins until it is deactivated, after which the same tap reaches the lower button again.
  f.sim.TapAt(f.app, UiFixture::At({80, 80}));
  f.sim.StepFrames(3);
  top->SetActive(false);
  f.sim.TapAt(f.app, UiFixture::At({80, 80}));
  f.sim.StepFrames(3);
  // The log was not cleared, so the first entry is still the tap at (30, 30).
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 1", "HitInt 3", "HitInt 1"}));
}

TEST(HitTest, UiTellsGameCodeThePointerIsTaken) {
  UiFixture f;
  f.Widget<Button>("Jump", {500, -250}, {120, 120});
  bool overDuringUpdate = false;
  // The point is the button's centre: 640 + 500 and 360 - 250. Down and up are fed separately here
  // so that the state can be read while finger 4 is still down.
  f.sim.Schedule(f.app, 0, [](Input& in) { in.FeedTouchDown(4, {1140, 110}); });
  f.sim.Step();
  overDuringUpdate = f.app.Get<UiSystem>().IsPointerOverUi(4);
  EXPECT_TRUE(overDuringUpdate);
  f.sim.Schedule(f.app, 0, [](Input& in) { in.FeedTouchUp(4, {1140, 110}); });
  f.sim.Step();
  // Nothing is placed around this point, so the pointer stays free for the game.
  f.sim.TapAt(f.app, {100, 600});
  f.sim.Step();
  EXPECT_FALSE(f.app.Get<UiSystem>().IsPointerOverUi());
}

TEST(HitTest, TheMouseIsOverTheUiWhileHoveringAndWhileAPressThatWentDownThereIsHeld) {
  UiFixture f;
  f.Widget<Button>("Jump", {500, -250}, {120, 120});
  const Vector2 onButton{1140, 110};
  const Vector2 onView{300, 500};
  struct Step {
    const char* what;
    Vector2 position;
    bool held;
    bool over;
  };
  // A press belongs to where it went down until it is released.
  const Step steps[] = {
      {"hovering the view", onView, false, false},
      {"hovering the button", onButton, false, true},
      {"pressed on the button", onButton, true, true},
      {"dragged off it", onView, true, true},
      {"released", onView, false, false},
      {"pressed on the view", onView, true, false},
      {"dragged over the button", onButton, true, false},
  };
  // The steps share one app and build on each other, so their order is part of the test. "Dragged
  // off it" is over the UI only because the step before pressed on the button, and "released" must
  // come before the press on the view, or that press would count as the old one going on.
  for (const Step& step : steps) {
    f.app.input().FeedMousePosition(step.position);
    f.app.input().FeedMouseButton(0, step.held);
    // One step per state lets the UI notice each change of the mouse button before the next one is
    // fed.
    f.sim.Step();
    EXPECT_EQ(UiSystem::IsOverUi(f.app, Input::kMousePointerId), step.over) << step.what;
  }
  // This app never gets a Presentation or a canvas, and asking about it must simply answer no.
  App bare(QuietApp("no ui"));
  EXPECT_FALSE(UiSystem::IsOverUi(bare, Input::kMousePointerId)) << "an app with no UI";
}

TEST(ToggleTest, CodeSetsSilentlyOrWithNoticeAndPlayerClickFires) {
  UiFixture f;
  Toggle* t = f.Widget<Toggle>("Cookies", {0, 0}, {60, 60});
  // BindDynamic passes on the event's own value instead of a stored one, so the log shows the new
  // state.
  t->onValueChanged.BindDynamic(f.sink, "HitBool");
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  t->SetIsOn(true);  // no change: nothing fires
  EXPECT_TRUE(f.sink->calls.empty());
  // A real change made by code does notify, which gives "HitBool false". The tap then turns the
  // toggle on again and gives "HitBool true".
  t->SetIsOn(false);
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(3);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitBool false", "HitBool true"}));
}

TEST(DropdownTest, PlayerChoiceFiresAndCodeDoesNotUnlessAsked) {
  UiFixture f;
  Dropdown* d = f.Widget<Dropdown>("Quality", {0, 100}, {300, 40});
  GameObject* label = f.app.CreateObject("Label", &d->gameObject());
  label->AddComponent<RectTransform>()->Stretch();
  d->SetCaptionText(label->AddComponent<Text>());
  d->SetOptions({"Low", "Medium", "High"});
  d->onValueChanged.BindDynamic(f.sink, "HitInt");

  d->SetValueWithoutNotify(2);
  // A silent change still refreshes the caption; only the event is left out.
  EXPECT_EQ(d->captionText()->text(), "High");
  // Three options make 2 the last valid index, so 9 ends up there.
  d->SetValueWithoutNotify(9);  // kept within the options
  EXPECT_EQ(d->value(), 2);
  EXPECT_TRUE(f.sink->calls.empty());

  f.sim.TapAt(f.app, UiFixture::At({0, 100}));  // opens the list
  f.sim.StepFrames(3);
  ASSERT_TRUE(d->isExpanded());
  // Row 1 sits one row below the dropdown (rows are as tall as the dropdown).
  f.sim.TapAt(f.app, UiFixture::At({0, 100 - 40 * 1.5f}));
  f.sim.StepFrames(3);
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(d->captionText()->text(), "Low");
  // A press off the open list closes it and chooses nothing.
  f.sim.TapAt(f.app, UiFixture::At({0, 100}));
  f.sim.StepFrames(3);
  f.sim.TapAt(f.app, UiFixture::At({500, -300}));
  f.sim.StepFrames(3);
  d->SetValue(1);
  // Two entries only, one for the row the player picked and one for SetValue. The silent changes
  // and the press away from the open list added nothing.
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitInt 0", "HitInt 1"}));
}

TEST(InputFieldTest, TypingEditsAndReturnEnds) {
  UiFixture f;
  InputField* field = f.Widget<InputField>("Nick", {0, 0}, {300, 50});
  GameObject* ph = f.app.CreateObject("Placeholder", &field->gameObject());
  ph->AddComponent<RectTransform>()->Stretch();
  ph->AddComponent<Text>("Enter name...");
  GameObject* tx = f.app.CreateObject("Text", &field->gameObject());
  tx->AddComponent<RectTransform>()->Stretch();
  tx->AddComponent<Text>();
  // The limit counts characters, not bytes: "Ян", "ka" and one "!" make 5, although each Cyrillic
  // letter takes two bytes in UTF-8.
  field->SetCharacterLimit(5);
  field->onValueChanged.BindDynamic(f.sink, "HitText");
  field->onEndEdit.BindDynamic(f.sink, "HitInt");  // a string does not make an int: 0
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

  f.sim.StepFrames(1);
  EXPECT_TRUE(f.frame().ui.ShowsText("Enter name..."));
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(2);
  // Typed text is meant for the focused field, so the rest of the test means nothing without
  // focus.
  ASSERT_TRUE(field->isFocused());
  f.app.Get<TypedText>().Feed("Ян");
  // Stepping between the two feeds makes each one a separate change with its own event.
  f.sim.Step();
  f.app.Get<TypedText>().Feed("ka\xff!!!");  // a stray byte is dropped, the limit holds
  f.sim.Step();
  // Takes off the one "!" that fitted within the limit, which sends a third change event.
  f.sim.PressKey(f.app, KeyCode::Backspace);
  f.sim.StepFrames(2);
  EXPECT_FALSE(f.frame().ui.ShowsText("Enter name..."));
  f.sim.PressKey(f.app, KeyCode::Return);
  f.sim.StepFrames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(f.sink->calls,
            (std::vector<std::string>{"HitText Ян", "HitText Янka!", "HitText Янka", "HitInt 0"}));
  // The listener gets the final text as a string, while the binding to HitInt on the same event
  // could only log 0.
  EXPECT_EQ(ended, (std::vector<std::string>{"Янka"}));
  // Code sets the text without an edit event.
  f.sink->calls.clear();
  field->SetTextWithoutNotify("Bob");
  EXPECT_TRUE(f.sink->calls.empty());
}

TEST(InputFieldTest, PressElsewhereEndsEdit) {
  UiFixture f;
  InputField* field = f.Widget<InputField>("Nick", {0, 0}, {300, 50});
  field->onEndEdit.BindDynamic(f.sink, "HitText");
  f.sim.TapAt(f.app, UiFixture::At({0, 0}));
  f.sim.StepFrames(2);
  f.app.Get<TypedText>().Feed("Al");
  f.sim.Step();
  // This point lies outside the field, which reaches 150 across and 25 up. Losing focus ends the
  // edit just as Return does, and the text typed so far is kept.
  f.sim.TapAt(f.app, UiFixture::At({400, 300}));
  f.sim.StepFrames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(f.sink->calls, (std::vector<std::string>{"HitText Al"}));
}

TEST(ScrollbarTest, DragSetsValueWithinRange) {
  UiFixture f;
  Scrollbar* bar = f.Widget<Scrollbar>("Bar", {0, 0}, {400, 30});
  GameObject* handle = f.app.CreateObject("Handle", &bar->gameObject());
  bar->SetHandleRect(handle->AddComponent<RectTransform>());
  bar->SetSize(0.25f);
  // The listener drops the value, as the test only needs to know whether the event fired.
  bar->onValueChanged.AddListener([&](float) { f.sink->Hit(); });
  bar->SetValueWithoutNotify(1.5f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // The value is first limited to 1. The handle fills a quarter of the bar, so its left edge can
  // travel only over the other 0.75, and at the end of the range it sits at 0.75.
  EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->anchorMin().x, 0.75f);
  EXPECT_TRUE(f.sink->calls.empty());
  // The handle's centre follows the pointer: the bar's middle is value 0.5.
  f.sim.DragTouch(f.app, UiFixture::At({-190, 0}), UiFixture::At({0, 0}), 5);
  f.sim.StepFrames(8);
  // The handle is 0.25 × 400 = 100 wide, so its centre runs from -150 to 150. Ending at 0 gives
  // 150 / 300 = 0.5, and the small tolerance allows for rounding.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  EXPECT_FALSE(f.sink->calls.empty());
}

}  // namespace
}  // namespace romp::test
