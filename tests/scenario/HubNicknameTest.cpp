/*
 * Covers the name a hub player goes by, from the first-run panel to the tags over the characters.
 * Players without a stored name get a generated default and the panel; the tests then type a name,
 * press keys or start again on the same profile. Results are read in several places that must
 * agree: the profile store, the client's network nickname, and the tags or player lists that other
 * clients see. The helpers find a tag by its owner's number, turn a widget into a click position
 * and recognise a default name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "HubWorld.h"
#include "engine/ProfileStore.h"
#include "game/hub/HubCharacterModel.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/InputField.h"
#include "present/ui/RectTransform.h"
#include "present/ui/TypedText.h"

namespace romp::test {
namespace {

// A player on a desktop: its hub is drawn (headless) on a 1280×720 screen, so the mouse and
// the keyboard reach the panel's widgets as they would in a window.
void OnDesktop(App& app) {
  Presentation::Attach(app, std::make_unique<NullBackend>());
  app.screen().SetSize(1280, 720);
}

// The name over the character that player `owner` owns, as `viewer` sees it.
std::string TagOf(App& viewer, uint32_t owner) {
  // Any missing link, be it the character, its model or its label, ends in the placeholder text. A
  // comparison then fails with something readable, and RunUntil can poll this before the character
  // is there.
  for (net::NetworkView* v : Characters(viewer))
    if (v->ownerNumber() == owner)
      if (auto* look = v->GetComponent<game::HubCharacterModel>())
        if (WorldLabel* label = look->nickLabel.Get()) return label->text();
  return "<no character>";
}

// Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300, 240)
// give (200, 220). The widget needs a RectTransform on its own object.
Vector2 ScreenCentre(const Component& widget) {
  Vector2 corners[4];
  widget.GetComponent<RectTransform>()->GetScreenCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

// Accepts the prefix followed by exactly five digits. With the prefix "Player", "Player01234"
// passes, while "Player123" fails on length and "Player12a45" on the letter.
bool IsDefaultNickname(const std::string& nick) {
  const std::string prefix = game::LobbyManager5::kDefaultNicknamePrefix;
  if (nick.size() != prefix.size() + 5 || nick.rfind(prefix, 0) != 0) return false;
  for (size_t i = prefix.size(); i < nick.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(nick[i]))) return false;
  return true;
}

uint32_t NumberOf(App& app) { return ScenarioWorld::ClientOf(app).LocalPlayerNumber(); }

TEST(HubNickname, ANameTypedInTheFirstRunPanelAndConfirmedWithEnterShowsAtOnceOnEveryTag) {
  ScenarioWorld world;
  App& bee = OpenHub(world, "bee", [](App& a) { StoreNickname(a, "Bee"); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(bee); }, 5));
  // OnDesktop stores no nickname, which is why this player gets a default and sees the panel.
  App& fresh = OpenHub(world, "fresh", OnDesktop);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return InHubRoom(fresh) && Characters(fresh).size() == 2 && Characters(bee).size() == 2;
      },
      5));
  world.Seconds(0.2);  // the copies have started and written their tags
  const uint32_t a = NumberOf(fresh);
  const std::string fallback = fresh.store().GetString("PlayerNick");
  ASSERT_TRUE(IsDefaultNickname(fallback)) << fallback;
  EXPECT_EQ(TagOf(bee, a), fallback) << "a readable name before the player picks one";
  EXPECT_EQ(TagOf(fresh, a), fallback);

  game::LobbyManager5* lobby = Lobby(fresh);
  ASSERT_TRUE(lobby->panelNickname->activeSelf());
  InputField* field = lobby->inputField.Get();
  // The field is clicked and its focus checked before any text is fed, so a failure shows whether
  // the click or the typing went wrong. The short waits let frames run and take in each input.
  world.sim().ClickAt(fresh, ScreenCentre(*field));
  world.Seconds(0.05);
  ASSERT_TRUE(field->isFocused()) << "the click reached the field";
  fresh.Get<TypedText>().Feed("Zed");
  world.Seconds(0.05);
  ASSERT_EQ(field->text(), "Zed");
  world.sim().PressKey(fresh, KeyCode::Return);
  world.Seconds(0.05);

  EXPECT_FALSE(lobby->panelNickname->activeSelf()) << "Enter confirmed the panel";
  EXPECT_EQ(fresh.store().GetString("PlayerNick"), "Zed");
  EXPECT_EQ(fresh.store().PendingChanges(), 0u) << "flushed";
  // Read without further waiting, since the player's own tag does not depend on the other client,
  // whose copy gets up to half a second below.
  EXPECT_EQ(TagOf(fresh, a), "Zed") << "the player's own tag, without a restart";
  // The other client's copy follows within a round trip of the simulated network.
  EXPECT_TRUE(world.RunUntil([&] { return TagOf(bee, a) == "Zed"; }, 0.5)) << TagOf(bee, a);
  EXPECT_EQ(TagOf(bee, NumberOf(bee)), "Bee") << "nobody else's tag changed";
  EXPECT_EQ(TagOf(fresh, NumberOf(bee)), "Bee");
}

TEST(HubNickname, EnterPressesThePanelsButtonOnlyWhenItCouldBePressed) {
  struct Case {
    const char* name;
    const char* typed;
    KeyCode key;
    bool confirms;
  };
  // Each row differs from the first in one thing, the text or the key, so a wrong result points to
  // the condition that was ignored.
  const Case cases[] = {
      {"a name and Enter", "Zed", KeyCode::Return, true},
      {"an empty field and Enter", "", KeyCode::Return, false},
      {"a name and Escape", "Zed", KeyCode::Escape, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps a name confirmed in one from reaching the next.
    ScenarioWorld world;
    App& app = OpenHub(world, "p1", OnDesktop);
    ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 5));
    game::LobbyManager5* lobby = Lobby(app);
    // Saved before any input, as this is the name that must still stand when the key does not
    // confirm.
    const std::string fallback = app.store().GetString("PlayerNick");
    // Typed into a field that has no focus: Enter confirms the panel all the same.
    lobby->inputField->SetText(c.typed);
    world.sim().PressKey(app, c.key);
    world.Seconds(0.05);
    EXPECT_EQ(lobby->panelNickname->activeSelf(), !c.confirms);
    EXPECT_EQ(app.store().GetString("PlayerNick"), c.confirms ? c.typed : fallback);
    EXPECT_EQ(ScenarioWorld::ClientOf(app).Settings().nickname, c.confirms ? c.typed : fallback);
  }
}

TEST(HubNickname, AnUnnamedPlayerKeepsOneReadableDefaultFromRunToRun) {
  const std::filesystem::path profile =
      std::filesystem::path(::testing::TempDir()) / "hub-default-nickname";
  // A profile left by an earlier run would already hold a name, and the player would no longer
  // count as new. Removing a folder that does not exist is harmless.
  std::filesystem::remove_all(profile);
  ScenarioWorld world;
  App& watcher = OpenHub(world, "watcher", [](App& a) { StoreNickname(a, "Watcher"); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(watcher); }, 5));

  // The profile is opened in the setup step, so the default name is written to this folder and can
  // be read back from it below.
  App& first = OpenHub(world, "first", [&](App& a) { a.store().Open(profile); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(first); }, 5));
  const std::string name = first.store().GetString("PlayerNick");
  EXPECT_TRUE(IsDefaultNickname(name)) << name;
  {
    Log log;
    log.SetEcho(false);
    // A second store reads the folder while the first app is still running, so it finds only what
    // has already reached the disk, not what the app holds in memory.
    ProfileStore onDisk(log);
    onDisk.Open(profile);
    EXPECT_EQ(onDisk.GetString("PlayerNick"), name) << "kept on disk at once";
  }
  EXPECT_EQ(ScenarioWorld::ClientOf(first).Settings().nickname, name);
  EXPECT_TRUE(Lobby(first)->panelNickname->activeSelf()) << "the first run still asks";
  const uint32_t firstNumber = NumberOf(first);
  // The watcher learns the name over the network, which shows that the default is also what other
  // players are told.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const net::Player* p = ScenarioWorld::ClientOf(watcher).Room()->Find(firstNumber);
        return p && p->nickname == name;
      },
      2));

  // The next run on the same profile: the same name, and no panel in the way.
  App& next = OpenHub(world, "next", [&](App& a) { a.store().Open(profile); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(next); }, 5));
  EXPECT_EQ(next.store().GetString("PlayerNick"), name);
  EXPECT_EQ(ScenarioWorld::ClientOf(next).Settings().nickname, name);
  // The saved default now counts as a stored nickname, so the panel that the first run showed
  // stays closed.
  EXPECT_FALSE(Lobby(next)->panelNickname->activeSelf());
}

}  // namespace
}  // namespace romp::test
