// Players meeting in a room made from the start menu: the roster, ready-up, the host's
// countdown into the chosen mode, the countdown's events, and everyone leaving with the host.

#include <gtest/gtest.h>

#include <string>

#include "HubWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/PlayerListing.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Graphic.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

using game::PlayerListingsMenu;

constexpr const char* kRoom = "Friday";

// The roster has to be found even while its page is hidden, as the last test reads its list after
// the page has closed.
PlayerListingsMenu* Roster(App& app) {
  return app.scenes().FindObjectOfType<PlayerListingsMenu>(true);
}
bool RosterOpen(App& app) {
  PlayerListingsMenu* r = Roster(app);
  return r && r->gameObject().activeInHierarchy();
}
// A closed roster counts as 0 rows whatever its list holds, so waiting for a row count also waits
// for the page to open.
size_t Rows(App& app) { return RosterOpen(app) ? Roster(app)->_listings.size() : 0; }
int SceneOf(App& app) { return app.scenes().activeScene().buildIndex; }
// Roster is not checked for null here, so call this only while the scene with the roster is
// loaded.
std::string CountdownLabel(App& app) { return Roster(app)->textToStart->text(); }

// A player at the start menu's lobby, on the rooms page, as the game opens for it.
App& MenuPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = OpenStartMenu(world, name, [&](App& a) {
    StoreNickname(a, name);
    a.store().SetString(game::ProfileKeys::kNick, name);
  });
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // returns a reference. A timeout is reported and the test goes on.
  EXPECT_TRUE(world.RunUntil([&] { return AtMenuLobby(app); }, 10)) << name;
  if (auto* modes = app.scenes().FindObjectOfType<game::ModesMenu>()) modes->Menu2();
  return app;
}

// Types the room's name on the rooms page and presses create: the first makes the room, the
// others with the same name join it.
void CreateOrJoinNamedRoom(App& app, const std::string& room) {
  auto* rooms = app.scenes().FindObjectOfType<game::CreateRoomMenu>();
  // A failed ASSERT leaves only this helper; the calling test carries on to its next wait.
  ASSERT_NE(rooms, nullptr);
  ASSERT_NE(rooms->_roomname.Get(), nullptr) << "the rooms page has a name field";
  rooms->_roomname->SetText(room);
  rooms->Onclick_CreateRoom();
}

// Two players already together in one room. The world is declared first because the initializers
// of host and guest use it, and members are initialized in the order of declaration.
struct RosterRoom {
  ScenarioWorld world;
  App& host = MenuPlayer(world, "Ann");
  App& guest = MenuPlayer(world, "Bob");

  RosterRoom() {
    // The host's roster must be open before the guest asks for the same name: the one who makes
    // the room is its host, and the tests rely on that being Ann.
    CreateOrJoinNamedRoom(host, kRoom);
    EXPECT_TRUE(world.RunUntil([&] { return RosterOpen(host); }, 5));
    CreateOrJoinNamedRoom(guest, kRoom);
    EXPECT_TRUE(world.RunUntil([&] { return Rows(host) == 2 && Rows(guest) == 2; }, 5));
  }
  // The button is a toggle: a second press by the same player takes the ready back.
  void PressReady(App& app) { Roster(app)->buttonReadyToStart->onClick.Invoke(); }
};

