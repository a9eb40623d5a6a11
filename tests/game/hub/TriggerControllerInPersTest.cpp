/*
 * Checks what a character does on touching a tagged object, from taking a coin to leaving through
 * a portal. TriggerWorld builds a small course with the registry objects that the reactions reach
 * for, and its Enter helper hands a contact straight to the handler, so a test decides when it
 * happens. The first coin and the hub gates get their contact from physics instead. PortalHub is a
 * separate, smaller world, where an offline session lets the lobby open a room and the tests read
 * the mode and size asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundController2.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/TriggerControllerInPers.h"
#include "game/levels/ChangeSpawn.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// A walking character on a floor, with the registry a course gives it: the sound bank, the
// coin text and a progress bar over four flags, two of them sharing a name.
class TriggerWorld : public ::testing::Test {
 public:
  TriggerWorld() : app(sim.AddApp(test::QuietApp("triggers"))) {
    RegisterHubCharacterTemplate(app);
    app.scenes().AddScene(0, "Triggers", [](App&) {});
    app.scenes().LoadScene(0);
    // The floor's centre is at -0.5 and it is 1 high, so its top lies at y 0, just under the
    // default spawn height of 0.02.
    Box("Floor", "Untagged", {0, -0.5f, 0}, {40, 1, 40}, false);
    app.CreateObject("Main Camera");
    GameObject* reg = app.CreateObject("Registry");
    registry = reg->AddComponent<InitializationObjects>();
    reg->AddComponent<AudioSource>();
    registry->soundController2 = reg->AddComponent<SoundController2>();
    coinText = app.CreateObject("CoinText")->AddComponent<Text>();
    registry->textCoin = coinText;

    flags = app.CreateObject("Flags");
    const char* names[] = {"Flag0", "Flag1", "Flag1", "Flag2"};
    for (int i = 0; i < 4; ++i) {
      // Flags stand 5 apart along z, at 5, 10, 15 and 20, clear of the spawn point, so a character
      // standing at the origin does not touch them by itself.
      GameObject* flag = Box(names[i], "Save", {0, 0, 5.0f * static_cast<float>(i + 1)},
                             {2, 3, 0.6f}, true, flags);
      GameObject* cloth = app.CreateObject("Cloth", flag);
      auto* animator = cloth->AddComponent<Animator>();
      animator->AddParameter("AnimGo", AnimatorParameterType::Bool);
      animator->AddState(AnimatorState{});
    }
    GameObject* barObject = app.CreateObject("ProgressBar");
    bar = barObject->AddComponent<ProgressBar>();
    bar->PREFSSKALENAME = ProfileKeys::kScalePosParkour;
    bar->flagsParent = flags;
    registry->progressBar = bar;
    GameObject* guideObject = app.CreateObject("FlagPanel");
    guideObject->AddComponent<ChangeSpawn>();
    guide = guideObject->AddComponent<GuideClickToSave>();
    sim.Step();  // the bar's and the guide's Start
  }

  GameObject* Box(const std::string& name, const char* tag, Vector3 position, Vector3 size,
                  bool trigger, GameObject* parent = nullptr) {
    GameObject* o = app.CreateObject(name, parent);
    o->SetTag(tag);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  // The default place spans 2.5 to 3.5 in x and z, away from a character spawned at the origin, so
  // physics adds no contact to the one a test hands over.
  GameObject* Piece(const std::string& name, const char* tag, Vector3 at = {3, 0.5f, 3}) {
    return Box(name, tag, at, {1, 1, 1}, true);
  }

  // Points pers and triggers at the newest character. A looping test destroys the old one before
  // spawning again, so that only one is in the scene.
  ControllerPersFreeWalk* Spawn(Vector3 at = {0, 0.02f, 0}) {
    GameObject* o = app.Instantiate(kHubCharacterTemplate, at);
    pers = o->GetComponent<ControllerPersFreeWalk>();
    triggers = o->GetComponent<TriggerControllerInPers>();
    pers->fallDeep = -50;
    return pers;
  }
  void Enter(GameObject* other) { triggers->TriggerEnter1(*other->GetComponent<BoxCollider>()); }

  // The count runs on through a whole test, so looping tests take it before the contact and
  // compare the difference.
  int Plays(const std::string& clip) const { return app.Get<AudioService>().PlayCount(clip); }

  // sim must be declared before app, because app is a reference to what sim.AddApp returns in the
  // constructor.
  Simulation sim{1.0 / 60.0};
  App& app;
  InitializationObjects* registry = nullptr;
  Text* coinText = nullptr;
  GameObject* flags = nullptr;
  ProgressBar* bar = nullptr;
  GuideClickToSave* guide = nullptr;
  ControllerPersFreeWalk* pers = nullptr;
  TriggerControllerInPers* triggers = nullptr;
};

TEST_F(TriggerWorld, ACoinTheCharacterFallsThroughIsCountedStoredAndShownOnce) {
  app.store().SetInt(ProfileKeys::kCoin, 5);
  // Flushing here leaves nothing pending, so the zero checked later shows that the coin's own
  // change was written.
  app.store().Flush();
  GameObject* coin = Piece("Coin", "Coin", {0, 1.5f, 0});
  Spawn({0, 3, 0});  // falls through the coin onto the floor: the contact comes from physics
  ASSERT_TRUE(sim.RunUntil([&] { return !coin->activeSelf(); }, 2)) << "the coin was taken";
  // The extra half second would reveal a second count while the character finishes its fall.
  sim.StepSeconds(0.5);
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kCoin), 6);
  EXPECT_EQ(app.store().PendingChanges(), 0u) << "stored at once";
  EXPECT_EQ(coinText->text(), "6");
  EXPECT_EQ(Plays("coin"), 1);

  GameObject* second = Piece("Coin", "Coin");
  Enter(second);
  Enter(second);  // a second contact of the same step: the coin is already gone
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kCoin), 7);
  EXPECT_EQ(app.store().PendingChanges(), 0u);
  EXPECT_EQ(coinText->text(), "7");
}

TEST_F(TriggerWorld, ATrapOrAPitStopsTheCharacterAndAfterOneSecondRespawnsItAtTheMarker) {
  struct Case {
    const char* tag;
    const char* sound;
    bool blastShown;
  };
  const Case cases[] = {{"trap", "blast", true}, {"fall", "fall", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    GameObject* near = app.CreateObject("Near");
    near->SetTag("Resp");
    // Near is 3 away from the character along z and Far is 27 away; the expected landing at z 6 is
    // the closer marker.
    near->transform().SetPosition({4, 0.1f, 6});
    GameObject* far = app.CreateObject("Far");
    far->SetTag("Resp");
    far->transform().SetPosition({4, 0.1f, 30});
    Spawn({3, 0.02f, 3});
    sim.StepSeconds(0.2);
    const int soundsBefore = Plays(k.sound);
    // The hazard stands well away from the character, so the contact from Enter is the only one
    // and does not repeat after the respawn.
    GameObject* hazard = Piece("Hazard", k.tag, {-3, 0.5f, -3});
    Enter(hazard);
    // While waiting, states is 0 and the body is kinematic, so gravity cannot move the character;
    // both are undone at the respawn.
    EXPECT_EQ(pers->states, 0);
    EXPECT_TRUE(pers->rigidbody1->isKinematic());
    EXPECT_EQ(pers->gameObject().GetChild(2)->activeSelf(), k.blastShown);
    EXPECT_EQ(Plays(k.sound), soundsBefore + 1);
    // 0.9 and then 0.15 seconds put the checks on both sides of the one-second delay: at 0.9 still
    // stopped, at 1.05 back.
    sim.StepSeconds(0.9);
    EXPECT_EQ(pers->states, 0) << "still waiting";
    sim.StepSeconds(0.15);
    EXPECT_EQ(pers->states, 1);
    EXPECT_FALSE(pers->rigidbody1->isKinematic());
    EXPECT_NEAR(pers->transform().position().x, 4, 0.25f);
    EXPECT_NEAR(pers->transform().position().z, 6, 0.25f);
    app.Destroy(&pers->gameObject());
    app.Destroy(near);
    app.Destroy(far);
    app.Destroy(hazard);
    sim.Step();
  }
}

TEST_F(TriggerWorld, AFlagRaisesItsClothBoxesTheFallAroundItAndCountsAsTheFirstOfItsName) {
  struct Case {
    size_t child;
    int storedBefore;
    int index;        // the flag the bar counts from afterwards
    int storedAfter;  // an earlier flag never lowers the stored progress
  };
  // Children 1 and 2 share a name, so touching child 2 counts as flag 1. In the last row the bar
  // goes back to flag 1 while the stored 3 stays, since a flag can only raise the stored value.
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 1, 3, 3}, {2, 3, 1, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE("child " + std::to_string(k.child));
    app.store().SetInt(ProfileKeys::kScalePosParkour, k.storedBefore);
    app.store().Flush();
    Spawn();
    GameObject* flag = flags->GetChild(k.child);
    Animator* cloth = flag->GetChild(0)->GetComponent<Animator>();
    // Lowered by hand because child 2 comes up twice, and its cloth would still be raised from the
    // earlier case.
    cloth->SetBool("AnimGo", false);
    const int saves = Plays("buy");
    Enter(flag);
    EXPECT_TRUE(cloth->GetBool("AnimGo"));
    EXPECT_EQ(Plays("buy"), saves + 1);
    const Vector3 at = flag->transform().position();
    // The fall area is one unit square around the flag and one unit above it. Child 1 at z 10
    // gives z from 9.5 to 10.5 at y 1.
    EXPECT_FLOAT_EQ(pers->xSpawnInFall[0], at.x - 0.5f);
    EXPECT_FLOAT_EQ(pers->xSpawnInFall[1], at.x + 0.5f);
    EXPECT_FLOAT_EQ(pers->ySpawnInFall, at.y + 1);
    EXPECT_FLOAT_EQ(pers->zSpawnInFall[0], at.z - 0.5f);
    EXPECT_FLOAT_EQ(pers->zSpawnInFall[1], at.z + 0.5f);
    EXPECT_EQ(bar->currentFlag, k.index);
    EXPECT_EQ(app.store().GetInt(ProfileKeys::kScalePosParkour), k.storedAfter);
    app.Destroy(&pers->gameObject());
    sim.Step();
  }
}

TEST_F(TriggerWorld, ARespawnPointIsAnExactFallPointAndLeavesTheProgressAlone) {
  app.store().SetInt(ProfileKeys::kScalePosParkour, 0);
  // A value other than the starting 0, so a reset of the bar by the respawn point would show.
  bar->currentFlag = 2;
  Spawn();
  GameObject* point = Piece("FlagRespawn", "Respawn", {7, 0.5f, 9});
  auto* cloth = app.CreateObject("Cloth", point)->AddComponent<Animator>();
  cloth->AddParameter("AnimGo", AnimatorParameterType::Bool);
  Enter(point);
  EXPECT_TRUE(cloth->GetBool("AnimGo"));
  // Both ends of each range are equal, so the fall point is exact, unlike the unit square around a
  // flag; only the height is raised by 1, from 0.5 to 1.5.
  EXPECT_FLOAT_EQ(pers->xSpawnInFall[0], 7);
  EXPECT_FLOAT_EQ(pers->xSpawnInFall[1], 7);
  EXPECT_FLOAT_EQ(pers->ySpawnInFall, 1.5f);
  EXPECT_FLOAT_EQ(pers->zSpawnInFall[0], 9);
  EXPECT_FLOAT_EQ(pers->zSpawnInFall[1], 9);
  EXPECT_EQ(bar->currentFlag, 2);
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kScalePosParkour), 0);
}

TEST_F(TriggerWorld, TheOtherRowsCrackTrampolineGuideAndFinish) {
  // Each row brings its own check, since the reactions share no common result; finishSounds is the
  // win count taken just before the contact.
  struct Case {
    const char* name;
    const char* tag;
    std::function<void(TriggerWorld&, GameObject&, int finishSounds)> check;
  };
  const Case cases[] = {
      {"Crack", "crack",
       [](TriggerWorld& w, GameObject&, int) {
         EXPECT_EQ(w.pers->states, 0);
         // The respawn is a delayed call by name, so the crack can be checked at once without
         // waiting out the second.
         EXPECT_TRUE(w.pers->IsInvoking("ReturnToStartPosition"));
         EXPECT_TRUE(w.pers->gameObject().GetChild(2)->activeSelf()) << "blast shown";
       }},
      {"Pad", "b5",
       [](TriggerWorld& w, GameObject&, int) {
         EXPECT_FLOAT_EQ(w.pers->rigidbody1->velocity().y, ControllerPersFreeWalk::kBatutSpeed);
         EXPECT_FALSE(w.pers->canJump);
       }},
      {"GuideZone", "Guide1",
       [](TriggerWorld& w, GameObject& piece, int) {
         EXPECT_FALSE(piece.activeSelf()) << "the guide's zone counts once";
         EXPECT_EQ(w.app.store().GetInt(ProfileKeys::kGuideClickToSave), 1);
       }},
      {"Finish", "CourseFinish",
       [](TriggerWorld& w, GameObject& piece, int finishSounds) {
         EXPECT_FALSE(piece.activeSelf());
         EXPECT_EQ(w.Plays("win"), finishSounds + 1);
       }},
      {"Scenery", "Decor",
       [](TriggerWorld& w, GameObject& piece, int finishSounds) {
         EXPECT_TRUE(piece.activeSelf());
         EXPECT_EQ(w.pers->states, 1);
         EXPECT_EQ(w.Plays("win"), finishSounds);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Spawn();
    // The character has to be settled in state 1 before the contact, or the crack's change to 0
    // and the scenery's lack of one would prove nothing.
    sim.StepSeconds(0.3);
    ASSERT_EQ(pers->states, 1);
    GameObject* piece = Piece(k.name, k.tag);
    const int finishSounds = Plays("win");
    Enter(piece);
    k.check(*this, *piece, finishSounds);
    app.Destroy(&pers->gameObject());
    app.Destroy(piece);
    sim.Step();
  }
  EXPECT_EQ(guide, app.scenes().FindObjectOfType<GuideClickToSave>());
}

TEST_F(TriggerWorld, RisingWaterLiftsAMovingBlockCarriesAndLeavingItLetsGo) {
  Spawn();
  GameObject* water = Piece("WaterUp", "WaterUp");
  // Lifting and attaching are reactions to staying in contact, not to entering, so these calls go
  // to TriggerStay1.
  triggers->TriggerStay1(*water->GetComponent<BoxCollider>());
  EXPECT_FLOAT_EQ(pers->rigidbody1->velocity().y, ControllerPersFreeWalk::kPersUpSpeed);

  GameObject* block = Piece("Block", "blok", {2, 0.5f, 2});
  const Vector3 before = pers->transform().position();
  triggers->TriggerStay1(*block->GetComponent<BoxCollider>());
  // Attaching makes the block the character's parent while keeping its world position, so moving
  // the block from x 2 to 4 carries the character 2 along x.
  ASSERT_EQ(pers->gameObject().parent(), block);
  EXPECT_NEAR(Vector3::Distance(pers->transform().position(), before), 0, 1e-4f) << "in place";
  block->transform().SetPosition({4, 0.5f, 2});
  EXPECT_NEAR(pers->transform().position().x, before.x + 2, 1e-4f) << "rides along";
  triggers->TriggerStay1(*block->GetComponent<BoxCollider>());  // staying does not re-attach
  EXPECT_EQ(pers->gameObject().parent(), block);
  triggers->TriggerExit1(*block->GetComponent<BoxCollider>());
  EXPECT_EQ(pers->gameObject().parent(), nullptr);
  EXPECT_NEAR(pers->transform().position().x, before.x + 2, 1e-4f) << "stays where it got off";
}

TEST_F(TriggerWorld, PortalNinetyNineTakesTheCharacterBackToWhereItStarted) {
  Spawn({2, 0.02f, 3});
  // No step runs between the spawn and the portal, so the start position must already be recorded
  // when Spawn returns.
  const Vector3 start = pers->transform().position();
  pers->transform().SetPosition({10, 4, 12});
  Enter(Piece("99", "Portal"));
  EXPECT_EQ(pers->transform().position(), start);
}

TEST_F(TriggerWorld, ADisabledComponentIgnoresEveryContact) {
  app.store().SetInt(ProfileKeys::kCoin, 5);
  Spawn();
  // Moved off its start, so that portal 99 would visibly send it back if the contact were handled.
  pers->transform().SetPosition({1, 0.02f, 1});
  triggers->SetEnabled(false);
  GameObject* coin = Piece("Coin", "Coin");
  Enter(coin);
  Enter(Piece("Trap", "trap"));
  Enter(flags->GetChild(3));
  Enter(Piece("99", "Portal"));
  GameObject* block = Piece("Block", "blok");
  triggers->TriggerStay1(*block->GetComponent<BoxCollider>());
  triggers->TriggerStay1(*Piece("WaterUp", "WaterUp")->GetComponent<BoxCollider>());
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kCoin), 5);
  EXPECT_EQ(pers->states, 1);
  EXPECT_EQ(bar->currentFlag, 0);
  EXPECT_EQ(pers->transform().position().x, 1);
  EXPECT_EQ(pers->gameObject().parent(), nullptr);
  EXPECT_NEAR(pers->rigidbody1->velocity().y, 0, 1e-4f);
  sim.StepSeconds(1.2);
  EXPECT_EQ(pers->states, 1) << "no respawn was scheduled";
}

TEST(TriggerControllerInPersFlags, AFlagCountsAsTheFirstChildOfItsName) {
  App app(test::QuietApp("index"));
  SceneManager::BuildScope scope(app.scenes());
  GameObject* parent = app.CreateObject("Flags");
  std::vector<GameObject*> flags;
  for (const char* name : {"A", "B", "B", "C", "A"})
    flags.push_back(app.CreateObject(name, parent));
  // The last A, child 4, gives 0, so flags of one name need not be neighbours.
  const int expected[] = {0, 1, 1, 3, 0};
  for (size_t i = 0; i < flags.size(); ++i)
    EXPECT_EQ(TriggerControllerInPers::FlagIndex(*flags[i]), expected[i]) << i;
  EXPECT_EQ(TriggerControllerInPers::FlagIndex(*parent), 0) << "no parent";
}

// ---- portals: a hub stand-in with its lobby controller, alone in the offline service ----

struct PortalHub {
  App app;
  LobbyManager5* lobby = nullptr;
  ControllerPersFreeWalk* pers = nullptr;

  PortalHub() : app(test::QuietApp("portals")) {
    RegisterHubCharacterTemplate(app);
    app.scenes().AddScene(0, "Hub stand-in",
                          [](App& a) { a.CreateObject("Lobby")->AddComponent<LobbyManager5>(); });
    // Scenes 1 to 12 are empty, so a game scene loaded from that range brings no objects of its
    // own.
    for (int i = 1; i <= 12; ++i)
      app.scenes().AddScene(i, "Scene " + std::to_string(i), [](App&) {});
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    Frame();
    app.scenes().LoadScene(0);
    lobby = app.scenes().FindObjectOfType<LobbyManager5>();
    pers =
        app.Instantiate(kHubCharacterTemplate, {0, 4, 0})->GetComponent<ControllerPersFreeWalk>();
  }
  net::Client& client() { return net::NetworkSession::Of(app)->client(); }
  void Frame() { app.Frame(0.02); }
  // The tag only says that this is a portal; the name decides which one, so the name is all that
  // the tests vary.
  void Touch(const std::string& name) {
    GameObject* gate = app.CreateObject(name);
    gate->SetTag("Portal");
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    pers->GetComponent<TriggerControllerInPers>()->TriggerEnter1(*box);
  }
};

TEST(TriggerControllerInPersPortals, AGamePortalRemovesTheCharacterAndAsksTheLobbyForItsMode) {
  struct Case {
    const char* name;
    int mode;
    int maxPlayers;  // 8: the checkpoint courses' rooms
  };
  const Case cases[] = {{"-2", -2, 4}, {"-1", -1, 4}, {"0", 0, 4}, {"6", 6, 4},
                        {"7", 7, 4},   {"8", 8, 8},   {"9", 9, 8}, {"10", 10, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PortalHub hub;
    ASSERT_NE(hub.lobby, nullptr);
    // The reference turns empty when the object is destroyed, so it can be tested after the portal
    // has removed the character, when hub.pers may no longer be used.
    ObjectRef<GameObject> character(&hub.pers->gameObject());
    EXPECT_EQ(hub.pers->GetComponent<TriggerControllerInPers>()->lobbyManager5.Get(), hub.lobby)
        << "found in the hub";
    hub.Touch(k.name);
    hub.Frame();
    EXPECT_FALSE(character) << "the character leaves with its owner";
    EXPECT_TRUE(hub.lobby->startedGame);
    EXPECT_EQ(LobbyManager5::NUMBERMODE(hub.app), k.mode);
    // The touch sets the mode and marks the game as started; the room is looked for after the
    // client joins the lobby, with up to 50 frames of 0.02 seconds, one second in all, allowed for
    // it.
    hub.client().JoinLobby();
    for (int i = 0; i < 50 && !hub.app.log().Contains("Room Created"); ++i) hub.Frame();
    ASSERT_TRUE(hub.client().InRoom());
    EXPECT_EQ(hub.client().Room()->options.maxPlayers, k.maxPlayers);
    if (k.mode != Modes::kAnyOpenRoom) {
      EXPECT_EQ(hub.client().Room()->properties.at(RoomKeys::kMode), net::Value(k.mode));
    }
  }
}

TEST(TriggerControllerInPersPortals, OtherNamesAreNoPortals) {
  // The name must match a mode exactly: 07 and +1 would pass a plain number parse, 11 is just past
  // the last mode, and 99 keeps the character and starts no game.
  for (const char* name : {"11", "07", "+1", "-4", "", "PortalMix", "99"}) {
    SCOPED_TRACE(name);
    PortalHub hub;
    ObjectRef<GameObject> character(&hub.pers->gameObject());
    hub.Touch(name);
    hub.Frame();
    EXPECT_TRUE(character);
    EXPECT_FALSE(hub.lobby->startedGame);
    EXPECT_TRUE(hub.pers->GetComponent<TriggerControllerInPers>()->enabled());
  }
}

TEST(TriggerControllerInPersPortals, TheHubsGatesAreNamedByModeAndSignedAndTheCharacterEntersOne) {
  struct Gate {
    const char* name;
    const char* label;
  };
  const Gate gates[] = {{"0", "Mix"},  {"6", "Run"},     {"-2", "Duels"}, {"-1", "Random"},
                        {"8", "Race"}, {"9", "Parkour"}, {"10", "Tower"}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.label);
    App app(test::QuietApp("hub gates"));
    RegisterGameScenes(app);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    app.Frame(0.02);
    ASSERT_TRUE(app.scenes().LoadScene(kHubSceneName));
    GameObject* trigger = app.scenes().Find(g.name);
    ASSERT_NE(trigger, nullptr);
    auto* box = trigger->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(trigger->CompareTag("Untagged")) << "the walking ray must let the character in";
    // The sign is expected as the last child of the object that holds the trigger, so a child
    // added after it would break this lookup.
    GameObject* sign = trigger->parent()->GetChild(trigger->parent()->childCount() - 1);
    ASSERT_NE(sign->GetComponent<WorldLabel>(), nullptr);
    EXPECT_EQ(sign->GetComponent<WorldLabel>()->text(), g.label);

    // A character standing in the gate is handed the contact by physics and leaves for it.
    GameObject* character = app.Instantiate(kHubCharacterTemplate,
                                            trigger->transform().position() - Vector3{0, 0.5f, 0});
    ObjectRef<GameObject> ref(character);
    // Ten frames, 0.2 seconds, have to be enough for physics to report the contact and for the
    // character to be removed; no handler is called by hand here.
    for (int i = 0; i < 10; ++i) app.Frame(0.02);
    EXPECT_FALSE(ref);
    auto* lobby = app.scenes().FindObjectOfType<LobbyManager5>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->startedGame);
    EXPECT_EQ(LobbyManager5::NUMBERMODE(app), std::stoi(g.name));
  }
}

}  // namespace
}  // namespace romp::game
