// The start menu's room browser over the simulated network: rooms made by other players show
// as rows, follow their player counts in place and go when they close or hide; a row joins
// its room; the quick game meets in one room; refused requests are retried or told.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "game/core/GameText.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomKinds.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/RoomListing.h"
#include "game/frontend/RoomListingsMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

using game::CreateRoomMenu;
using game::RoomListing;
using game::RoomListingsMenu;

App& MenuPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = OpenStartMenu(world, name, [&](App& a) {
    StoreNickname(a, name);
    a.store().SetString(game::ProfileKeys::kNick, name);
  });
  EXPECT_TRUE(world.RunUntil([&] { return AtMenuLobby(app); }, 10)) << name;
  return app;
}

CreateRoomMenu* Matchmaking(App& app) { return app.scenes().FindObjectOfType<CreateRoomMenu>(); }
RoomListingsMenu* Browser(App& app) { return app.scenes().FindObjectOfType<RoomListingsMenu>(); }

// The row of a room in a player's browser, or null.
RoomListing* RowOf(App& app, const std::string& room) {
  RoomListingsMenu* list = Browser(app);
  if (!list) return nullptr;
  for (const auto& row : list->_listings)
    if (row.Get() && row->RoomInfo.name == room) return row.Get();
  return nullptr;
}

std::string PlayersShown(App& app, const std::string& room) {
  RoomListing* row = RowOf(app, room);
  return row ? row->_textPlayers->text() : std::string();
}

// Types a room name on the rooms page and presses Create.
void Create(App& app, const std::string& typed) {
  CreateRoomMenu* menu = Matchmaking(app);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->_roomname.Get(), nullptr) << "the rooms page has a name field";
  menu->_roomname->SetText(typed);
  menu->Onclick_CreateRoom();
}

TEST(RoomBrowser, AThirdPlayerFindsACreatedRoomFollowsItAndJoinsItByItsRow) {
  ScenarioWorld world;
  App& host = MenuPlayer(world, "host");
  App& friend_ = MenuPlayer(world, "friend");
  App& third = MenuPlayer(world, "third");
  Create(host, "Den");
  ASSERT_TRUE(world.RunUntil([&] { return RowOf(third, "Den"); }, 5));
  RoomListing* row = RowOf(third, "Den");
  EXPECT_EQ(row->_textNick->text(), "Den");
  EXPECT_EQ(PlayersShown(third, "Den"), "[1/4]");

  // The same typed name joins the room: it is join-or-create by name.
  Create(friend_, "Den");
  ASSERT_TRUE(world.RunUntil([&] { return RoomName(friend_) == "Den"; }, 5));
  EXPECT_FALSE(ScenarioWorld::ClientOf(friend_).IsHost());
  ASSERT_TRUE(world.RunUntil([&] { return PlayersShown(third, "Den") == "[2/4]"; }, 5));
  EXPECT_EQ(RowOf(third, "Den"), row) << "the count changed in place, on the same row";
  EXPECT_EQ(Browser(third)->_listings.size(), 1u);

  // A tap on the row joins the room; the browser empties and the room page opens.
  row->OnClickButton();
  ASSERT_TRUE(world.RunUntil([&] { return RoomName(third) == "Den"; }, 5));
  world.Seconds(0.2);
  EXPECT_TRUE(Browser(third)->_listings.empty());
  EXPECT_FALSE(Browser(third)->CreateJoinMenuObject->activeSelf());
  EXPECT_EQ(ScenarioWorld::ClientOf(host).Room()->PlayerCount(), 3u);

  // A fourth, still browsing, sees the room go when the host hides it...
  App& fourth = MenuPlayer(world, "fourth");
  ASSERT_TRUE(world.RunUntil([&] { return PlayersShown(fourth, "Den") == "[3/4]"; }, 5));
  Create(fourth, "Solo");
  ASSERT_TRUE(world.RunUntil([&] { return RoomName(fourth) == "Solo"; }, 5));
  App& fifth = MenuPlayer(world, "fifth");
  ASSERT_TRUE(world.RunUntil([&] { return RowOf(fifth, "Den") && RowOf(fifth, "Solo"); }, 5));
  ScenarioWorld::ClientOf(host).SetRoomVisible(false);
  ASSERT_TRUE(world.RunUntil([&] { return !RowOf(fifth, "Den"); }, 5));
  EXPECT_NE(RowOf(fifth, "Solo"), nullptr);
  // ...and when its last player leaves it closes.
  ScenarioWorld::ClientOf(fourth).LeaveRoom();
  ASSERT_TRUE(world.RunUntil([&] { return !RowOf(fifth, "Solo"); }, 5));
  EXPECT_TRUE(Browser(fifth)->_listings.empty());
  for (App* app : {&host, &friend_, &third, &fourth, &fifth}) {
    SCOPED_TRACE(app->name());
    EXPECT_EQ(app->log().ErrorCount(), 0u);
  }
}

