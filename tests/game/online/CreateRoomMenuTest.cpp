#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/RoomListingSource.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/InputField.h"

namespace romp::game {
namespace {

// Stands in for the menu pages the matchmaking calls by name, and counts the calls.
class PageStandIn : public Component {
 public:
  int menu0 = 0;
  int currentRoom = 0;
  int menu2 = 0;
  void Menu0() { ++menu0; }
  void Menu2() { ++menu2; }
  void ShowCurrentRoomCanvas() { ++currentRoom; }
  const OperationTable* Operations() const override {
    // Callers find a method by the string, not by the C++ name, so the strings must match what the
    // menu calls. The table is static because its address is handed out and has to outlive the
    // call.
    static const OperationTable table{
        OperationTable::Op("Menu0", &PageStandIn::Menu0),
        OperationTable::Op("Menu2", &PageStandIn::Menu2),
        OperationTable::Op("ShowCurrentRoomCanvas", &PageStandIn::ShowCurrentRoomCanvas),
    };
    return &table;
  }
};

struct Menu {
  App app{test::QuietApp("menu")};
  CreateRoomMenu* menu = nullptr;
  PageStandIn* pages = nullptr;
  InputField* roomName = nullptr;
  GameObject* loadPanel = nullptr;

  explicit Menu(bool offline = true) {
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    if (offline) session.client().SetOfflineMode(true);
    // Runs before the menu exists, so the answer to going offline is already dealt with when the
    // menu is created.
    Frame();
    pages = app.CreateObject("Pages")->AddComponent<PageStandIn>();
    roomName = app.CreateObject("RoomName")->AddComponent<InputField>();
    loadPanel = app.CreateObject("LoadPanel");
    loadPanel->SetActive(false);
    menu = app.CreateObject("CreateRoomMenu")->AddComponent<CreateRoomMenu>();
    menu->_roomname = roomName;
    menu->_modesMenu = pages;
    menu->FirstInitialize(pages);
    menu->loadPanel = loadPanel;
  }
  net::Client& client() { return net::NetworkSession::Of(app)->client(); }
  void Frame() { app.Frame(0.02); }
  // Null while the client is in no room; tests assert on that before reading the room.
  const net::ClientRoom* Room() { return client().Room(); }
};

TEST(CreateRoomMenu, NothingHappensWithoutAConnection) {
  Menu m(false);
  // No button here would write 5: the by-mode press below carries 3 and the others set 0. Finding
  // 5 at the end shows that none of them got as far as setting the mode.
  CreateRoomMenu::NUMBERMODE(m.app) = 5;
  m.menu->Onclick_CreateRoom();
  m.menu->OnClick_CreateOrJoinRandomRoom();
  m.menu->Onclick_CreateRoomOffline();
  m.menu->OnClick_CreateOrJoinModes(3);
  // Gives a request sent by mistake the chance to be answered before the checks.
  m.Frame();
  EXPECT_FALSE(m.loadPanel->activeSelf());
  EXPECT_EQ(m.pages->menu0, 0);
  EXPECT_EQ(m.Room(), nullptr);
  EXPECT_EQ(CreateRoomMenu::NUMBERMODE(m.app), 5);
}

TEST(CreateRoomMenu, EveryButtonMakesItsKindOfRoomAndOpensTheCurrentRoomPage) {
  struct Case {
    const char* operation;
    int mode;           // the argument of the by-mode button
    const char* typed;  // the room name field
    const char* name;   // the room's name, or its prefix when it ends in '-'
    int maxPlayers;
    bool visible;
    bool publishUserIds;
    int menu0;
    bool loadPanel;
  };
  // The typed name counts for the first two buttons, where "Den" gives "Den" and an empty field
  // gives "Game-" with a number. The offline and by-mode buttons ignore it, which is why their
  // rows type "Den" and expect another name.
  for (Case c : {
           Case{"Onclick_CreateRoom", 0, "Den", "Den", 4, true, true, 0, true},
           Case{"Onclick_CreateRoom", 0, "", "Game-", 4, true, true, 0, true},
           Case{"OnClick_CreateOrJoinRandomRoom", 0, "Den", "Den", 4, true, true, 1, true},
           Case{"OnClick_CreateOrJoinRandomRoom", 0, "", "Game-", 4, true, true, 1, true},
           Case{"Onclick_CreateRoomOffline", 0, "Den", "Offline", 1, false, false, 0, false},
           Case{"OnClick_CreateOrJoinModes", 4, "Den", "Game-", 4, true, true, 1, true},
       }) {
    SCOPED_TRACE(std::string(c.operation) + " '" + c.typed + "'");
    Menu m;
    // 9 is the mode of no row, so the later check passes only if the press itself wrote the mode,
    // including the 0 of the buttons that take no mode.
    CreateRoomMenu::NUMBERMODE(m.app) = 9;
    m.roomName->SetText(c.typed);
    ASSERT_TRUE(m.menu->CallOperation(c.operation, c.mode));
    m.Frame();
    ASSERT_NE(m.Room(), nullptr);
    const net::ClientRoom& room = *m.Room();
    const std::string name = c.name;
    // Names with a drawn number need their own check. "Offline" is listed separately because it
    // carries its number without a dash.
    if (name.back() == '-' || name == "Offline") {
      // rfind with position 0 can match only at the start, so this is a prefix test. It is an
      // ASSERT because the next line cuts the number off by the prefix length: "Game-57" leaves
      // "57".
      ASSERT_EQ(room.name.rfind(name, 0), 0u) << room.name;
      const int number = std::stoi(room.name.substr(name.size()));
      EXPECT_GE(number, 0);
      // The upper bound is excluded: 998 is the highest number allowed after "Game-".
      EXPECT_LT(number, name == "Offline" ? 99999999 : 999) << room.name;
    } else {
      EXPECT_EQ(room.name, name);
    }
    EXPECT_EQ(room.options.maxPlayers, c.maxPlayers);
    EXPECT_EQ(room.options.visible, c.visible);
    EXPECT_EQ(room.options.publishUserIds, c.publishUserIds);
    EXPECT_EQ(room.options.playerTtlMs, 0u);
    EXPECT_EQ(room.options.lobbyKeys, (std::vector<std::string>{"Start", "Mode"}));
    // The roster writes the room; this menu writes nothing itself.
    EXPECT_TRUE(room.properties.empty());
    EXPECT_EQ(CreateRoomMenu::NUMBERMODE(m.app), c.mode);
    EXPECT_EQ(m.pages->menu0, c.menu0);
    EXPECT_EQ(m.loadPanel->activeSelf(), c.loadPanel);
    EXPECT_TRUE(m.app.log().Contains("Room Created"));
    EXPECT_EQ(m.pages->currentRoom, 1);
  }
}

TEST(CreateRoomMenu, ARefusalOfNoRequestOfThisMenuOnlyLogs) {
  // Another component's request (or one long answered) was refused: this menu has nothing to
  // undo, so the page the player is on stays as it is.
  Menu m;
  // The panel is switched on first, so that an unwanted undo, which would hide it, can be seen.
  m.loadPanel->SetActive(true);
  // The callbacks are called directly, without a press before them, so the menu has no request of
  // its own waiting.
  m.menu->OnCreateRoomFailed(net::ErrorCode::RoomExists, "a room of that name exists");
  m.menu->OnJoinRoomFailed(net::ErrorCode::RoomFull, "room Den is full");
  EXPECT_TRUE(m.app.log().Contains("Room Creation Failed a room of that name exists"));
  EXPECT_TRUE(m.app.log().Contains("Room Join Failed room Den is full"));
  EXPECT_TRUE(m.loadPanel->activeSelf());
  EXPECT_EQ(m.pages->currentRoom, 0);
  EXPECT_EQ(m.pages->menu2, 0);
}

// The rooms as the room pages list them, in their rows' order.
class ListedRoomsStandIn : public Component, public RoomListingSource {
 public:
  std::vector<net::RoomListEntry> rooms;
  std::vector<net::RoomListEntry> ListedRooms() const override { return rooms; }
};

TEST(CreateRoomMenu, TheSearchByModeWalksTheListedRoomsInTheirOrder) {
  // One player of four leaves a seat by default; passing 4 makes the room full.
  auto room = [](std::string name, net::PropertyMap p, uint8_t players = 1) {
    net::RoomListEntry r;
    r.name = std::move(name);
    r.playerCount = players;
    r.maxPlayers = 4;
    r.properties = std::move(p);
    return r;
  };
  using net::Value;
  struct Case {
    const char* what;
    std::vector<net::RoomListEntry> listed;
    const char* joined;  // prefix "Game-" when a room is made
  };
  // Each row is searched for mode 3, so "Other" with mode 2 has to be passed over, and "Second"
  // wins over "Third" by its place in the list alone.
  const Case cases[] = {
      {"the first room of the mode, in row order",
       {room("Other", {{"Mode", Value(2)}}), room("Second", {{"Mode", Value(3)}}),
        room("Third", {{"Mode", Value(3)}})},
       "Second"},
      {"a hub room (no mode) is skipped",
       {room("Hub", {}), room("Mine", {{"Mode", Value(3)}})},
       "Mine"},
      {"a full room is skipped", {room("Full", {{"Mode", Value(3)}}, 4)}, "Game-"},
      {"a room under way is joined like any other",
       {room("Playing", {{"Mode", Value(3)}, {"Start", Value(true)}})},
       "Playing"},
      {"nothing listed makes a room", {}, "Game-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    auto* listed = m.app.CreateObject("Listed")->AddComponent<ListedRoomsStandIn>();
    // These rooms exist just as list entries. In offline mode a join still yields a room of the
    // requested name, so the name tells which entry was picked.
    listed->rooms = c.listed;
    m.menu->listingsMenu = listed;
    m.menu->OnClick_CreateOrJoinModes(3);
    m.Frame();
    ASSERT_NE(m.Room(), nullptr);
    // A prefix test serves both outcomes: a joined room matches its full name, a made one "Game-".
    // No listed name may begin with "Game-", or the two could not be told apart.
    EXPECT_EQ(m.Room()->name.rfind(c.joined, 0), 0u) << m.Room()->name;
    // The mode is stored whether a room was joined or made.
    EXPECT_EQ(CreateRoomMenu::NUMBERMODE(m.app), 3);
  }
}

TEST(CreateRoomMenu, ASecondPressWaitsForTheFirstAnswer) {
  Menu m;
  m.roomName->SetText("Den");
  m.menu->Onclick_CreateRoom();
  m.menu->OnClick_CreateOrJoinRandomRoom();  // before the first is answered
  m.Frame();
  ASSERT_NE(m.Room(), nullptr);
  // Both buttons would use the typed "Den", so the name alone does not show which press won. The
  // quick game also calls Menu0, so the zero count below decides it.
  EXPECT_EQ(m.Room()->name, "Den");
  EXPECT_EQ(m.pages->menu0, 0) << "the quick game did not start";
  // The second press must be held back by the menu, not sent on and refused by the client, which
  // would leave this text in the log.
  EXPECT_FALSE(m.app.log().Contains("another room operation"));
}

}  // namespace
}  // namespace romp::game