TEST(RoomRoster, TwoPlayersMeetByNameAndTheGuestsReadyStartsTheHostsModeForBoth) {
  RosterRoom r;
  EXPECT_EQ(RoomName(r.guest), kRoom);
  EXPECT_TRUE(ScenarioWorld::ClientOf(r.host).IsHost());
  // These references serve only until the mode's scene loads; after that the test reads the
  // client's room instead.
  PlayerListingsMenu& host = *Roster(r.host);
  PlayerListingsMenu& guest = *Roster(r.guest);
  EXPECT_TRUE(host.buttonStart->gameObject().activeSelf());
  EXPECT_FALSE(guest.buttonStart->gameObject().activeSelf());
  EXPECT_TRUE(guest.buttonReadyToStart->gameObject().activeSelf());
  EXPECT_FALSE(guest._dropdownLvLNumber->gameObject().activeSelf());

  host._dropdownLvLNumber->SetValue(game::Modes::kRun);  // the host's pick in the list
  ASSERT_TRUE(r.world.RunUntil([&] { return guest.ModeName->text() == "Run"; }, 3));
  EXPECT_TRUE(guest.previewLvls[game::Modes::kRun]->activeSelf());
  // Long enough for a running count to show: once a guest is ready, the label moves on by one each
  // second.
  r.world.Seconds(3);
  EXPECT_EQ(CountdownLabel(r.host), "") << "nobody is ready: no count";

  r.PressReady(r.guest);
  // The label names what the next press does, so a ready guest reads Unready, while the colour
  // shows the present state.
  EXPECT_EQ(guest.buttonReadyToStart->gameObject().GetChild(0)->GetComponent<Text>()->text(),
            "Unready");
  EXPECT_EQ(guest.buttonReadyToStart->targetGraphic()->color(), PlayerListingsMenu::kReadyColor);
  const double readyAt = r.world.sim().now();
  // From 20 down to 15 takes about 5 seconds, which leaves some 3 to spare.
  ASSERT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.guest) == "Start Game: 15"; }, 8));
  EXPECT_EQ(CountdownLabel(r.host), "Start Game: 15");
  ASSERT_TRUE(r.world.RunUntil([&] { return SceneOf(r.host) == 8 && SceneOf(r.guest) == 8; }, 20));
  EXPECT_NEAR(r.world.sim().now() - readyAt, 21, 0.5) << "20 .. 1, 1 held for two seconds";
  // Read through the guest's client, so the values must have crossed the network and not just been
  // set on the host.
  const net::PropertyMap& room = ScenarioWorld::ClientOf(r.guest).Room()->properties;
  EXPECT_EQ(room.at(game::RoomKeys::kStart), net::Value(true));
  EXPECT_EQ(room.at(game::RoomKeys::kNumbersLevelsInGame), net::Value("81"));
}

TEST(RoomRoster, AGuestWhoUnreadiesSendsTheCountBackToTwentyForEveryone) {
  RosterRoom r;
  r.PressReady(r.guest);
  // Stopped at 17, part of the way down, so that the 20 expected below can only come from a reset.
  ASSERT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.guest) == "Start Game: 17"; }, 8));
  r.PressReady(r.guest);  // unready
  EXPECT_EQ(Roster(r.guest)->buttonReadyToStart->targetGraphic()->color(),
            PlayerListingsMenu::kUnreadyColor);
  ASSERT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.host).empty(); }, 2));
  EXPECT_EQ(Roster(r.host)->timeToStart, 20);
  EXPECT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.guest).empty(); }, 2));
  // Longer than the 21 seconds of a full count, so one that had gone on or begun again would have
  // changed the scene by now.
  r.world.Seconds(25);
  EXPECT_EQ(SceneOf(r.host), game::Scenes::kEntry) << "no start without a ready guest";
  EXPECT_EQ(SceneOf(r.guest), game::Scenes::kEntry);
}

TEST(RoomRoster, AReadyGuestWhoLeavesAndComesBackIsUnreadyAgain) {
  RosterRoom r;
  r.PressReady(r.guest);
  // The guest leaves only once the host is counting, so the departure has to stop a running count.
  ASSERT_TRUE(r.world.RunUntil([&] { return !CountdownLabel(r.host).empty(); }, 3));
  r.guest.scenes().Find("ButtonLeave")->GetComponent<Button>()->onClick.Invoke();
  // The guest must be back in the lobby too, so that it joins again from where it first did.
  ASSERT_TRUE(r.world.RunUntil([&] { return Rows(r.host) == 1 && AtMenuLobby(r.guest); }, 5));
  EXPECT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.host).empty(); }, 1))
      << "the host alone again: no count";
  CreateOrJoinNamedRoom(r.guest, kRoom);
  ASSERT_TRUE(r.world.RunUntil([&] { return Rows(r.host) == 2 && Rows(r.guest) == 2; }, 5));
  Button& ready = *Roster(r.guest)->buttonReadyToStart;
  EXPECT_EQ(ready.gameObject().GetChild(0)->GetComponent<Text>()->text(), "Ready");
  EXPECT_EQ(ready.targetGraphic()->color(), PlayerListingsMenu::kUnreadyColor);
  // If the ready from the first visit had survived, the host would be counting by now.
  r.world.Seconds(3);
  EXPECT_EQ(CountdownLabel(r.host), "") << "nobody is ready";
}