TEST(RoomBrowser, TheQuickGameJoinsAnOpenRoomOrMakesOne) {
  ScenarioWorld world;
  App& first = MenuPlayer(world, "first");
  App& second = MenuPlayer(world, "second");
  Matchmaking(first)->OnClick_CreateOrJoinRandomRoom();
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(first).InRoom(); }, 5));
  EXPECT_TRUE(ScenarioWorld::ClientOf(first).IsHost()) << "no room was open: it made one";
  EXPECT_EQ(RoomName(first).rfind("Game-", 0), 0u) << RoomName(first);
  ASSERT_TRUE(world.RunUntil([&] { return RowOf(second, RoomName(first)); }, 5));
  Matchmaking(second)->OnClick_CreateOrJoinRandomRoom();
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(second).InRoom(); }, 5));
  EXPECT_EQ(RoomName(second), RoomName(first));
  EXPECT_FALSE(ScenarioWorld::ClientOf(second).IsHost());
  EXPECT_EQ(ScenarioWorld::ClientOf(first).Room()->PlayerCount(), 2u);
}

// Another player, bare (no scenes), that connects and takes a room of a name before the
// player asks for it. Its rooms hold two, so the quick game (which looks for four) never
// joins them.
void TakeRoom(ScenarioWorld& world, const std::string& who, const std::string& room,
              uint8_t maxPlayers) {
  App& app = world.AddApp(who);
  net::Client& client = ScenarioWorld::ClientOf(app);
  client.Connect();
  ASSERT_TRUE(world.RunUntil([&] { return client.IsConnected(); }, 5));
  net::RoomOptions options = game::RoomKinds::MenuRoom();
  options.maxPlayers = maxPlayers;
  client.JoinOrCreateRoom(room, options);
  ASSERT_TRUE(world.RunUntil([&] { return client.InRoom(); }, 5)) << who;
}

// How many refusals the player's matchmaking heard.
long Refusals(App& app) {
  return std::count_if(app.log().Lines().begin(), app.log().Lines().end(), [](const LogLine& l) {
    return l.text.rfind("Room Creation Failed", 0) == 0 || l.text.rfind("Room Join Failed", 0) == 0;
  });
}

