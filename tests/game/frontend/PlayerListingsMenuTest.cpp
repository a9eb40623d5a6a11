/*
 * Exercises the start countdown, single roster rows and the roster page of a room the player
 * hosts. The countdown tests need no app: they step RosterCountdown by hand in fixed frames and
 * collect what it announces. The row tests open a start menu for its templates, instantiate one
 * row and push a hand-built net::Player through SetPlayerInfo. The page tests go through OwnRoom,
 * which creates a room on the offline client, lets a few frames pass and then looks up the page
 * and the roster. After a change they run at least one frame before reading the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "game/core/ClassWideValues.h"
#include "game/core/NetworkKeys.h"
#include "game/core/PlainNickname.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/PlayerListing.h"
#include "game/frontend/PlayerListingTemplate.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/frontend/RosterCountdown.h"
#include "game/frontend/StartMenuFixture.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {
namespace {

using test::StartMenu;
// One step for both the runs and their tolerances, so 2 * kFrame allows a start up to two steps
// early or late.
constexpr float kFrame = 1.0f / 60;

// Steps a host's countdown (or a guest's) frame by frame; the seconds until the start, or
// -1 when it never came within `limit`.
struct Countdown {
  // Keeps its state between calls to Run, so a second run goes on from where the first stopped.
  RosterCountdown c;
  // Grows across runs as well; a test that wants the announcements of its second run clears it
  // first.
  std::vector<int> announced;
  // The returned time counts from the start of this call, not from the start of the countdown. An
  // announcement is stored before the start is checked, so one made by the starting step itself is
  // kept.
  float Run(int players, int readys, bool host, float limit) {
    // The extra half frame absorbs the rounding of the summed float steps: a limit of 12 runs 720
    // steps, whether the sum ends slightly above or below 12.
    for (float t = kFrame; t <= limit + kFrame / 2; t += kFrame) {
      RosterCountdown::Step s = c.Advance(players, readys, host, kFrame);
      if (s.announce) announced.push_back(s.seconds);
      if (s.start) return t;
    }
    return -1;
  }
};

TEST(RosterCountdown, HalfOfThePlayersReadyStartsTheHostsCountAndNothingLess) {
  struct Case {
    int players, readys;
    bool counts;
  };
  // The host's own row never counts as ready, so "readys" are ready guests.
  const Case cases[] = {
      {1, 0, false},  // a lone host waits for its own press
      {2, 0, false}, {2, 1, true}, {3, 1, false}, {3, 2, true},
      {4, 1, false}, {4, 2, true}, {4, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.players) + " players, " + std::to_string(k.readys) + " ready");
    Countdown host;
    const float started = host.Run(k.players, k.readys, true, 30);
    // The 30 seconds outlast a full count of 21, so -1 here means that no count ran, not that the
    // run was too short. The untouched 20 confirms it.
    if (!k.counts) {
      EXPECT_EQ(started, -1);
      EXPECT_TRUE(host.announced.empty());
      EXPECT_EQ(host.c.timeToStart, 20);
      continue;
    }
    // 20 .. 1 once a second, 1 held for two seconds by the truncation, then 0 and the start.
    EXPECT_NEAR(started, 21, 2 * kFrame);
    // The values 20 down to 0 make 21 entries, with 20 - i at index i, so index 19 holds 1. The
    // assertion stops the test before a shorter list is indexed.
    ASSERT_EQ(host.announced.size(), 21u);
    EXPECT_EQ(host.announced.front(), 20);
    EXPECT_EQ(host.announced[19], 1);
    EXPECT_EQ(host.announced.back(), 0);
    // The same numbers that just started the host's count, with the host flag as the one
    // difference.
    Countdown guest;
    EXPECT_EQ(guest.Run(k.players, k.readys, false, 30), -1) << "only the host counts";
    EXPECT_TRUE(guest.announced.empty());
  }
}

TEST(RosterCountdown, AGuestWhoUnreadiesSendsTheCountBackToTwenty) {
  Countdown host;
  // Twelve seconds off a count of 20 leave 8, well short of the start, hence -1.
  EXPECT_EQ(host.Run(2, 1, true, 12), -1);
  EXPECT_EQ(host.c.timeToStart, 8);
  // Called directly because Run does not hand the `reset` flag back. A single frame without a
  // ready guest must be enough to drop the progress.
  const RosterCountdown::Step reset = host.c.Advance(2, 0, true, kFrame);
  EXPECT_TRUE(reset.reset);
  EXPECT_EQ(host.c.timeToStart, 20);
  EXPECT_FLOAT_EQ(host.c.fTimeToStart, 20);
  // Still holds the announcements of the interrupted count; without the clear, front() would be 20
  // even if the second count began lower.
  host.announced.clear();
  EXPECT_NEAR(host.Run(2, 1, true, 30), 21, 2 * kFrame) << "a full count again";
  EXPECT_EQ(host.announced.front(), 20);
}

// ---- a row ----

struct RowCase {
  const char* what;
  // A net::Value rather than an int, so that a case can also carry a property of the wrong type.
  net::Value hero;
  // Index into heroesIcons of the sprite the row must show.
  size_t icon;
};

TEST(PlayerListing, ShowsTheCharacterIconOrTheFirstForAnyNumberThatNamesNone) {
  StartMenu m;
  const RowCase cases[] = {
      {"the free character", net::Value(0), 0}, {"a bought one", net::Value(5), 5},
      {"the last one", net::Value(27), 27},     {"one past the list", net::Value(28), 0},
      {"below zero", net::Value(-1), 0},        {"far out", net::Value(2000000000), 0},
      {"not a number", net::Value("7"), 0},
  };
  for (const RowCase& k : cases) {
    SCOPED_TRACE(k.what);
    // A new row for each case, so a sprite left by the previous one cannot satisfy the check.
    GameObject* o = m.app.templates().Instantiate(kPlayerListingTemplate);
    ASSERT_NE(o, nullptr);
    auto* row = o->GetComponent<PlayerListing>();
    ASSERT_NE(row, nullptr);
    // With 28 icons the valid numbers are 0 to 27, which is why the cases test 27 and 28 side by
    // side. If the list grows, those two cases have to move with it.
    ASSERT_EQ(row->heroesIcons.size(), 28u);
    net::Player player;
    player.number = 7;
    player.nickname = "Ann";
    // The text "7" must give icon 0 and not icon 7: a value of another type is not converted, it
    // falls back like a number out of range.
    player.properties[PlayerKeys::kNumberOfHero] = k.hero;
    row->SetPlayerInfo(player);
    EXPECT_EQ(row->playerHero->sprite(), row->heroesIcons[k.icon]);
    m.app.Destroy(o);
  }
}

TEST(PlayerListing, ShowsAPeersNicknameAsPlainText) {
  StartMenu m;
  for (const char* raw : {"<color=red>Bob</color>", "<size=200>Huge", "   ", "Ann<b>",
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
    SCOPED_TRACE(raw);
    GameObject* o = m.app.templates().Instantiate(kPlayerListingTemplate);
    auto* row = o->GetComponent<PlayerListing>();
    net::Player player;
    player.nickname = raw;
    row->SetPlayerInfo(player);
    const std::string shown = row->_text->text();
    // Compared with PlainNickname itself instead of literals, so the row and the cleaning function
    // cannot drift apart. The checks below hold whatever that function returns: no angle brackets,
    // and some visible label even for a nickname made of blanks.
    EXPECT_EQ(shown, PlainNickname(raw)) << "the one cleaning every shown nickname";
    EXPECT_EQ(shown.find_first_of("<>"), std::string::npos);
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(row->_text->richText()) << "the label never reads markup";
    m.app.Destroy(o);
  }
}

TEST(PlayerListing, TheReadyMarkFollowsTheGuestsReadyToStartAndTakesNoClicks) {
  StartMenu m;
  GameObject* o = m.app.templates().Instantiate(kPlayerListingTemplate);
  auto* row = o->GetComponent<PlayerListing>();
  net::Player guest;
  guest.number = 2;
  guest.nickname = "Guest";
  guest.properties[PlayerKeys::kReadyToStart] = net::Value(true);
  row->SetPlayerInfo(guest);
  EXPECT_TRUE(row->ready->isOn());
  EXPECT_FALSE(row->ready->interactable());
  // The change map says false while `guest` still says true. The mark stays on, which shows that
  // the row reads the player it is given and not the map.
  row->OnPlayerPropertiesChanged(guest, {{PlayerKeys::kReadyToStart, net::Value(false)}}, 2);
  EXPECT_TRUE(row->ready->isOn()) << "a change for the row's player carries the player itself";
  // Now the player carries the new value too, and the mark follows.
  guest.properties[PlayerKeys::kReadyToStart] = net::Value(false);
  row->OnPlayerPropertiesChanged(guest, {{PlayerKeys::kReadyToStart, net::Value(false)}}, 2);
  EXPECT_FALSE(row->ready->isOn());
  // A copy that keeps the nickname and gets another number, so a row that matched players by name
  // would wrongly switch its mark on.
  net::Player other = guest;
  other.number = 3;
  other.properties[PlayerKeys::kReadyToStart] = net::Value(true);
  row->OnPlayerPropertiesChanged(other, {{PlayerKeys::kReadyToStart, net::Value(true)}}, 3);
  EXPECT_FALSE(row->ready->isOn()) << "another player's change is not this row's";
}

// ---- the roster of a room of one ----

struct OwnRoom : StartMenu {
  // The nickname goes into the profile through the fixture's callback, which runs before the scene
  // loads. The room is created afterwards, and the frames give the offline client's answer time to
  // open the page before it is looked up.
  OwnRoom() : StartMenu([](ProfileStore& s) { s.SetString(ProfileKeys::kNick, "Ann"); }) {
    client()->CreateRoom("Offline1", net::RoomOptions{});
    Frames(3);
    page = app.scenes().FindObjectOfType<CurrentRoomCanvas>(true);
    roster = app.scenes().FindObjectOfType<PlayerListingsMenu>(true);
  }
  // Both pointers are borrowed from the loaded scene. They stay usable after leaving the room,
  // when the roster is merely inactive, but not past a load of another scene.
  CurrentRoomCanvas* page = nullptr;
  PlayerListingsMenu* roster = nullptr;
  // The room's live properties, read afresh at each call. Valid only while in a room, since the
  // room pointer is not checked.
  const net::PropertyMap& Room() { return client()->Room()->properties; }
};

TEST(PlayerListingsMenu, TheHostOfANewRoomWritesItAndSeesTheModeListAndStart) {
  OwnRoom r;
  ASSERT_NE(r.roster, nullptr);
  ASSERT_TRUE(r.roster->gameObject().activeInHierarchy()) << "a created room opens the roster";
  EXPECT_EQ(r.page->roomName->text(), "Offline1");
  // Guards the index into _listings below.
  ASSERT_EQ(r.roster->_listings.size(), 1u);
  EXPECT_EQ(r.roster->_listings[0]->_text->text(), "Ann");
  EXPECT_FALSE(r.roster->_listings[0]->ready->gameObject().activeSelf()) << "the host's row";
  EXPECT_TRUE(r.roster->buttonStart->gameObject().activeSelf());
  EXPECT_FALSE(r.roster->buttonReadyToStart->gameObject().activeSelf());
  // The host chooses the mode from the list, so the plain mode name stays hidden.
  EXPECT_TRUE(r.roster->_dropdownLvLNumber->gameObject().activeSelf());
  EXPECT_FALSE(r.roster->ModeName->gameObject().activeSelf());
  const net::PropertyMap& p = r.Room();
  // These entries were not passed to CreateRoom, which got default options; the roster wrote them
  // after the room opened.
  EXPECT_EQ(p.at(RoomKeys::kMode), net::Value(0));
  EXPECT_EQ(p.at(RoomKeys::kStart), net::Value(false));
  EXPECT_EQ(p.at(RoomKeys::kCurrentNumberLevel), net::Value(0));
  EXPECT_EQ(p.count(RoomKeys::kBlock), 0u) << "the roster's rooms carry no block";
  EXPECT_EQ(p.at(RoomKeys::kNumbersLevelsInGame).AsString().size(), 6u) << "a mix";
  EXPECT_EQ(r.client()->Room()->Local()->properties.at(PlayerKeys::kReadyToStart),
            net::Value(false));
}

TEST(PlayerListingsMenu, PickingAModeRewritesTheSequenceAndShowsItsPreview) {
  struct Case {
    int mode;
    const char* sequence;  // empty: a drawn mix
  };
  OwnRoom r;
  // A new room already stands at mode 0, so 0 comes last: there it is a real change back from 7
  // and has to replace "91" with a new mix.
  for (const Case& k : {Case{6, "81"}, Case{1, "31"}, Case{7, "91"}, Case{0, ""}}) {
    SCOPED_TRACE(k.mode);
    r.roster->_dropdownLvLNumber->SetValue(k.mode);  // as a pick in the list does
    r.Frames(1);
    EXPECT_EQ(r.Room().at(RoomKeys::kMode), net::Value(k.mode));
    EXPECT_EQ(CreateRoomMenu::NUMBERMODE(r.app), k.mode);
    const std::string sequence = r.Room().at(RoomKeys::kNumbersLevelsInGame).AsString();
    // A mix is drawn, so its length is what can be checked; the other modes have one exact
    // sequence.
    if (*k.sequence)
      EXPECT_EQ(sequence, k.sequence);
    else
      EXPECT_EQ(sequence.size(), 6u);
    // The preview index equals the mode number. Checking the eight of them also catches the
    // preview of the previous pick staying on.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(r.roster->previewLvls[i]->activeSelf(), i == k.mode) << "preview " << i;
  }
}

TEST(PlayerListingsMenu, ALoneHostNeverStartsByItselfButEnterStartsTheMode) {
  OwnRoom r;
  r.roster->_dropdownLvLNumber->SetValue(Modes::kRun);
  // Longer than the 21 seconds a full count takes, so a count started by mistake would have left
  // the entry scene by now.
  r.Seconds(30);
  EXPECT_EQ(r.app.scenes().activeScene().buildIndex, Scenes::kEntry);
  EXPECT_EQ(r.roster->textToStart->text(), "");
  // The key stays down for one whole frame, so the roster's update can see the press before the
  // release is fed. The frames after it leave time for the scene load.
  r.app.input().FeedKey(KeyCode::Return, true);
  r.Frames(1);
  r.app.input().FeedKey(KeyCode::Return, false);
  r.Frames(3);
  EXPECT_EQ(r.app.scenes().activeScene().buildIndex, Scenes::SceneOfMode(Modes::kRun));
  EXPECT_TRUE(r.app.log().Contains("Started Game"));
}

TEST(PlayerListingsMenu, LeavingEmptiesTheRosterAndEscapeDoesTheSame) {
  // Each way out gets its own room and app, because the first one has already emptied the roster.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "the leave button");
    OwnRoom r;
    ASSERT_EQ(r.roster->_listings.size(), 1u);
    if (escape) {
      r.app.input().FeedKey(KeyCode::Escape, true);
      r.Frames(1);
      r.app.input().FeedKey(KeyCode::Escape, false);
    } else {
      r.Find("ButtonLeave")->GetComponent<Button>()->onClick.Invoke();
    }
    r.Frames(3);
    EXPECT_FALSE(r.client()->InRoom());
    EXPECT_FALSE(r.roster->gameObject().activeInHierarchy());
    EXPECT_TRUE(r.roster->_listings.empty());
    EXPECT_EQ(r.app.scenes().Find(kPlayerListingTemplate), nullptr) << "rows destroyed";
  }
}

// ---- the page on screen ----

struct ScreenRect {
  // Screen coordinates with y growing upwards, so bottom is the smaller value.
  float left, bottom, right, top;
  bool Overlaps(const ScreenRect& o) const {
    // Strict comparisons: rectangles that merely share an edge, such as one ending at x = 400 and
    // one beginning there, do not overlap.
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

ScreenRect RectOf(GameObject* o) {
  Vector2 c[4];
  o->GetComponent<RectTransform>()->GetScreenCorners(c);
  // Corners 0 and 2 lie diagonally opposite, bottom left and top right, which is enough for an
  // upright rectangle.
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST(PlayerListingsMenu, ThePageKeepsClearOfTheTabsAndTheButtonsOnWideAndNarrowScreens) {
  struct Size {
    int width, height;
  };
  // One 16:9 size and two 4:3 sizes; the narrow ones leave the page the least width beside its
  // neighbours.
  for (Size size : {Size{1280, 720}, Size{960, 720}, Size{1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    OwnRoom r;
    // Resized with the page already open, so the layout must adapt to the change; the frames let
    // it settle before anything is measured.
    r.app.screen().SetSize(size.width, size.height);
    r.Frames(2);
    const ScreenRect page = RectOf(r.page->currentRoomMenu.Get());
    EXPECT_GE(page.left, 0);
    EXPECT_GE(page.bottom, 0);
    EXPECT_LE(page.right, size.width);
    EXPECT_LE(page.top, size.height);
    for (const char* other : {"TabBar", "MenuButtons"}) {
      GameObject* o = r.Find(other);
      ASSERT_NE(o, nullptr) << other;
      EXPECT_FALSE(page.Overlaps(RectOf(o))) << other;
    }
    for (GameObject* child : {&r.roster->buttonStart->gameObject(), r.Find("ButtonLeave"),
                              &r.roster->_content->gameObject()}) {
      const ScreenRect inner = RectOf(child);
      // Touching the page's edge is allowed here, unlike crossing it.
      EXPECT_TRUE(inner.left >= page.left && inner.right <= page.right &&
                  inner.bottom >= page.bottom && inner.top <= page.top)
          << child->name() << " lies on the page";
    }
  }
}

}  // namespace
}  // namespace romp::game
