/*
 * Checks the components that surround the level controllers on a character: the shell that handles
 * contacts, control and revival, and the skin and sound components. Contacts change the player
 * state or the counter, and a gate that was taken is hidden and kept in the shell's list until
 * revival shows it again. Most shell and skin tests spawn the character in a real level scene; the
 * course tests build a smaller one from their own template. Set-up needs a frame after a component
 * is added, so fixtures run one before the references are read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/PlayerController_Full1.h"
#include "game/levels/PlayerSkinShanger_1.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/PlayersScore.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Stands in for a level controller: writes down every operation the shell calls on it.
class ControllerJournal : public Component {
 public:
  // Operation names in the order they arrived. Comparing the whole list catches a missing call, an
  // extra one and a wrong order together.
  std::vector<std::string> calls;
  void Record(const std::string& op) { calls.push_back(op); }
  // The shell reaches a controller by operation name, so a table with the same names is enough to
  // stand in for any of them. The table is static and shared by all journals; the entry gets the
  // component as an argument and records on that one. The captured name pointer stays valid
  // because the names are string literals. The argument of an operation is dropped.
  const OperationTable* Operations() const override {
    auto op = [](const char* name) {
      return OperationTable::Entry{name, [name](Component& c, const OperationArg&) {
                                     static_cast<ControllerJournal&>(c).Record(name);
                                   }};
    };
    static const OperationTable table{
        op("Control_Flappy"),  op("Control_Zigzag"),  op("Control_Jump"), op("ControlSpider"),
        op("Control_Rebound"), op("Island_Controll"), op("ResetP")};
    return &table;
  }
};

// A controller found by its class name at set-up.
class JumpZombieController : public ControllerJournal {};

// One player alone in an offline room, in a party level scene, with the level character
// spawned from its template.
struct LevelSolo {
  App app{test::QuietApp("shell")};
  net::NetworkSession* session = nullptr;
  GameObject* pers = nullptr;
  PlayerController_1* shell = nullptr;
  PlayerStates_1* states = nullptr;
  PlayersScore* score = nullptr;
  SoundControl_1* sound = nullptr;

  // The order matters: scenes are registered before one is loaded, and the owner's properties are
  // set before the character is spawned, so it is dressed from them at once. When no shell turns
  // up the constructor returns early and leaves the pointers null, so tests assert on `shell` or
  // `pers` before using them.
  explicit LevelSolo(int level = Modes::kJump, net::PropertyMap playerProps = {}) {
    RegisterGameScenes(app);
    session =
        &test_levels::OpenOfflineRoom(app, "Offline1", 1.0 / 60, test_levels::LevelRoom(level));
    if (!playerProps.empty()) session->client().SetLocalPlayerProperties(playerProps);
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(level)));
    Seconds(0.7);  // the spawner creates the character half a second in
    shell = app.scenes().FindObjectOfType<PlayerController_1>();
    EXPECT_NE(shell, nullptr);
    if (!shell) return;
    pers = &shell->gameObject();
    states = pers->GetComponent<PlayerStates_1>();
    score = app.scenes().FindObjectOfType<PlayersScore>();
    sound = pers->GetComponent<SoundControl_1>();
  }
  void Frame() { app.Frame(1.0 / 60); }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) Frame();
  }
  // A trigger of the level with that tag and layer.
  Collider& Contact(const std::string& tag, int layer = 0) {
    GameObject* o = app.CreateObject("Contact-" + tag);
    o->SetTag(tag);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // No frame runs between creating the box and moving it away, so physics does not meet it near
    // the character. The tests hand the collider to OnTriggerEnter themselves.
    o->transform().SetPosition({50, 50, 50});  // far from everything
    return *box;
  }
  // Copies the clip names in playing order, from all sources since the app started.
  std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    for (const AudioPlay& p : app.Get<AudioService>().plays()) out.push_back(p.clip);
    return out;
  }
};

TEST(PlayerController_1, TheTemplateCarriesTheShellAndItsOwnCopyIsSetUp) {
  LevelSolo solo;
  ASSERT_NE(solo.shell, nullptr);
  EXPECT_EQ(solo.shell->playerStates_1.Get(), solo.states);
  EXPECT_EQ(solo.shell->view.Get(), solo.pers->GetComponent<net::NetworkView>());
  EXPECT_EQ(solo.shell->syncScreept1.Get(), solo.app.scenes().FindObjectOfType<SyncScreept1>());
  ASSERT_NE(solo.score, nullptr);
  EXPECT_EQ(solo.shell->playersScore.Get(), solo.score);
  EXPECT_EQ(solo.shell->LevelNumber(), Modes::kJump);
  EXPECT_TRUE(solo.shell->IsMine());
  // The own copy: outlined body, no name label over it.
  ASSERT_NE(solo.shell->nickText.Get(), nullptr);
  // The label was found and then hidden: the reference stays usable while its object is inactive.
  EXPECT_FALSE(solo.shell->nickText->gameObject().activeSelf());
  // Searches inactive children too, so a part of the body that is currently hidden must be
  // outlined as well.
  std::vector<MeshRenderer*> body =
      solo.pers->GetChild(2)->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_FALSE(body.empty());
  for (MeshRenderer* mesh : body) EXPECT_TRUE(mesh->outline()) << mesh->gameObject().name();
  // The runner of level 6 comes with the template; the other slots stay empty until their
  // levels bring their controllers.
  ASSERT_NE(solo.shell->ControllerOf(6), nullptr);
  // ControllerOf takes the scene's level number, 1 to 7, not a zero-based index. The type name
  // shows that the slot holds the right class and not merely something.
  EXPECT_EQ(solo.shell->ControllerOf(6)->TypeName(), "BetController");
  ASSERT_NE(solo.shell->ControllerOf(2), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(2)->TypeName(), "ZigZagController");
  ASSERT_NE(solo.shell->ControllerOf(7), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(7)->TypeName(), "IslandController");
  ASSERT_NE(solo.shell->ControllerOf(4), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(4)->TypeName(), "SpiderController");
  ASSERT_NE(solo.shell->ControllerOf(1), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(1)->TypeName(), "FlappySuperController");
  ASSERT_NE(solo.shell->ControllerOf(5), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(5)->TypeName(), "ReboundController");
  ASSERT_NE(solo.shell->ControllerOf(3), nullptr);
  EXPECT_EQ(solo.shell->ControllerOf(3)->TypeName(), "JumpZombieController");
  // The sound player registered itself as the counter's coin sound.
  ASSERT_NE(solo.sound, nullptr);
  // The link runs from the counter to the sound, so a point scored can be heard without the
  // counter searching for the character.
  EXPECT_EQ(solo.score->_soundControl_1.Get(), solo.sound);
}

TEST(PlayerController_1, ContactsOnTheOwnCopySetTheStateOrRaiseTheStreak) {
  struct Case {
    const char* tag;
    int layer;
    int state;   // the player state afterwards
    int streak;  // the counter's streak afterwards (it starts at 2)
    bool contactShown;
  };
  // The layer matters for a trap alone: on the fall layer it means a fall, on 0 and 7 a death. Of
  // these contacts the gate is the one that is hidden and listed. A deadly contact leaves the
  // streak at 2; it does not clear it here.
  const Case cases[] = {
      {"end", 0, PlayerStates_1::kKilled, 2, true},
      {"trap", LevelControlShell::kFallTrapLayer, PlayerStates_1::kFallen, 2, true},
      {"trap", 0, PlayerStates_1::kKilled, 2, true},
      {"trap", 7, PlayerStates_1::kKilled, 2, true},
      {"score", 0, PlayerStates_1::kPlaying, 3, false},
      {"Coin", 0, PlayerStates_1::kPlaying, 2, true},  // coins belong to the full course
      {"Untagged", 0, PlayerStates_1::kPlaying, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
    // Each case gets a new level, because a contact changes the state, the streak and the trigger
    // list that the next case would start from.
    LevelSolo solo;
    ASSERT_NE(solo.shell, nullptr);
    // The character is still in its intro after the fixture's 0.7 seconds, so the state is set by
    // hand.
    solo.states->statePers = PlayerStates_1::kPlaying;
    // Starting from 2 tells raising the streak (3) apart from setting it to 1 or clearing it.
    solo.score->score = 2;
    Collider& contact = solo.Contact(c.tag, c.layer);
    solo.shell->OnTriggerEnter(contact);
    EXPECT_EQ(solo.states->statePers, c.state);
    EXPECT_EQ(solo.score->score, c.streak);
    EXPECT_EQ(contact.gameObject().activeSelf(), c.contactShown);
    EXPECT_EQ(solo.shell->triggers.size(), c.contactShown ? 0u : 1u);
  }
}

TEST(PlayerController_1, AnotherPlayersCopyIgnoresContactsAndShowsItsOwnersName) {
  LevelSolo solo;
  ASSERT_NE(solo.shell, nullptr);
  // A character that is not ours: what it touches is decided on its owner's client.
  GameObject* other = solo.app.CreateObject("OtherPers");
  // The label has to be under the character before the frame below, in which the shell's set-up
  // looks for it.
  auto* label = solo.app.CreateObject("Canvas", other)->AddComponent<WorldLabel>();
  auto* states = other->AddComponent<PlayerStates_1>();
  auto* shell = other->AddComponent<PlayerController_1>();
  solo.Frame();
  EXPECT_FALSE(shell->IsMine());
  EXPECT_EQ(shell->nickText.Get(), label);
  EXPECT_TRUE(label->gameObject().activeSelf());
  // Remembered rather than assumed, since the state after one frame is not the point here; the
  // contacts must leave it as it is.
  int before = states->statePers;
  solo.score->score = 1;
  Collider& trap = solo.Contact("trap");
  Collider& gate = solo.Contact("score");
  shell->OnTriggerEnter(trap);
  shell->OnTriggerEnter(gate);
  EXPECT_EQ(states->statePers, before);
  EXPECT_EQ(solo.score->score, 1);
  EXPECT_TRUE(gate.gameObject().activeSelf());
}

TEST(PlayerController_1, AGateCountsOncePerLifeAndComesBackOnRevival) {
  LevelSolo solo;
  ASSERT_NE(solo.shell, nullptr);
  // A gate of the level's tower that is in play (those low down wait out the level).
  std::vector<GameObject*> gates = solo.app.scenes().FindGameObjectsWithTag(Tags::kScore);
  ASSERT_FALSE(gates.empty());
  GameObject* gate = gates.front();
  // Waiting is needed because a revival during the intro would disturb the count; the assertion
  // below confirms that the machine has reached its wait.
  solo.Seconds(2.2);  // past the intro and the silent first wait, which revives nothing
  ASSERT_EQ(solo.states->statePers, PlayerStates_1::kWaitingForTap);
  solo.states->statePers = PlayerStates_1::kPlaying;
  solo.Frame();
  const Vector3 away = solo.pers->transform().position();
  // Moves the character onto the gate and away again, so physics itself reports the contact. The
  // tenth of a second at each end gives it several frames to notice, and leaving makes the next
  // visit a new entry instead of a contact that never ended.
  auto visit = [&] {
    solo.pers->transform().SetPosition(gate->transform().position());
    solo.Seconds(0.1);
    solo.pers->transform().SetPosition(away);
    solo.Seconds(0.1);
  };
  visit();
  EXPECT_EQ(solo.score->score, 1);
  // Streak and coins go up together on a gate, but they part at a death: the streak starts over
  // and the coins stay.
  EXPECT_EQ(solo.score->coins, 1);
  EXPECT_FALSE(gate->activeSelf());
  visit();
  EXPECT_EQ(solo.score->score, 1) << "the gate is out of play for the rest of this life";

  // A death and the revival: the gate returns and counts again, from a fresh streak.
  solo.states->statePers = PlayerStates_1::kKilled;
  // Enough time for the states to notice the death, revive the character and return to waiting.
  // That revival calls the shell, which shows the gates again and empties its list.
  solo.Seconds(1.0);
  EXPECT_EQ(solo.states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_TRUE(gate->activeSelf());
  EXPECT_TRUE(solo.shell->triggers.empty());
  solo.states->statePers = PlayerStates_1::kPlaying;
  solo.Frame();
  visit();
  // The streak reads 1 and not 2 because the revival cleared it, while the coins reach 2 over both
  // lives.
  EXPECT_EQ(solo.score->score, 1);
  EXPECT_EQ(solo.score->coins, 2);
  // Each point of the streak played the coin sound.
  std::vector<std::string> clips = solo.PlayedClips();
  // Three visits but two sounds: the visit to the hidden gate stayed silent.
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "coin"), 2);
}

TEST(PlayerController_1, ControlAndRevivalGoToTheControllerOfTheScenesLevel) {
  struct Case {
    int level;
    std::string control;  // empty: the level's runner drives itself
  };
  // Level 6 has no control operation, so MyControl calls nobody there, yet its controller must
  // still be reset at revival.
  const Case cases[] = {{1, "Control_Flappy"}, {2, "Control_Zigzag"},  {3, "Control_Jump"},
                        {4, "ControlSpider"},  {5, "Control_Rebound"}, {6, ""},
                        {7, "Island_Controll"}};
  LevelSolo solo;
  ASSERT_NE(solo.shell, nullptr);
  // Pointers to the shell's slots in level order, so index i belongs to level i + 1. The check
  // below relies on this order; a new slot has to go in at its level's place.
  ObjectRef<Component> LevelControlShell::*slots[] = {
      &LevelControlShell::flappySuperController, &LevelControlShell::zigZagController,
      &LevelControlShell::jumpZombieController,  &LevelControlShell::spiderController,
      &LevelControlShell::reboundController,     &LevelControlShell::betController,
      &LevelControlShell::islandController};
  std::vector<ControllerJournal*> journals;
  for (auto slot : slots) {
    // These replace the real controllers in the slots. No frame runs afterwards, so the journals
    // hold nothing but the calls made directly in the loop.
    journals.push_back(solo.pers->AddComponent<ControllerJournal>());
    solo.shell->*slot = journals.back();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (ControllerJournal* j : journals) j->calls.clear();
    // Changing the number on the sync object is enough, because the shell looks the level up when
    // it is called and does not keep the one from set-up.
    solo.shell->syncScreept1->levelId = c.level;
    solo.shell->MyControl();
    solo.shell->ResetPosition();
    for (size_t i = 0; i < journals.size(); ++i) {
      std::vector<std::string> expected;
      if (static_cast<int>(i) + 1 == c.level) {
        if (!c.control.empty()) expected.push_back(c.control);
        expected.push_back("ResetP");
      }
      // All seven journals are compared, so a call that reaches a second controller fails as
      // surely as one that goes missing. For level 3 the third list is Control_Jump, ResetP and
      // the other six are empty.
      EXPECT_EQ(journals[i]->calls, expected) << "slot " << i + 1;
    }
  }
  // A scene with an unknown level number calls nobody.
  for (ControllerJournal* j : journals) j->calls.clear();
  solo.shell->syncScreept1->levelId = 8;
  solo.shell->MyControl();
  solo.shell->ResetPosition();
  for (ControllerJournal* j : journals) EXPECT_TRUE(j->calls.empty());
}

TEST(PlayerController_1, RevivalRestoresTheGatesBeforeTheControllerResets) {
  App app{test::QuietApp("shell-bare")};
  GameObject* sync = app.CreateObject("Sync");
  sync->AddComponent<SyncScreept1>()->levelId = Modes::kJump;
  GameObject* pers = app.CreateObject("Pers");
  // Added before the shell's set-up frame, which fills the slot by class; no template or scene is
  // involved.
  auto* jump = pers->AddComponent<JumpZombieController>();
  auto* shell = pers->AddComponent<PlayerController_1>();
  app.Frame(1.0 / 60);
  EXPECT_EQ(shell->jumpZombieController.Get(), jump) << "taken by its class at set-up";
  EXPECT_EQ(shell->ControllerOf(Modes::kJump), jump);
  GameObject* gates[] = {app.CreateObject("G0"), app.CreateObject("G1")};
  for (GameObject* g : gates) {
    g->SetActive(false);
    // Puts the shell in the state it has after two gates were taken, hidden and listed, without
    // needing contacts or a player state.
    shell->triggers.emplace_back(g);
  }
  shell->ResetPosition();
  for (GameObject* g : gates) EXPECT_TRUE(g->activeSelf());
  EXPECT_TRUE(shell->triggers.empty());
  // A revival resets the controller exactly once and does not call its control operation.
  EXPECT_EQ(jump->calls, std::vector<std::string>{"ResetP"});
}

// The checkpoint course's character, for the full shell.
void BuildFullPers(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerStates_Full1>();
  root.AddComponent<AudioSource>();
  root.AddComponent<SoundControl_1>();
  root.AddComponent<PlayerController_Full1>();
}

struct CourseSolo {
  App app{test::QuietApp("course")};
  net::NetworkSession* session = nullptr;
  PlayerController_Full1* shell = nullptr;
  Text* coins = nullptr;

  // The template is registered and the room entered before the character is instantiated. The 40
  // coins and the text object must also be in place by then, because the last frame runs the
  // shell's set-up, which finds the text and writes the stored amount into it.
  CourseSolo() {
    app.templates().Register("FullPers", BuildFullPers);
    session = &net::NetworkSession::Attach(app, {}, nullptr);
    session->client().SetOfflineMode(true);
    session->client().CreateRoom("Offline2", net::RoomOptions{});
    app.Frame(1.0 / 60);
    app.store().SetInt(ProfileKeys::kCoin, 40);
    coins = app.CreateObject("CoinsText")->AddComponent<Text>();
    GameObject* pers = session->Instantiate("FullPers", {}, {});
    EXPECT_NE(pers, nullptr);
    if (pers) shell = pers->GetComponent<PlayerController_Full1>();
    app.Frame(1.0 / 60);
  }
  Collider& Contact(const std::string& tag) {
    GameObject* o = app.CreateObject("Contact-" + tag);
    o->SetTag(tag);
    o->transform().SetPosition({50, 50, 50});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    return *box;
  }
};

TEST(PlayerController_Full1, ACoinIsStoredAtOnceShownAndSounded) {
  CourseSolo course;
  ASSERT_NE(course.shell, nullptr);
  ASSERT_TRUE(course.shell->IsMine());
  EXPECT_EQ(course.shell->coinText.Get(), course.coins);
  EXPECT_EQ(course.coins->text(), "40") << "set-up shows the stored coins";
  ASSERT_NE(course.shell->soundController.Get(), nullptr);
  ASSERT_NE(course.shell->playerStates_1.Get(), nullptr);

  Collider& coin = course.Contact("Coin");
  course.shell->OnTriggerEnter(coin);
  EXPECT_EQ(course.app.store().GetInt(ProfileKeys::kCoin), 41);
  // No change may be left waiting: a coin that was only pending would be lost if the app closed in
  // the middle of the course.
  EXPECT_EQ(course.app.store().PendingChanges(), 0u) << "flushed at once";
  EXPECT_EQ(course.coins->text(), "41");
  EXPECT_FALSE(coin.gameObject().activeSelf());
  const auto& plays = course.app.Get<AudioService>().plays();
  ASSERT_FALSE(plays.empty());
  // The last play is checked, not the count, so sounds made while the character was set up do not
  // matter.
  EXPECT_EQ(plays.back().clip, "coin");
}

TEST(PlayerController_Full1, AGateOnTheCourseIsTakenWithoutPointsAndTrapsStillKill) {
  CourseSolo course;
  ASSERT_NE(course.shell, nullptr);
  // A counter is put in the scene on purpose, with a frame for its set-up. Without one, a score of
  // 0 would prove nothing.
  GameObject* counter = course.app.CreateObject("Score");
  auto* score = counter->AddComponent<PlayersScore>();
  course.app.Frame(1.0 / 60);
  Collider& gate = course.Contact("score");
  course.shell->OnTriggerEnter(gate);
  EXPECT_EQ(score->score, 0);
  EXPECT_FALSE(gate.gameObject().activeSelf());
  // The gate is listed although it gave no point, because the list is what brings it back at
  // revival.
  ASSERT_EQ(course.shell->triggers.size(), 1u);
  EXPECT_EQ(course.app.store().GetInt(ProfileKeys::kCoin), 40);

  course.shell->OnTriggerEnter(course.Contact("end"));
  EXPECT_EQ(course.shell->playerStates_1->statePers, LevelControlShell::kKilled);
  course.shell->ResetPosition();
  EXPECT_TRUE(gate.gameObject().activeSelf());
}

// Item properties count from 1 with 0 for none, so head 3 shows index 2. In these rows the cloak
// comes with heroes 1 and 2, whether a back item is worn or not. Hero 27 has the last material; 28
// and -4 fall back to Character0, and item numbers outside the body's range show nothing.
TEST(PlayerSkinShanger_1, TheOwnersPropertiesChooseMaterialItemsAndCloak) {
  struct Case {
    int hero, head, face, back;
    std::string material;                 // the body's material afterwards
    int headShown, faceShown, backShown;  // index of the item shown; -1 none
    bool cloakShown;
    std::string clothMaterial;  // the cloak's cloth, when shown
  };
  const Case cases[] = {
      {0, 0, 0, 0, "Character0", -1, -1, -1, false, ""},
      {3, 1, 2, 1, "Character3", 0, 1, 0, false, ""},
      {1, 3, 0, 2, "Character1", 2, -1, 1, true, "Character1"},
      {2, 0, 1, 0, "Character2", -1, 0, -1, true, "Default"},
      {27, 0, 0, 0, "Character27", -1, -1, -1, false, ""},
      {28, 0, 0, 0, "Character0", -1, -1, -1, false, ""},  // past the last material
      {-4, 0, 0, 0, "Character0", -1, -1, -1, false, ""},  // nonsense from the wire
      {0, 4, 9, -1, "Character0", -1, -1, -1, false, ""},  // items this body does not have
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.hero));
    // Passed to the fixture so that they are set before the spawn: this covers dressing at set-up,
    // while the next test covers later changes.
    LevelSolo solo(Modes::kJump, {{PlayerKeys::kNumberOfHero, net::Value(int32_t{c.hero})},
                                  {PlayerKeys::kHeroHeadItem, net::Value(int32_t{c.head})},
                                  {PlayerKeys::kHeroFaceItem, net::Value(int32_t{c.face})},
                                  {PlayerKeys::kHeroBackItem, net::Value(int32_t{c.back})}});
    ASSERT_NE(solo.pers, nullptr);
    auto* skin = solo.pers->GetComponent<PlayerSkinShanger_1>();
    ASSERT_NE(skin, nullptr);
    // Keeps the number as it was received, even 28 or -4, although the material falls back.
    EXPECT_EQ(skin->oldNumberHero, c.hero);
    EXPECT_EQ(skin->telo->GetComponent<MeshRenderer>()->material().name, c.material);
    // Gives the index of the visible item, or -1 for none. Two visible at once give -2, which no
    // case expects, so an item left on beside another fails.
    auto shown = [](const std::vector<ObjectRef<GameObject>>& items) {
      int index = -1, count = 0;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->activeSelf()) {
          index = static_cast<int>(i);
          ++count;
        }
      return count > 1 ? -2 : index;
    };
    EXPECT_EQ(shown(skin->itemsOnHead), c.headShown);
    EXPECT_EQ(shown(skin->itemsOnFace), c.faceShown);
    EXPECT_EQ(shown(skin->itemsOnBack), c.backShown);
    EXPECT_EQ(skin->cloak->activeSelf(), c.cloakShown);
    if (c.cloakShown) {
      // The cloth is the cloak's second child. It is looked at only when the cloak shows, since
      // the cases name no cloth otherwise.
      EXPECT_EQ(skin->cloak->GetChild(1)->GetComponent<MeshRenderer>()->material().name,
                c.clothMaterial);
    }
  }
}

TEST(PlayerSkinShanger_1, OnlyTheOwnersSkinChangesDressTheCharacterAgain) {
  LevelSolo solo(Modes::kJump, {{PlayerKeys::kNumberOfHero, net::Value(int32_t{3})}});
  ASSERT_NE(solo.pers, nullptr);
  auto* skin = solo.pers->GetComponent<PlayerSkinShanger_1>();
  ASSERT_NE(skin, nullptr);
  MeshRenderer* body = skin->telo->GetComponent<MeshRenderer>();
  ASSERT_EQ(body->material().name, "Character3");

  // The owner picks another character and a hat: the copy follows.
  solo.session->client().SetLocalPlayerProperties(
      {{PlayerKeys::kNumberOfHero, net::Value(int32_t{5})},
       {PlayerKeys::kHeroHeadItem, net::Value(int32_t{1})}});
  solo.Seconds(0.1);
  EXPECT_EQ(body->material().name, "Character5");
  EXPECT_TRUE(skin->itemsOnHead[0]->activeSelf());

  // Someone else's change, or a change of keys that are not the look, leaves it alone.
  const net::Player* me = solo.session->client().Room()->Local();
  ASSERT_NE(me, nullptr);
  // A copy with both number and user id changed, so whichever of the two the skin compares, this
  // is not the owner. The call goes straight to the callback because the offline room has one
  // player.
  net::Player stranger = *me;
  stranger.number = me->number + 1;
  stranger.userId = me->userId + "x";
  stranger.properties[PlayerKeys::kNumberOfHero] = net::Value(int32_t{7});
  skin->OnPlayerPropertiesChanged(stranger, {{PlayerKeys::kNumberOfHero, net::Value(int32_t{7})}},
                                  0);
  EXPECT_EQ(body->material().name, "Character5");
  net::Player mine = *me;
  mine.properties[PlayerKeys::kNumberOfHero] = net::Value(int32_t{7});
  // The player passed in carries hero 7, but the changed keys name only the score. A skin that
  // read the hero without looking at the keys would turn to Character7.
  skin->OnPlayerPropertiesChanged(mine, {{PlayerKeys::kScore, net::Value(int32_t{3})}}, 0);
  EXPECT_EQ(body->material().name, "Character5");
}

TEST(SoundControl_1, EachOperationPlaysItsClipOnceOnTheCharactersSource) {
  struct Case {
    const char* operation;
    OperationArg arg;
    const char* clip;
    float volume;
  };
  // StolbStuk and VistrelStreloi take their volume from the argument; the others are called with
  // none and play at 1.
  const Case cases[] = {
      {"Falling", {}, "fall", 1},      {"Boom", {}, "blast", 1},
      {"BoomRevers", {}, "revive", 1}, {"Coin", {}, "coin", 1},
      {"Flying", {}, "jump", 1},       {"SaveGame", {}, "bonus", 1},
      {"FinishSound", {}, "win", 1},   {"StolbStuk", 0.3f, "knock", 0.3f},
      {"ShipVverh", {}, "whoosh", 1},  {"VistrelStreloi", 0.6f, "shot", 0.6f},
  };
  App app{test::QuietApp("sounds")};
  GameObject* pers = app.CreateObject("Pers");
  auto* source = pers->AddComponent<AudioSource>();
  auto* sound = pers->AddComponent<SoundControl_1>();
  app.Frame(1.0 / 60);
  EXPECT_EQ(sound->audsourse.Get(), source);
  AudioService& audio = app.Get<AudioService>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Cleared for each case, so the single play found afterwards belongs to this operation and a
    // second one would be noticed.
    audio.ClearRecord();
    ASSERT_TRUE(sound->CallOperation(c.operation, c.arg));
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].clip, c.clip);
    EXPECT_EQ(audio.plays()[0].source, "Pers");
    EXPECT_TRUE(audio.plays()[0].oneShot);
    EXPECT_NEAR(audio.plays()[0].volume, c.volume, 1e-5f);
  }
  // Lowers the source itself, after the loop, so the clip volumes above are measured before this
  // change.
  sound->SoundDownVolume();
  EXPECT_NEAR(source->volume(), SoundControl_1::kOthersVolume, 1e-6f);
}

TEST(SoundControl_1, FootstepsUseAllTenClipsAndNoOther) {
  App app{test::QuietApp("steps", 7)};
  GameObject* pers = app.CreateObject("Pers");
  pers->AddComponent<AudioSource>();
  auto* sound = pers->AddComponent<SoundControl_1>();
  app.Frame(1.0 / 60);
  std::set<std::string> known;
  for (const AudioClipPtr& clip : sound->randomStep) known.insert(clip->name);
  // Counts distinct names, so ten entries with a repeated clip would fail here.
  ASSERT_EQ(known.size(), 10u) << "ten different footsteps";
  AudioService& audio = app.Get<AudioService>();
  audio.ClearRecord();
  // With an even pick, the chance that one particular clip is missed 400 times is 0.9 to the power
  // 400, about 5e-19, so a clip not heard points to the choice and not to bad luck.
  for (int i = 0; i < 400; ++i) sound->PersStep();
  std::set<std::string> heard;
  for (const AudioPlay& p : audio.plays()) heard.insert(p.clip);
  EXPECT_EQ(audio.plays().size(), 400u);
  // Equal sets prove both directions: every known clip was heard and nothing else was.
  EXPECT_EQ(heard, known);
}

TEST(SoundControl_1, SaveGameTakesTheSourceWhenCalledBeforeSetUp) {
  App app{test::QuietApp("save")};
  GameObject* pers = app.CreateObject("Pers");
  pers->AddComponent<AudioSource>();
  auto* sound = pers->AddComponent<SoundControl_1>();
  ASSERT_EQ(sound->audsourse.Get(), nullptr) << "not started yet";
  // No frame has run, so set-up has not filled the source yet. The method has to fetch it from its
  // own object first, or the bonus sound would be missing.
  sound->SaveGame();
  ASSERT_EQ(app.Get<AudioService>().plays().size(), 1u);
  EXPECT_EQ(app.Get<AudioService>().plays()[0].clip, "bonus");
}

}  // namespace
}  // namespace romp::game