TEST(RoomBrowser, ARefusedRequestIsRetriedOrToldAndLeavesThePlayerOnTheRoomsPage) {
  enum class Press { Create, QuickGame, ByMode };
  struct Case {
    const char* what;
    Press press;
    const char* typed;   // "" draws a name
    int namesTaken;      // of the player's next drawn names, taken by someone else first
    bool fullDen;        // the room "Den" is full
    const char* notice;  // text key of the failure told; null: the player gets a new room
  };
  const int tooMany = CreateRoomMenu::kNameRetries + 1;
  const Case cases[] = {
      {"a drawn name that is taken is drawn again", Press::Create, "", 1, false, nullptr},
      {"so is the by-mode room's", Press::ByMode, "", 2, false, nullptr},
      {"and the quick game's", Press::QuickGame, "", 1, false, nullptr},
      {"a name taken every time is told", Press::Create, "", tooMany, false, "rooms.error.exists"},
      {"a typed full room is told", Press::Create, "Den", 0, true, "rooms.error.full"},
      {"a typed name the quick game cannot make is told", Press::QuickGame, "Den", 0, true,
       "rooms.error.exists"},
  };
  constexpr uint64_t kSeed = 4242;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioWorld world;
    App& player = MenuPlayer(world, "player");
    // The names the player will draw from kSeed on, taken first by others.
    Random draws(kSeed);
    for (int i = 0; i < c.namesTaken; ++i)
      TakeRoom(world, "taker" + std::to_string(i), game::RoomKinds::MenuRoomName(draws, ""), 2);
    for (int i = 0; c.fullDen && i < 4; ++i)
      TakeRoom(world, "filler" + std::to_string(i), "Den", 4);
    player.random().Seed(kSeed);
    CreateRoomMenu* menu = Matchmaking(player);
    ASSERT_NE(menu->loadPanel.Get(), nullptr) << "the start menu has a load panel";
    menu->_roomname->SetText(c.typed);
    switch (c.press) {
      case Press::Create:
        menu->Onclick_CreateRoom();
        break;
      case Press::QuickGame:
        menu->OnClick_CreateOrJoinRandomRoom();
        break;
      case Press::ByMode:
        menu->OnClick_CreateOrJoinModes(3);
        break;
    }
    EXPECT_TRUE(menu->loadPanel->activeSelf());
    world.Seconds(2);
    net::Client& client = ScenarioWorld::ClientOf(player);
    if (!c.notice) {
      EXPECT_EQ(Refusals(player), c.namesTaken) << "each taken name was refused once";
      ASSERT_TRUE(client.InRoom());
      EXPECT_TRUE(client.IsHost());
      EXPECT_EQ(RoomName(player).rfind("Game-", 0), 0u);
      EXPECT_EQ(menu->failureNotice->text(), "");
      continue;
    }
    EXPECT_EQ(Refusals(player), std::max(c.namesTaken, 1));
    EXPECT_FALSE(client.InRoom());
    EXPECT_FALSE(menu->loadPanel->activeSelf()) << "no wait without end";
    EXPECT_EQ(menu->failureNotice->text(), game::GameText(player, c.notice));
    EXPECT_TRUE(Browser(player)->CreateJoinMenuObject->activeInHierarchy())
        << "back on the rooms page, where the player can pick or create";
    // And from there the next try works.
    menu->_roomname->SetText("Another");
    menu->Onclick_CreateRoom();
    ASSERT_TRUE(world.RunUntil([&] { return RoomName(player) == "Another"; }, 5));
    EXPECT_EQ(menu->failureNotice->text(), "") << "the notice goes with the next request";
  }
}

TEST(RoomBrowser, ARequestLostWithTheConnectionDoesNotBlockTheNextOne) {
  ScenarioWorld world;
  App& player = MenuPlayer(world, "player");
  CreateRoomMenu* menu = Matchmaking(player);
  ASSERT_NE(menu->loadPanel.Get(), nullptr);
  Create(player, "Den");
  EXPECT_TRUE(menu->loadPanel->activeSelf());
  ScenarioWorld::ClientOf(player).Disconnect();  // before any answer
  world.Seconds(0.1);
  EXPECT_FALSE(menu->loadPanel->activeSelf()) << "no wait for an answer that cannot come";
  ASSERT_TRUE(world.RunUntil([&] { return AtMenuLobby(player); }, 10)) << "the menu reconnects";
  Create(player, "Den");
  ASSERT_TRUE(world.RunUntil([&] { return RoomName(player) == "Den"; }, 5));
}

}  // namespace
}  // namespace romp::test
