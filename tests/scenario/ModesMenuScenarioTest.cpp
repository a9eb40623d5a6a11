#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HubWorld.h"
#include "game/core/ClassWideValues.h"
#include "game/core/RoomValues.h"
#include "game/frontend/ModesMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/RectTransform.h"

namespace romp::test {
namespace {

game::ModesMenu* Menu(App& app) { return app.scenes().FindObjectOfType<game::ModesMenu>(); }

Vector2 ScreenCentre(App& app, const char* objectName) {
  GameObject* o = app.scenes().Find(objectName);
  EXPECT_NE(o, nullptr) << objectName;
  if (!o) return {};
  Vector2 corners[4];
  o->GetComponent<RectTransform>()->GetScreenCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

struct CardCase {
  const char* what;
  const char* card;
  int wheelNotchesDown;  // to bring the card into view first
  float dragPixels;      // 0: a tap
  int mode;              // the room's mode; -100: no room
  bool hub;              // the hub scene opens
};

constexpr int kNoRoom = -100;

// The start menu on a desktop-sized headless screen, with its connection in the lobby and
// the mode list on show: a press on a card is a press through the UI, as a mouse makes it.
TEST(ModesMenuCards, ATapOnACardPlaysItsModeAndADragOnlyScrolls) {
  const CardCase cases[] = {
      {"a tap on Fly", "ButtonMode1", 0, 0, 1, false},
      {"a tap on Dash, further down", "ButtonMode7", 5, 0, 7, false},
      {"a drag that ends on Fly", "ButtonMode1", 0, 60, kNoRoom, false},
      {"a tap on the hub card at the end", "ButtonHub", 8, 0, kNoRoom, true},
      {"a drag on the hub card", "ButtonHub", 8, -60, kNoRoom, false},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioWorld world;
    App& app = OpenStartMenu(world, "player", [](App& a) {
      Presentation::Attach(a, std::make_unique<NullBackend>());
      a.screen().SetSize(1280, 720);
      StoreNickname(a, "Player");
    });
    ASSERT_TRUE(world.RunUntil([&] { return AtMenuLobby(app) && Menu(app)->intMenu == 1; }, 10));
    for (int i = 0; i < c.wheelNotchesDown; ++i) {
      app.input().FeedScroll({0, -1});
      world.Seconds(0.05);
    }
    world.Seconds(2);  // the camera settles over the list
    const float listHeight = Menu(app)->camposY;
    const Vector2 at = ScreenCentre(app, c.card);
    app.input().FeedMousePosition(at);
    app.input().FeedMouseButton(0, true);
    world.Seconds(0.05);
    for (int i = 0; i < 6 && c.dragPixels != 0; ++i) {
      app.input().FeedMousePosition({at.x, at.y + c.dragPixels / 6 * static_cast<float>(i + 1)});
      world.Seconds(1.0 / 60);
    }
    app.input().FeedMouseButton(0, false);
    world.Seconds(0.05);
    if (c.hub) {
      EXPECT_TRUE(world.RunUntil(
          [&] { return app.scenes().activeScene().buildIndex == game::Scenes::kHub; }, 5));
      continue;
    }
    if (c.mode == kNoRoom) {
      world.Seconds(2);
      EXPECT_FALSE(ScenarioWorld::ClientOf(app).InRoom());
      EXPECT_EQ(app.scenes().activeScene().buildIndex, game::Scenes::kEntry);
      EXPECT_NE(Menu(app)->camposY, listHeight) << "the drag scrolled the list";
      continue;
    }
    ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(app).InRoom(); }, 5));
    EXPECT_EQ(game::RoomIntOr(app, game::RoomKeys::kMode, kNoRoom), c.mode);
    EXPECT_EQ(game::CreateRoomMenu::NUMBERMODE(app), c.mode);
  }
}

}  // namespace
}  // namespace romp::test
