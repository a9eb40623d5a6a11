/*
 * Drives the start menu through the StartMenu fixture, from the first entry to the layout of its
 * panels. A test may pass a function that fills the profile store, which has to be done before the
 * menu starts, since the entry reads the store. It then presses buttons, sets widgets, feeds keys
 * or calls operations by name, and steps frames where the effect needs them. Most checks compare
 * places that must agree: the widgets, the profile store, the game settings and the network
 * client. Tables of rows build a new menu for each row, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/core/ClassWideValues.h"
#include "game/core/NetworkKeys.h"
#include "game/core/PlainNickname.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/StartMenuFixture.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/GameSettings.h"
#include "game/online/MasterManager.h"
#include "net/Value.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/InputField.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {
namespace {

using test::StartMenu;
namespace K = ProfileKeys;

// Tells a missing key from a stored 0, which GetInt alone would not make plain. The tests that say
// the menu writes nothing depend on this difference.
std::optional<int> StoredInt(App& app, const char* key) {
  if (!app.store().HasKey(key)) return std::nullopt;
  return app.store().GetInt(key);
}

// The name held in the network client's settings, kept apart from the one in the game settings, so
// both have to be checked.
std::string NetworkNickname(StartMenu& m) { return m.client()->Settings().nickname; }

TEST(FirstMenuEntry, AFirstRunNamesThePlayerAndStoresTheEngineSettings) {
  // No function fills the store here, so the menu finds no name and takes the first-run path.
  StartMenu m;
  FirstMenu& menu = m.menu();
  const std::string nick = m.app.store().GetString(K::kNick);
  std::smatch number;
  // regex_match has to cover the whole name, so nothing may follow the digits. The match points
  // into nick, which therefore has to be a named string that outlives it.
  ASSERT_TRUE(std::regex_match(nick, number, std::regex("Noname([0-9]+)"))) << nick;
  EXPECT_LT(std::stoi(number[1]), 9999);
  ASSERT_NE(menu.nicknamePanel.Get(), nullptr);
  EXPECT_TRUE(menu.nicknamePanel->activeInHierarchy()) << "the first run asks for a name";
  EXPECT_EQ(menu.nickText->text(), nick);
  EXPECT_EQ(menu.inputText->text(), nick);
  EXPECT_EQ(MasterManager::Gamesettings(m.app)->Nickname(), nick);

  // With nothing stored, the level the engine already runs at becomes the stored one, so the first
  // entry does not change the quality.
  const int engineLevel = m.app.settings().qualityLevel();
  EXPECT_EQ(StoredInt(m.app, K::kGraphics), engineLevel);
  EXPECT_EQ(menu.qualitySelection->value(), engineLevel);
  EXPECT_EQ(menu.qualitySelection->options(), m.app.settings().qualityNames());
  // The stored number is the place in the dropdown, not the rate itself: 0 stands for 60 and 1 for
  // 120.
  EXPECT_EQ(StoredInt(m.app, K::kFPS), 1);
  EXPECT_EQ(menu.fpsSelection->value(), 1);
  EXPECT_EQ(m.app.settings().targetFrameRate(), 120);
  EXPECT_EQ(m.app.store().PendingChanges(), 0u) << "what the entry stored is flushed";
}

TEST(FirstMenuEntry, AStoredProfileIsAppliedAndNeverRewritten) {
  struct Row {
    int graphics, fps;
    int engineLevel, dropdownQuality, frameRate;
  };
  // The last row stores values beyond both lists. The level 7 is cut to the last one the engine
  // has, and the frame rate number 9 gives 120 just as 1 does.
  for (const Row& r : {Row{0, 0, 0, 0, 60}, Row{1, 1, 1, 1, 120}, Row{0, 1, 0, 0, 120},
                       Row{1, 0, 1, 1, 60}, Row{7, 9, 7, 7, 120}}) {
    SCOPED_TRACE("Graphics " + std::to_string(r.graphics) + " FPS " + std::to_string(r.fps));
    StartMenu m([&](ProfileStore& s) {
      s.SetString(K::kNick, "Ann");
      s.SetInt(K::kGraphics, r.graphics);
      s.SetInt(K::kFPS, r.fps);
      // 16 is neither 19 nor 9, the two numbers the cookies switch writes, so a handler run by
      // mistake would be noticed below.
      s.SetInt(K::kVozrast, 16);
      s.SetInt(K::kAnal, 0);
      s.SetInt(K::kRaziZahodov, 5);
    });
    FirstMenu& menu = m.menu();
    EXPECT_FALSE(menu.nicknamePanel->activeSelf()) << "a named player is not asked again";
    EXPECT_EQ(menu.nickText->text(), "Ann");
    // A stored level past the engine's last is kept to it.
    const int last = static_cast<int>(m.app.settings().qualityNames().size()) - 1;
    // The cut applies to what is used and shown. The store keeps the number it had, as the checks
    // further down show for the 7.
    EXPECT_EQ(m.app.settings().qualityLevel(), std::min(r.engineLevel, last));
    EXPECT_EQ(menu.qualitySelection->value(), std::min(r.dropdownQuality, last));
    EXPECT_EQ(m.app.settings().targetFrameRate(), r.frameRate);
    // Showing the stored values must not run the widgets' handlers.
    EXPECT_EQ(StoredInt(m.app, K::kGraphics), r.graphics);
    EXPECT_EQ(StoredInt(m.app, K::kFPS), r.fps);
    EXPECT_EQ(StoredInt(m.app, K::kVozrast), 16);
    EXPECT_EQ(StoredInt(m.app, K::kAnal), 0);
    EXPECT_EQ(m.app.store().GetString(K::kNick), "Ann");
  }
}

TEST(FirstMenuEntry, TheConsentSwitchesShowTheStoredChoiceOnlyOnceItExists) {
  struct Row {
    std::optional<int> razi, vozrast, anal;
    bool cookiesOn, analyticsOn;
  };
  // The cookies switch is on only in rows that have both a stored RaziZahodov and a vozrast of 18
  // or more: 17 leaves it off, and 30 without a visit does too. The analytics switch is off only
  // for a stored 0; a missing value and the 5 both show it on.
  const Row rows[] = {
      {std::nullopt, 30, std::nullopt, false, true},  // before the first hub visit: defaults
      {1, 17, std::nullopt, false, true},
      {1, 18, std::nullopt, true, true},
      {3, 19, 0, true, false},
      {1, std::nullopt, 5, false, true},
      {std::nullopt, 9, 0, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("RaziZahodov " + (r.razi ? std::to_string(*r.razi) : "-") + " vozrast " +
                 (r.vozrast ? std::to_string(*r.vozrast) : "-") + " Anal " +
                 (r.anal ? std::to_string(*r.anal) : "-"));
    StartMenu m([&](ProfileStore& s) {
      // An empty optional leaves its key out of the store instead of writing 0, because the two
      // cases are shown differently.
      if (r.razi) s.SetInt(K::kRaziZahodov, *r.razi);
      if (r.vozrast) s.SetInt(K::kVozrast, *r.vozrast);
      if (r.anal) s.SetInt(K::kAnal, *r.anal);
    });
    EXPECT_EQ(m.menu().toggleUseKookies->isOn(), r.cookiesOn);
    EXPECT_EQ(m.menu().analyticsAnable->isOn(), r.analyticsOn);
    EXPECT_EQ(StoredInt(m.app, K::kVozrast), r.vozrast) << "opening the menu writes no age";
    EXPECT_EQ(StoredInt(m.app, K::kAnal), r.anal);
  }
}

TEST(FirstMenuEntry, TheStartUpAdvertIsAskedForExceptOnTheThirdHubVisit) {
  for (std::optional<int> razi :
       {std::optional<int>{}, std::optional(2), std::optional(3), std::optional(4)}) {
    SCOPED_TRACE(razi ? std::to_string(*razi) : "no visit yet");
    StartMenu m([&](ProfileStore& s) {
      if (razi) s.SetInt(K::kRaziZahodov, *razi);
    });
    // An empty optional compares unequal to 3, so a profile with no visit counts as asked. The
    // values 2 and 4 show that the exception is the third visit alone, not the third and later.
    const bool asked = razi != 3;
    EXPECT_EQ(m.menu().IsInvoking("StartReclam"), asked) << "asked 0.2 s after entry";
    // Runs past the delay of 0.2 s, so the count is read after the request has had its turn.
    m.Seconds(0.3);
    EXPECT_EQ(Adverts::Of(m.app).shownCount(), asked ? 1 : 0);
  }
}

TEST(FirstMenuEntry, TheStartingPropertiesGoToTheRoomJoinedFromTheMenu) {
  StartMenu m([](ProfileStore& s) {
    // The string has 28 places, so the last character is number 27, and the stored 40 is cut to
    // that.
    s.SetString(K::kBuyPers, std::string(28, '1'));
    s.SetInt(K::kCharacterN, 40);  // past the last one
  });
  FirstMenu& menu = m.menu();
  menu.SingleplayerGameButton();
  m.Frames(2);
  const net::ClientRoom* room = m.client()->Room();
  ASSERT_NE(room, nullptr);
  // Looks the properties up again at each call and returns a copy, so the check after
  // ChoiceCharacter sees the new values and not a map saved earlier.
  auto props = [&] { return m.client()->Room()->players.at(room->localNumber).properties; };
  EXPECT_EQ(props().at(PlayerKeys::kNumberOfHero), net::Value(int32_t{27}));
  EXPECT_EQ(props().at(PlayerKeys::kScore), net::Value(int32_t{0}));
  EXPECT_EQ(props().at(PlayerKeys::kFullScore), net::Value(int32_t{0}));

  // The operation takes no argument and reads the number from the store, so the store has to be
  // written first.
  m.app.store().SetInt(K::kCharacterN, 3);  // the carousel picked another character
  ASSERT_TRUE(menu.CallOperation("ChoiceCharacter"));
  m.Frames(1);
  EXPECT_EQ(props().at(PlayerKeys::kNumberOfHero), net::Value(int32_t{3}));
}

// ---- the settings panel ----

struct SettingsCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the menu
  // as their argument.
  void (*act)(FirstMenu&);  // what the player does on the panel
  std::vector<std::pair<const char*, int>> ints;
  // Left empty when the case does not touch the name, which must then still be "Ann". An empty
  // string is different: it says the name was cleared.
  std::optional<std::string> nick;  // the stored and shown nickname afterwards
};

TEST(FirstMenuSettings, EveryControlStoresItsKeyAndFlushes) {
  const SettingsCase cases[] = {
      {"frame rate 60", [](FirstMenu& f) { f.fpsSelection->SetValue(0); }, {{K::kFPS, 0}}, {}},
      {"quality low",
       [](FirstMenu& f) { f.qualitySelection->SetValue(0); },
       {{K::kGraphics, 0}},
       {}},
      {"analytics off",
       [](FirstMenu& f) { f.analyticsAnable->SetIsOn(false); },
       {{K::kAnal, 0}},
       {}},
      {"analytics on again",
       [](FirstMenu& f) {
         // With no stored value the switch starts on, so it has to go off first for switching it
         // on to be a change.
         f.analyticsAnable->SetIsOn(false);
         f.analyticsAnable->SetIsOn(true);
       },
       {{K::kAnal, 1}},
       {}},
      {"cookies on",
       [](FirstMenu& f) { f.toggleUseKookies->SetIsOn(true); },
       {{K::kVozrast, 19}},
       {}},
      {"cookies off",
       [](FirstMenu& f) {
         // The switch stores an age instead of a flag: 19 for on and 9 for off, one on each side
         // of the 18 that decides how it is shown at the next entry.
         f.toggleUseKookies->SetIsOn(true);
         f.toggleUseKookies->SetIsOn(false);
       },
       {{K::kVozrast, 9}},
       {}},
      {"nickname typed",
       [](FirstMenu& f) {
         // The name is taken when editing ends, so the text is set between activating and
         // deactivating the field.
         f.inputText->ActivateInputField();
         f.inputText->SetText("Zed");
         f.inputText->DeactivateInputField();
       },
       {},
       "Zed"},
      {"nickname emptied",
       [](FirstMenu& f) {
         // An emptied name is stored as it is. The first-run panel behaves differently and keeps
         // the generated name when nothing was typed.
         f.inputText->SetText("");
         f.ChangeNickname();
       },
       {},
       ""},
      {"closed with new values",
       [](FirstMenu& f) {
         // Setting the widgets without notifying keeps their handlers out, so the values checked
         // afterwards can only have been stored by the close operation reading the widgets.
         f.fpsSelection->SetValueWithoutNotify(0);
         f.qualitySelection->SetValueWithoutNotify(0);
         f.inputText->SetTextWithoutNotify("Bo");
         // A failed ASSERT leaves only this lambda; the checks in the loop below still run and
         // report as well.
         ASSERT_TRUE(f.CallOperation("CloseSettingsMenu"));
       },
       {{K::kFPS, 0}, {K::kGraphics, 0}},
       "Bo"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored name keeps the first-run panel closed and gives the cases that leave the name
    // alone a known value to compare with.
    StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
    FirstMenu& menu = m.menu();
    c.act(menu);
    for (const auto& [key, value] : c.ints) EXPECT_EQ(StoredInt(m.app, key), value) << key;
    const std::string nick = c.nick.value_or("Ann");
    EXPECT_EQ(m.app.store().GetString(K::kNick), nick);
    EXPECT_EQ(MasterManager::Gamesettings(m.app)->Nickname(), nick);
    // The network name is checked only where the case changed it; for the other rows this test
    // says nothing about it.
    if (c.nick) {
      EXPECT_EQ(NetworkNickname(m), nick) << "the service has the new name";
    }
    // The store and the settings hold the name as typed, while the label shows it after
    // PlainNickname.
    EXPECT_EQ(menu.nickText->text(), PlainNickname(nick));
    EXPECT_EQ(m.app.store().PendingChanges(), 0u) << "every change is flushed";
  }
}

TEST(FirstMenuSettings, QualityAppliesAtOnceAndTheFrameRateAtTheNextEntry) {
  StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
  FirstMenu& menu = m.menu();
  // No frame rate is stored in this profile, so the default, number 1, gives 120. That makes the
  // later choice of 0 a real change.
  ASSERT_EQ(m.app.settings().targetFrameRate(), 120);
  menu.fpsSelection->SetValue(0);
  EXPECT_EQ(m.app.settings().targetFrameRate(), 120) << "the next scene start applies it";
  // Setting 0 and then 1 makes at least one of the two a true change, whichever level the engine
  // started at.
  menu.qualitySelection->SetValue(0);
  EXPECT_EQ(m.app.settings().qualityLevel(), 0);
  menu.qualitySelection->SetValue(1);
  EXPECT_EQ(m.app.settings().qualityLevel(), 1);
}

TEST(FirstMenuSettings, ClosingHidesThePanelAndEscapeClosesItToo) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Escape" : "close button");
    StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
    FirstMenu& menu = m.menu();
    menu.settingsMenu->SetActive(true);
    // Set without notifying, so the name can reach the store only through closing the panel, by
    // key or by button.
    menu.inputText->SetTextWithoutNotify("Cy");
    if (byKey) {
      // The key is held for one frame and then released, so the menu sees a single press.
      m.app.input().FeedKey(KeyCode::Escape, true);
      m.Frames(1);
      m.app.input().FeedKey(KeyCode::Escape, false);
    } else {
      m.Press("ButtonCloseSettings");
    }
    m.Frames(1);
    EXPECT_FALSE(menu.settingsMenu->activeSelf());
    EXPECT_EQ(m.app.store().GetString(K::kNick), "Cy");
  }
}

// The older menus, and the test scenes behind them, are one press away from the settings.
TEST(FirstMenuSettings, TheOlderMenusOpenFromTheSettingsPanel) {
  StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
  m.menu().settingsMenu->SetActive(true);
  m.Press("ButtonOlderMenus");
  // The scene change is given two frames to take effect before the active scene is read.
  m.Frames(2);
  EXPECT_EQ(m.app.scenes().activeScene().name, "Menu 2");
}

// ---- the first-run nickname panel ----

TEST(FirstMenuNickname, ConfirmingKeepsTheGeneratedNameUnlessOneWasTyped) {
  struct Row {
    const char* typed;
    bool byEnter;
  };
  // Nothing typed and a typed name are each tried with the button and with Enter. The name with
  // markup is ten characters long, within the limit of sixteen, so it reaches the store whole.
  for (const Row& r : {Row{"", false}, Row{"", true}, Row{"Kit", false}, Row{"Kit", true},
                       Row{"<b>Kit</b>", false}}) {
    SCOPED_TRACE(std::string("'") + r.typed + (r.byEnter ? "' Enter" : "' button"));
    StartMenu m;
    FirstMenu& menu = m.menu();
    // Read before confirming, since a typed name replaces it in the store.
    const std::string generated = m.app.store().GetString(K::kNick);
    menu.inputTextNicknamePanel->SetText(r.typed);
    if (r.byEnter) {
      m.app.input().FeedKey(KeyCode::Return, true);
      m.Frames(1);
      m.app.input().FeedKey(KeyCode::Return, false);
    } else {
      m.Press("ButtonNicknameOk");
    }
    m.Frames(1);
    EXPECT_FALSE(menu.nicknamePanel->activeSelf());
    // Tests the first character: for "" that is the terminating zero, so the generated name is
    // expected.
    const std::string nick = *r.typed ? r.typed : generated;
    EXPECT_EQ(m.app.store().GetString(K::kNick), nick) << "stored as typed";
    EXPECT_EQ(menu.inputText->text(), nick);
    EXPECT_EQ(menu.nickText->text(), PlainNickname(nick)) << "shown as others see it";
    EXPECT_EQ(MasterManager::Gamesettings(m.app)->Nickname(), nick);
  }
}

TEST(FirstMenuNickname, BothFieldsTakeAtMostSixteenCharacters) {
  StartMenu m;
  for (InputField* field : {m.menu().inputText.Get(), m.menu().inputTextNicknamePanel.Get()}) {
    ASSERT_NE(field, nullptr);
    // The limit has to hold in SetText itself and not just for typed keys: of 26 letters the first
    // sixteen, a to p, remain.
    field->SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(field->text(), "abcdefghijklmnop");
  }
}

// ---- the menu's buttons ----

TEST(FirstMenuButtons, TheOfflineSwitchTurnsTheMenuToPlayOnThisDevice) {
  StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
  FirstMenu& menu = m.menu();
  m.Press("MenuButtonOffline");
  m.Frames(1);
  EXPECT_FALSE(menu.connectPanel->activeSelf());
  // Two separate flags are involved. This one is remembered for the run, while startOffline in the
  // client's settings is cleared again when the player goes back.
  EXPECT_TRUE(m.app.Get<ClassWideValues>().firstMenu.offlineMode);
  EXPECT_FALSE(menu.buttonCreateRoomMenu->interactable()) << "no rooms by name offline";
  EXPECT_TRUE(menu.offlinePanel->activeSelf());
  ASSERT_NE(menu.modesSelectionConvas.Get(), nullptr);
  EXPECT_TRUE(menu.modesSelectionConvas->activeSelf());
  EXPECT_TRUE(m.client()->Settings().startOffline);

  ASSERT_TRUE(menu.CallOperation("BackToModesSelectionMenu"));
  EXPECT_FALSE(m.client()->Settings().startOffline);
  EXPECT_TRUE(m.app.Get<ClassWideValues>().firstMenu.offlineMode) << "kept for the run";
}

TEST(FirstMenuButtons, OfflineWithNoServerStartsTheOfflineServiceAtOnce) {
  StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); }, StartMenu::Session::NoServer);
  // Makes sure the fixture really came up without a service; otherwise the offline checks below
  // could pass for the wrong reason.
  ASSERT_FALSE(m.client()->IsConnected());
  m.menu().SingleplayerButton();
  m.Frames(3);
  EXPECT_TRUE(m.client()->OfflineMode());
  // The offline service has to reach the lobby before the test asks for a room of its own.
  EXPECT_TRUE(m.client()->InLobby());
  m.menu().SingleplayerGameButton();
  m.Frames(2);
  EXPECT_NE(m.client()->Room(), nullptr) << "playing alone works without the service";
}

TEST(FirstMenuButtons, QuickGameAndPlayAloneDoNothingInARoom) {
  // Each operation runs in a new menu that has already joined a room, so what one of them does
  // cannot hide the effect of another.
  for (const char* operation : {"QuickGameButton", "SingleplayerGameButton", "OpenHub"}) {
    SCOPED_TRACE(operation);
    StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
    m.menu().SingleplayerGameButton();
    m.Frames(2);
    ASSERT_NE(m.client()->Room(), nullptr);
    // Copied as a string, because the room object could be replaced; comparing names then shows
    // whether the player left and joined another.
    const std::string room = m.client()->Room()->name;
    ASSERT_TRUE(m.menu().CallOperation(operation));
    m.Frames(3);
    ASSERT_NE(m.client()->Room(), nullptr);
    EXPECT_EQ(m.client()->Room()->name, room);
    // Matters most for OpenHub, which loads the hub scene when the player is not in a room.
    EXPECT_EQ(m.app.scenes().activeScene().buildIndex, kEntrySceneIndex);
  }
}

TEST(FirstMenuButtons, OutOfARoomEachButtonMakesItsRoomOrGoesToTheHub) {
  struct Row {
    const char* button;
    const char* roomPrefix;  // the room the player is in afterwards
    int scene;
  };
  // The prefixes "Game-" and "GAME-" differ only in case, and the comparison below respects case,
  // so a quick game and the hub cannot be confused. Only the hub row leaves the entry scene.
  for (const Row& r : {Row{"MenuButtonQuickGame", "Game-", kEntrySceneIndex},
                       Row{"MenuButtonPlayAlone", "Offline", kEntrySceneIndex},
                       Row{"MenuButtonHub", "GAME-", Scenes::kHub}}) {
    SCOPED_TRACE(r.button);
    StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
    m.Press(r.button);
    m.Frames(3);
    ASSERT_NE(m.client()->Room(), nullptr);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the name
    // begins with the prefix.
    EXPECT_EQ(m.client()->Room()->name.rfind(r.roomPrefix, 0), 0u) << m.client()->Room()->name;
    EXPECT_EQ(m.app.scenes().activeScene().buildIndex, r.scene);
    if (r.scene == Scenes::kHub) {
      EXPECT_EQ(m.app.scenes().activeScene().name, "SUPER Online");
    }
  }
}

TEST(FirstMenuButtons, QuitAsksTheAppToQuit) {
  StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
  EXPECT_FALSE(m.app.settings().quitRequested());
  m.Press("MenuButtonQuit");
  EXPECT_TRUE(m.app.settings().quitRequested());
}

// ---- the layout ----

struct ScreenBox {
  float left, bottom, right, top;
  // The comparisons are strict, so boxes that share an edge do not overlap: one ending at x = 100
  // and another starting at 100 give 100 < 100, which is false.
  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

ScreenBox BoxOf(GameObject& o) {
  Vector2 c[4];
  // Of the four corners, the first is the lower left and the third the upper right, which is
  // enough for an upright box.
  o.GetComponent<RectTransform>()->GetScreenCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST(FirstMenuLayout, ThePanelsStayOnScreenAndClearOfEachOtherWideAndNarrow) {
  for (int width : {1280, 960}) {
    SCOPED_TRACE(std::to_string(width) + "x720");
    StartMenu m([](ProfileStore& s) { s.SetString(K::kNick, "Ann"); });
    m.app.screen().SetSize(width, 720);
    FirstMenu& menu = m.menu();
    // Both panels are switched on by hand: a named player would not see the nickname panel, and
    // the offline one belongs to offline play. The frame afterwards lets the layout follow the new
    // screen size.
    menu.offlinePanel->SetActive(true);
    menu.nicknamePanel->SetActive(true);
    m.Frames(1);
    struct Named {
      const char* name;
      GameObject* object;
    };
    // The settings and load panels share the middle but never show together.
    const Named row{"buttons row", m.Find("MenuButtons")};
    const Named status[] = {{"nick", m.Find("NickPlate")}, {"offline", menu.offlinePanel.Get()}};
    const Named middle[] = {
        {"settings", menu.settingsMenu.Get()},
        {"load", m.app.scenes().FindObjectOfType<CreateRoomMenu>()->loadPanel.Get()},
        {"nickname", m.app.scenes().Find("NicknameBox")}};
    ASSERT_NE(row.object, nullptr);
    // The row and the two status plates must stay the first three entries, because the overlap
    // loop below counts on it.
    std::vector<Named> all{row, status[0], status[1]};
    for (const Named& n : middle)
      if (n.object) all.push_back(n);
    for (const Named& n : all) {
      ASSERT_NE(n.object, nullptr) << n.name;
      const ScreenBox b = BoxOf(*n.object);
      EXPECT_GE(b.left, 0) << n.name;
      EXPECT_LE(b.right, static_cast<float>(width)) << n.name;
      EXPECT_GE(b.bottom, 0) << n.name;
      EXPECT_LE(b.top, 720) << n.name;
    }
    // Compares each of the first three boxes with all that come after it. The middle panels are
    // never compared with each other, since they share one place. With all six boxes present this
    // makes 5 + 4 + 3 = 12 pairs.
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(BoxOf(*all[i].object).Overlaps(BoxOf(*all[j].object)))
            << all[i].name << " and " << all[j].name;
  }
}

}  // namespace
}  // namespace romp::game
