/*
 * Checks the lobby's room browser in three layers. DiffRoomList is fed pairs of hand-built lists
 * and compared by name, a single RoomListing row is filled from one entry in a bare app, and
 * RoomListingsMenu runs inside the start menu on an offline session. There the tests call
 * OnRoomListUpdate themselves in place of a lobby, run a frame and read the rows back. The last
 * test carries a pick made with the keys through to a joined room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/frontend/RoomListDiff.h"
#include "game/frontend/RoomListing.h"
#include "game/frontend/RoomListingsMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Builds an entry as the lobby would send it. The limit is fixed at 4, which is where the "/4" in
// the expected player labels comes from.
net::RoomListEntry Room(std::string name, int players = 1, net::PropertyMap properties = {}) {
  net::RoomListEntry r;
  r.name = std::move(name);
  r.playerCount = static_cast<uint8_t>(players);
  r.maxPlayers = 4;
  r.properties = std::move(properties);
  return r;
}

// Keeps the order but drops player counts and properties, so a comparison through it shows which
// rooms were reported and in what order, not what they contained.
std::vector<std::string> Names(const std::vector<net::RoomListEntry>& rooms) {
  std::vector<std::string> names;
  for (const auto& r : rooms) names.push_back(r.name);
  return names;
}

using Names_ = std::vector<std::string>;

TEST(RoomListDiff, TellsWhatAnUpdateAddsChangesAndRemoves) {
  struct Case {
    const char* what;
    // `update` is the complete new list and not a delta: a shown room that is absent from it
    // counts as gone.
    std::vector<net::RoomListEntry> shown, update;
    Names_ added, changed, gone;
    // Counts the entries of the update that were skipped, either for an empty name or for a name
    // already seen in the same update.
    int dropped;
  };
  const std::vector<net::RoomListEntry> ab{Room("A"), Room("B")};
  // Two orders are at work: added rooms follow the update, changed and gone rooms follow the rows
  // shown. With A, B shown and C, B, A arriving, C is added and the changed order alone is not a
  // change.
  const Case cases[] = {
      {"the first list adds every room in its order", {}, ab, {"A", "B"}, {}, {}, 0},
      {"the same list again changes nothing", ab, ab, {}, {}, {}, 0},
      {"a new player count changes the room in place",
       ab,
       {Room("A"), Room("B", 3)},
       {},
       {"B"},
       {},
       0},
      {"a new property changes it too",
       ab,
       {Room("A", 1, {{RoomKeys::kStart, net::Value(true)}}), Room("B")},
       {},
       {"A"},
       {},
       0},
      {"a room missing from the list is gone", ab, {Room("B")}, {}, {}, {"A"}, 0},
      {"an empty list removes every row", ab, {}, {}, {}, {"A", "B"}, 0},
      {"a reordered list keeps the rows and adds the new one at the end",
       ab,
       {Room("C"), Room("B"), Room("A")},
       {"C"},
       {},
       {},
       0},
      {"changed rooms come in row order, not the update's",
       ab,
       {Room("B", 2), Room("A", 2)},
       {},
       {"A", "B"},
       {},
       0},
      {"a name twice counts once, the first entry wins",
       {},
       {Room("A", 1), Room("A", 3), Room("B")},
       {"A", "B"},
       {},
       {},
       1},
      {"a room without a name is dropped", {}, {Room(""), Room("B")}, {"B"}, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RoomListChanges changes = DiffRoomList(c.shown, c.update);
    EXPECT_EQ(Names(changes.added), c.added);
    EXPECT_EQ(Names(changes.changed), c.changed);
    EXPECT_EQ(changes.gone, c.gone);
    EXPECT_EQ(changes.dropped, c.dropped);
  }
  // The entry handed over is the update's own (its first copy of a name).
  const RoomListChanges twice = DiffRoomList({}, {Room("A", 1), Room("A", 3)});
  // Guards the index below. Names() could not tell the two copies of A apart, so the player count
  // has to: 1 marks the first.
  ASSERT_EQ(twice.added.size(), 1u);
  EXPECT_EQ(twice.added[0].playerCount, 1);
}

TEST(RoomListing, ARowShowsNamePlayersStatusAndMode) {
  struct Case {
    const char* what;
    net::RoomListEntry info;
    const char* name;
    const char* players;
    const char* status;  // sprite name shown, "" hidden
    const char* mode;    // "" left as it was
  };
  using net::Value;
  // The row prints the count as it arrives, so 5 players in a room for 4 read "[5/4]". In the last
  // case the angle brackets are taken out, giving "bBig/broom-with-a-long-name", and the first 16
  // characters of that remain: "bBig/broom-with-". The slash is kept, so the tag letters stay
  // visible as ordinary text.
  const Case cases[] = {
      {"a hub room: name and players only", Room("GAME-12", 5), "GAME-12", "[5/4]", "", ""},
      {"a room in the menu", Room("Den", 1, {{"Start", Value(false)}, {"Mode", Value(0)}}), "Den",
       "[1/4]", "RoomInMenu", "Mix"},
      {"a room in play", Room("Den", 2, {{"Start", Value(true)}, {"Mode", Value(6)}}), "Den",
       "[2/4]", "RoomInGame", "Run"},
      {"a \"Start\" of another type says nothing", Room("Den", 1, {{"Start", Value(1)}}), "Den",
       "[1/4]", "", ""},
      {"mode 1", Room("r", 1, {{"Mode", Value(1)}}), "r", "[1/4]", "", "Fly"},
      {"mode 2", Room("r", 1, {{"Mode", Value(2)}}), "r", "[1/4]", "", "Turn"},
      {"mode 3", Room("r", 1, {{"Mode", Value(3)}}), "r", "[1/4]", "", "Jump"},
      {"mode 4", Room("r", 1, {{"Mode", Value(4)}}), "r", "[1/4]", "", "Grab"},
      {"mode 5", Room("r", 1, {{"Mode", Value(5)}}), "r", "[1/4]", "", "Leap"},
      {"mode 7", Room("r", 1, {{"Mode", Value(7)}}), "r", "[1/4]", "", "Dash"},
      {"mode 8 has no name here", Room("r", 1, {{"Mode", Value(8)}}), "r", "[1/4]", "", ""},
      {"nor the duels", Room("r", 1, {{"Mode", Value(-2)}}), "r", "[1/4]", "", ""},
      {"nor a mode as text", Room("r", 1, {{"Mode", Value("3")}}), "r", "[1/4]", "", ""},
      {"a peer's markup is shown as it stands, the name bounded",
       Room("<b>Big</b>room-with-a-long-name"), "bBig/broom-with-", "[1/4]", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app per case with nothing but the row's template registered: no scene and no session
    // are needed to fill a row.
    App app{test::QuietApp("row")};
    RegisterRoomListingTemplate(app);
    GameObject* o = app.Instantiate(kRoomListingTemplate);
    ASSERT_NE(o, nullptr);
    auto* row = o->GetComponent<RoomListing>();
    ASSERT_NE(row, nullptr);
    row->SetRoomInfo(c.info);
    // The label may be cleaned and cut, so the row cannot join by what it displays and has to hold
    // on to the entry as received.
    EXPECT_EQ(row->RoomInfo, c.info) << "the row keeps the whole info: it joins by the raw name";
    EXPECT_EQ(row->_textNick->text(), c.name);
    EXPECT_FALSE(row->_textNick->richText());
    EXPECT_EQ(row->_textPlayers->text(), c.players);
    const bool shown = row->imagePlay->gameObject().activeSelf();
    EXPECT_EQ(shown, std::string(c.status) != "");
    // The sprite matters only while the image is visible; a hidden one may keep whatever the
    // template gave it.
    if (shown) {
      EXPECT_EQ(row->imagePlay->sprite().name, c.status);
    }
    // For an unknown mode the label is left alone, and it is empty because the row is new. A
    // reused row would not show this.
    EXPECT_EQ(row->_textMode->text(), c.mode);
  }
}

// The real start menu on an offline session: the browser as the game builds it.
struct StartMenu {
  App app{test::QuietApp("menu")};
  // Borrowed from the scene; null when the scene has no such menu, so the tests assert it before
  // use.
  RoomListingsMenu* list = nullptr;

  // The session is attached and switched to offline before the entry scene loads, so the menu
  // finds it in place. The frames after the load come before the lookup.
  StartMenu() {
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    RegisterGameScenes(app);
    app.scenes().LoadScene(0);
    Frames(3);
    list = app.scenes().FindObjectOfType<RoomListingsMenu>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(1.0 / 60);
  }
  // A frame with the key down and another with it up, so pressing the same key again counts as a
  // new press and not as one long hold.
  void Press(KeyCode key) {
    app.input().FeedKey(key, true);
    Frames(1);
    app.input().FeedKey(key, false);
    Frames(1);
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    // Reads the labels and not the stored entries, so it tests what a player sees. The short names
    // used here pass the label's cleaning unchanged.
    for (const auto& row : list->_listings) names.push_back(row->_textNick->text());
    return names;
  }
  // The rows under the list's content, as the layout stacks them.
  size_t ContentRows() const {
    size_t n = 0;
    // A destroyed row can still be among the children for a while, so those marked as going are
    // left out of the count.
    for (const auto& child : list->_content->children()) n += child->IsDestroying() ? 0 : 1;
    return n;
  }
};

TEST(RoomListingsMenu, RowsFollowTheLobbyInOrderOfFirstAnnouncement) {
  StartMenu m;
  ASSERT_NE(m.list, nullptr);
  EXPECT_TRUE(m.list->emptyNotice->activeSelf());
  m.list->OnRoomListUpdate({Room("A"), Room("B")});
  m.Frames(1);
  // Kept to prove below that an update refills the same row object instead of building another.
  RoomListing* b = m.list->_listings.at(1).Get();
  // C comes first in this update but was announced last, so it goes to the end. B must keep index
  // 1 and only change its count.
  m.list->OnRoomListUpdate({Room("C"), Room("B", 3), Room("A")});
  m.Frames(1);
  EXPECT_EQ(m.RowNames(), (Names_{"A", "B", "C"}));
  EXPECT_EQ(m.list->_listings.at(1).Get(), b) << "a known room keeps its row";
  EXPECT_EQ(b->_textPlayers->text(), "[3/4]");
  EXPECT_FALSE(m.list->emptyNotice->activeSelf());
  // Without A the remaining rows move up: B takes index 0, C index 1.
  m.list->OnRoomListUpdate({Room("C"), Room("B", 3)});
  m.Frames(1);
  EXPECT_EQ(m.RowNames(), (Names_{"B", "C"}));
  EXPECT_EQ(m.ContentRows(), 2u) << "the gone room's row is destroyed";
  EXPECT_EQ(Names(m.list->ListedRooms()), (Names_{"B", "C"}));
  m.list->OnRoomListUpdate({});
  m.Frames(1);
  EXPECT_TRUE(m.list->_listings.empty());
  EXPECT_TRUE(m.list->emptyNotice->activeSelf());
}

TEST(RoomListingsMenu, ArrowsPickARowAndEnterJoinsIt) {
  StartMenu m;
  ASSERT_NE(m.list, nullptr);
  m.list->OnRoomListUpdate({Room("A"), Room("B"), Room("C")});
  m.Press(KeyCode::DownArrow);
  // -1 stands for no row picked.
  EXPECT_EQ(m.list->picked, -1) << "the keys act only while the page shows";
  m.list->CreateJoinMenuObject->SetActive(true);
  m.Frames(1);
  // From -1 the four downs give 0, 1, 2 and 2 again, as 2 is the last of three rows, and the up
  // then gives 1. Wrapping round at the end would give another result.
  for (KeyCode k : {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow,
                    KeyCode::UpArrow})
    m.Press(k);
  EXPECT_EQ(m.list->picked, 1) << "down stops at the last row, up goes back one";
  // Joins the picked row, index 1, which is room B. The frames that follow let the offline client
  // answer before the room is read.
  m.Press(KeyCode::Return);
  m.Frames(2);
  const net::ClientRoom* room = net::NetworkSession::Of(m.app)->client().Room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name, "B");
  EXPECT_TRUE(m.list->_listings.empty()) << "joining empties the list";
  EXPECT_FALSE(m.list->CreateJoinMenuObject->activeSelf()) << "and hides the page";
}

}  // namespace
}  // namespace romp::game