TEST(RoomRoster, OnlyTheHostsCountsInRangeReachTheGuests) {
  RosterRoom r;
  // A second guest is needed so that one can send a false count while the other is watched.
  App& third = MenuPlayer(r.world, "Cid");
  CreateOrJoinNamedRoom(third, kRoom);
  ASSERT_TRUE(r.world.RunUntil([&] { return Rows(r.guest) == 3 && Rows(third) == 3; }, 5));
  // Both guests ready: the host counts, and a guest's label shows what it receives.
  r.PressReady(r.guest);
  r.PressReady(third);
  ASSERT_TRUE(r.world.RunUntil([&] { return CountdownLabel(r.guest) == "Start Game: 18"; }, 8));
  PlayerListingsMenu& guest = *Roster(r.guest);
  // Sends the countdown event straight from a client, past the menu, so a guest can send one as
  // well. The payload is an array holding the seconds.
  auto raise = [](App& app, int seconds) {
    ScenarioWorld::ClientOf(app).RaiseEvent(game::EventCodes::kRosterCountdown,
                                            net::Value(net::ValueArray{net::Value(seconds)}),
                                            false);
  };
  struct Case {
    App* sender;
    int seconds;
    bool taken;
  };
  // Sent between two of the host's own counts (a second apart).
  const Case cases[] = {
      {&third, 3, false},    // a guest cannot count down for the room
      {&r.host, 99, false},  // a count above 20
      {&r.host, -1, false},  // or below 0
      {&r.host, 12, true},   // the host's own count
  };
  // Four cases of 0.15 seconds take 0.6, less than the second until the host's 17, so the label is
  // still 18 for the refused ones. The accepted 12 comes last because it replaces that 18.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sender->name() + " sends " + std::to_string(k.seconds));
    // The counter adds up over the cases, so each compares with its own start. A rise of one shows
    // that the count arrived and was refused, not that it was lost on the way.
    const int ignored = guest.ignoredCountdowns;
    raise(*k.sender, k.seconds);
    r.world.Seconds(0.15);
    const std::string shown = "Start Game: " + std::to_string(k.seconds);
    if (k.taken) {
      EXPECT_EQ(CountdownLabel(r.guest), shown);
      EXPECT_EQ(guest.timeToStart, k.seconds);
      EXPECT_EQ(guest.ignoredCountdowns, ignored);
    } else {
      EXPECT_EQ(CountdownLabel(r.guest), "Start Game: 18");
      EXPECT_EQ(guest.ignoredCountdowns, ignored + 1);
    }
  }
}

TEST(RoomRoster, TheHostLeavingTakesEveryoneBackToTheirMenuPage) {
  RosterRoom r;
  App& third = MenuPlayer(r.world, "Cid");
  CreateOrJoinNamedRoom(third, kRoom);
  ASSERT_TRUE(r.world.RunUntil([&] { return Rows(r.host) == 3 && Rows(third) == 3; }, 5));
  r.host.scenes().Find("ButtonLeave")->GetComponent<Button>()->onClick.Invoke();
  // Both guests must be out of the room themselves; staying on under a new host would fail here.
  ASSERT_TRUE(r.world.RunUntil(
      [&] {
        return !ScenarioWorld::ClientOf(r.guest).InRoom() &&
               !ScenarioWorld::ClientOf(third).InRoom();
      },
      5));
  for (App* app : {&r.host, &r.guest, &third}) {
    SCOPED_TRACE(app->name());
    EXPECT_FALSE(RosterOpen(*app));
    EXPECT_TRUE(Roster(*app)->_listings.empty());
    auto* modes = app->scenes().FindObjectOfType<game::ModesMenu>();
    ASSERT_NE(modes, nullptr);
    // MenuPlayer opened this page with Menu2 before the room was joined, so the number has to
    // outlast the stay in the room.
    EXPECT_EQ(modes->intMenu, 2) << "back on the rooms page they came from";
    EXPECT_TRUE(modes->CreateJoinRoomConvasMenu->activeSelf());
    EXPECT_EQ(SceneOf(*app), game::Scenes::kEntry);
  }
}

}  // namespace
}  // namespace romp::test
