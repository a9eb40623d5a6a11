/*
 * Loads the scenes of the build list one at a time and checks that the components their games need
 * are there. Small factories such as One, Some and On turn a component type, and sometimes an
 * object name, into a Required: a label plus a predicate that is run later against an App.
 * Functions for levels, courses, duels and menus gather these into lists, and BuildListTable ties
 * the lists to scene indices and names. The first test loads each row in its own App and runs the
 * row's predicates; the second compares the table's indices with the registered scenes. The
 * predicates keep only strings and flags, never scene pointers, so a table can be built before any
 * App exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/ParameterSetterInBlocks.h"
#include "game/duels/SpawnCharactersInWaitingRoom.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/boat/SpawnBoatTraps.h"
#include "game/duels/boat/Spawn_Boat_lodochnik.h"
#include "game/duels/boomerang/BumerangSpawnCharacter.h"
#include "game/duels/boomerang/TintaklesSpawn.h"
#include "game/frontend/CreateJoinRoomCanvas.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/ForLoadLevels.h"
#include "game/frontend/LeaveRoomMenu.h"
#include "game/frontend/LoadingAnimation.h"
#include "game/frontend/MenuPerehods.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/frontend/RoomListingsMenu.h"
#include "game/frontend/RoomsCanvases.h"
#include "game/frontend/menustage/CameraMenuController.h"
#include "game/frontend/menustage/DistanceDisableInMenu.h"
#include "game/frontend/menustage/GateInside_Menu.h"
#include "game/frontend/menustage/MenuStageExit.h"
#include "game/frontend/testing/ConnectToServer.h"
#include "game/frontend/testing/InstantiateExample.h"
#include "game/frontend/testing/LobbyManager.h"
#include "game/frontend/testing/NetworkTestRoom.h"
#include "game/frontend/testing/QuickInstantiate.h"
#include "game/frontend/testing/RandomCustomPropertyGenerator.h"
#include "game/frontend/testing/SingletonReferences.h"
#include "game/hub/BonusChestOnetime.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/CheckOpenChestIslands.h"
#include "game/hub/DailyBonus2.h"
#include "game/hub/DailyBonusScreept.h"
#include "game/hub/ForAnimCharactersScreept.h"
#include "game/hub/ForAnimClearText.h"
#include "game/hub/JumpPersFreeWalk.h"
#include "game/hub/SetItemInMenu.h"
#include "game/hub/Shop5.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/ChangeSpawn.h"
#include "game/levels/SpawnPersNaProhojdenie.h"
#include "game/levels/SpawnPersParkour1.h"
#include "game/levels/flappy/CreateWorld1.h"
#include "game/levels/island/LvLIslandSpawnIslands.h"
#include "game/levels/jump/LvLJumpWorldCreate.h"
#include "game/levels/rebound/LvLReboundWorldCreate.h"
#include "game/levels/spider/LvLSpiderWorldCreate.h"
#include "game/levels/spider/SpiderCourse.h"
#include "game/match/ButtonExit1.h"
#include "game/match/DisconnectedPlayer1.h"
#include "game/match/FinishMenu.h"
#include "game/match/FinishRoomController.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/LvLJumpAnimationStart.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayersScore.h"
#include "game/match/ProgressBar.h"
#include "game/match/SpawnBirdsWaitingRoom.h"
#include "game/match/SpawnPlayers1.h"
#include "game/match/SpawnScoresOneTime.h"
#include "game/match/SyncScreept1.h"
#include "game/match/SynchronizationTime.h"
#include "game/match/TimerClock1.h"
#include "game/match/TrainingInStartLevel.h"
#include "game/obstacles/Molot_1.h"
#include "game/obstacles/PillarRotate.h"
#include "game/obstacles/circularka2.h"
#include "game/obstacles/kamenuka_razlom.h"
#include "game/obstacles/plastina_verh_vniz1.h"
#include "game/obstacles/spikes.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/LobbyManager5.h"
#include "game/online/TestConnect.h"
#include "game/services/AdsRewardWatch.h"
#include "game/services/AdvertScreen.h"
#include "game/services/AnalyticsComponent.h"
#include "game/services/DownloadGame.h"
#include "game/services/PokazInicializationScreept.h"
#include "game/services/PushNotifications1.h"
#include "game/services/RivoRizarored.h"
#include "game/services/rate.h"
#include "present/anim/Animator.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Dropdown.h"
#include "present/ui/InputField.h"
#include "present/ui/ScrollRect.h"
#include "present/ui/Toggle.h"

namespace romp::game {
namespace {

// One thing a scene must hold, and how to see that it does (inactive objects count: panels and
// advert buttons start hidden).
struct Required {
  // Used only in the failure message, after "missing: ", so it has to tell apart entries that
  // check the same type.
  std::string what;
  // Must be called after the scene is loaded, since it searches whatever the given App holds at
  // that moment.
  std::function<bool(App&)> present;
};

// The true argument makes the search include inactive objects; without it a panel that starts
// hidden would count as 0 and its requirement would fail.
template <class T>
size_t CountOf(App& app) {
  return app.scenes().FindObjectsOfType<T>(true).size();
}

// Exactly one: a second counter or finish panel would count every point twice.
template <class T>
Required One(const char* what) {
  // Neither 0 nor 2 passes. The lambda captures nothing because T is fixed at compile time, and it
  // does not look at which object holds the component; On does that.
  return {what, [](App& app) { return CountOf<T>(app) == 1; }};
}
// Passes for 1 as well as for 30 copies, for components whose number is a matter of layout, such
// as the obstacles of LevelRun or the exit buttons.
template <class T>
Required Some(const char* what) {
  return {what, [](App& app) { return CountOf<T>(app) >= 1; }};
}

// Returns null when no object has the name, so callers test the result before using it. When
// several objects share a name only one of them is returned, and a component sitting on another
// one goes unnoticed; names used in the table should therefore be unique within their scene.
GameObject* Named(App& app, const std::string& name) {
  GameObject* found = nullptr;
  app.scenes().VisitObjects([&](GameObject& o) {
    if (o.name() != name) return false;
    found = &o;
    return true;
  });
  return found;
}

// An object of the name carrying the component.
template <class T>
Required On(const char* what, std::string name) {
  // The name is captured by value because the predicate outlives this call. The label is put
  // together from both arguments: "FinishRoomController" and "FinishRoom" give
  // FinishRoomController on "FinishRoom".
  return {what + (" on \"" + name + "\""), [name](App& app) {
            GameObject* o = Named(app, name);
            // A missing object and an object without the component both give false, so the failure
            // message alone does not tell which it was. Further copies on other objects do not
            // matter here, unlike in One.
            return o && o->GetComponent<T>();
          }};
}

// The advert-for-reward component that shows the named button (coins, or the race's flags).
Required RewardButton(std::string name, bool inFull) {
  // The flag chooses where the button is looked for: on the AdsRewardWatch itself when false, on
  // the ChangeSpawn beside it when true. A button with the right name that no component refers to
  // is not enough.
  return {"AdsRewardWatch for \"" + name + "\"", [name, inFull](App& app) {
            for (AdsRewardWatch* w : app.scenes().FindObjectsOfType<AdsRewardWatch>(true)) {
              // A component set for the other mode is skipped even if it refers to a button of the
              // right name.
              if (w->inFull != inFull) continue;
              // The pointer is tested first, so a component with no button assigned is passed over
              // and the search goes on. "ButtonAdsCoins" in the hub is found this way.
              if (!inFull && w->buttonAdView && w->buttonAdView->name() == name) return true;
              // For the full mode the link has to hold both ways: the panel sits on the
              // component's own object and its adsReward points back at this very component.
              // Either of the panel's two buttons may then match, so one component can satisfy
              // both "ButtonAds" and "ButtonAdsRun". A panel wired to another AdsRewardWatch does
              // not count.
              auto* panel = w->GetComponent<ChangeSpawn>();
              if (inFull && panel && panel->adsReward.Get() == w &&
                  ((panel->buttonAds && panel->buttonAds->name() == name) ||
                   (panel->buttonAdsRun && panel->buttonAdsRun->name() == name)))
                return true;
            }
            // Also reached when the scene has no AdsRewardWatch at all, since the loop then has
            // nothing to visit.
            return false;
          }};
}

// Shared by scenes 3 to 9. It is returned by value, so a row can append its own world builder or
// obstacles without changing what the other rows get; a requirement added here applies to all
// seven levels.
std::vector<Required> LevelFrame() {
  return {One<SyncScreept1>("SyncScreept1"),
          One<TimerClock1>("TimerClock1"),
          One<SpawnPlayers1>("SpawnPlayers1"),
          One<PlayersScore>("PlayersScore"),
          One<PanelFinishLevel>("PanelFinishLevel"),
          One<SynchronizationTime>("SynchronizationTime"),
          One<TrainingInStartLevel>("TrainingInStartLevel"),
          On<ForAnimClearText>("ForAnimClearText", "You pos")};
}

// Shared by scenes 10 to 12, the two walking courses getting it through WalkingCourse. In place of
// the level frame's timer and score it asks for a progress bar and the ChangeSpawn panel, whose
// two advert buttons are checked through RewardButton's full mode.
std::vector<Required> CheckpointCourse() {
  return {One<SyncScreept1>("SyncScreept1"), One<ProgressBar>("ProgressBar"),
          One<ChangeSpawn>("ChangeSpawn"),   One<GuideClickToSave>("GuideClickToSave"),
          RewardButton("ButtonAds", true),   RewardButton("ButtonAdsRun", true),
          Some<ButtonExit1>("ButtonExit1"),  One<DisconnectedPlayer1>("DisconnectedPlayer1")};
}
// Adds the character spawner, sound, emotion buttons and jump button that scenes 11 and 12 have in
// common. CourseRace starts from CheckpointCourse instead, because it requires a different
// spawner, SpawnPersNaProhojdenie.
std::vector<Required> WalkingCourse() {
  std::vector<Required> r = CheckpointCourse();
  // The temporary vector lives until the loop ends, and x is a non-const reference into it, so its
  // string and function can be moved out instead of copied.
  for (Required& x : std::vector<Required>{One<SpawnPersParkour1>("SpawnPersParkour1"),
                                           One<InitializationObjects>("InitializationObjects"),
                                           One<SoundController2>("SoundController2"),
                                           One<ButtonsEmotionChose>("ButtonsEmotionChose"),
                                           On<JumpPersFreeWalk>("JumpPersFreeWalk", "JumpB")})
    r.push_back(std::move(x));
  return r;
}

// Every duel's root carries its announcer, whatever the duel builds under it.
Required EveryDuelAnnounced() {
  // Takes the roots from DuelBlocks() when it runs, so a duel added there is checked without
  // touching this table.
  return {"ParameterSetterInBlocks on every duel's root", [](App& app) {
            for (const DuelBlockEntry& entry : DuelBlocks()) {
              // One root that is missing or lacks the component fails the whole requirement, and
              // the message does not name the duel.
              GameObject* root = Named(app, entry.rootName);
              if (!root || !root->GetComponent<ParameterSetterInBlocks>()) return false;
            }
            // The loop shows that no root is left out; the count shows that there is no extra.
            // With 3 duels and a fourth announcer on some other object, the loop passes but 4 is
            // not 3.
            return CountOf<ParameterSetterInBlocks>(app) == DuelBlocks().size();
          }};
}

// On is used where the host object matters, such as "WaitingRoom" or "FinishRoom", and One where a
// second copy must be ruled out.
std::vector<Required> DuelsScene() {
  return {One<SyncScreept2>("SyncScreept2"),
          One<DuelsLevelManager>("DuelsLevelManager"),
          One<DuelsInterface>("DuelsInterface"),
          One<FinishLevelsStates>("FinishLevelsStates"),
          One<InterfaceWaitingRoom>("InterfaceWaitingRoom"),
          On<SpawnCharactersInWaitingRoom>("SpawnCharactersInWaitingRoom", "WaitingRoom"),
          One<SpawnBirdsWaitingRoom>("SpawnBirdsWaitingRoom"),
          On<FinishRoomController>("FinishRoomController", "FinishRoom"),
          One<InitializationObjects>("InitializationObjects"),
          One<SoundController2>("SoundController2"),
          One<ButtonsEmotionChose>("ButtonsEmotionChose"),
          On<JumpPersFreeWalk>("JumpPersFreeWalk", "JumpB"),
          One<BumerangSpawnCharacter>("BumerangSpawnCharacter"),
          On<TintaklesSpawn>("TintaklesSpawn", "TintaklesSpawn"),
          One<Spawn_Boat_lodochnik>("Spawn_Boat_lodochnik"),
          One<SpawnBoatTraps>("SpawnBoatTraps"),
          EveryDuelAnnounced()};
}

// The start menu: connection and matchmaking, the stage with its carousel, the menu's own
// panels, the roster page and the room browser.
std::vector<Required> StartMenuScene() {
  // Each entry names its object, because general types like Button, Dropdown or Toggle say nothing
  // about which control is meant. Several entries may share one object: "RoomsCanvases" has to
  // carry three different components and "CurrentRoomMenu" two.
  return {On<TestConnect>("TestConnect", "Connection"),
          On<CreateRoomMenu>("CreateRoomMenu", "Connection"),
          On<ModesMenu>("ModesMenu", "Main Camera"),
          On<FirstMenu>("FirstMenu", "FirstMenu"),
          On<PokazInicializationScreept>("the run's advert object", "PokazInicializationScreept"),
          On<LoadingAnimation>("LoadingAnimation", "LoadPanel"),
          On<Canvas>("the mode list's world canvas", "ModesSelectionConvas"),
          On<Button>("the quick game card", "ButtonQuickGame"),
          On<Button>("the hub card", "ButtonHub"),
          On<Animator>("the first buy box's animator", "BuyBox1"),
          On<Button>("the menu's hub button", "MenuButtonHub"),
          On<Dropdown>("the frame-rate choice", "DropdownFps"),
          On<Dropdown>("the quality choice", "DropdownQuality"),
          On<Toggle>("the cookies switch", "ToggleCookies"),
          On<Toggle>("the analytics switch", "ToggleAnalytics"),
          On<InputField>("the first-run nickname", "InputNicknamePanel"),
          On<CurrentRoomCanvas>("CurrentRoomCanvas", "CurrentRoomCanvas"),
          On<PlayerListingsMenu>("PlayerListingsMenu", "CurrentRoomMenu"),
          On<LeaveRoomMenu>("LeaveRoomMenu", "CurrentRoomMenu"),
          On<Dropdown>("the host's mode list", "ModeList"),
          On<RoomsCanvases>("RoomsCanvases", "RoomsCanvases"),
          On<RoomListingsMenu>("RoomListingsMenu", "RoomsCanvases"),
          On<CreateJoinRoomCanvas>("CreateJoinRoomCanvas", "RoomsCanvases"),
          On<ScrollRect>("the room list's scroll view", "RoomList"),
          On<PushNotifications1>("PushNotifications1", "PushNotifications"),
          On<rate>("the rating prompt", "rate"),
          On<DownloadGame>("DownloadGame", "ButtonDownloadGame"),
          On<RivoRizarored>("RivoRizarored", "ButtonRivoRizarored")};
}

// Shared by scenes 15 and 16. Scene 14 asks only for MenuPerehods, so it does not use this list.
std::vector<Required> OlderMenuWithLoader() {
  return {On<MenuPerehods>("MenuPerehods", "MenuPerehods"),
          On<AnalyticsComponent>("AnalyticsComponent", "Loader"),
          On<ForLoadLevels>("ForLoadLevels", "Loader")};
}

struct SceneCase {
  // The number given to LoadScene and HasScene. The tests go by this value and not by the row's
  // position in the table.
  int index;
  // Compared with the loaded scene's own name. This is what tells scenes 11 and 12, or 15 and 16,
  // apart if their indices are swapped, since their requirement lists are identical.
  const char* name;
  std::vector<Required> required;
};

// Builds a new table on each call, so the two tests share no state. A row that extends a shared
// list does so in a lambda called on the spot, which lets the push_back calls sit inside the
// initializer.
std::vector<SceneCase> BuildListTable() {
  return {
      {0, "Start Menu", StartMenuScene()},
      {1,
       "FinalResults",
       {One<FinishMenu>("FinishMenu"), Some<ButtonExit1>("ButtonExit1"),
        One<DisconnectedPlayer1>("DisconnectedPlayer1")}},
      {2, "Duels", DuelsScene()},
      {3, "LevelFly",
       [] {
         std::vector<Required> r = LevelFrame();
         r.push_back(One<CreateWorld1>("CreateWorld1"));
         return r;
       }()},
      {4, "LevelTurn", LevelFrame()},  // its path and gates are plain scenery
      {5, "LevelJump",
       [] {
         std::vector<Required> r = LevelFrame();
         r.push_back(One<LvLJumpWorldCreate>("LvLJumpWorldCreate"));
         return r;
       }()},
      {6, "LevelGrab",
       [] {
         std::vector<Required> r = LevelFrame();
         r.push_back(One<LvLSpiderWorldCreate>("LvLSpiderWorldCreate"));
         // Checked by name as well as type: the loop component has to be on "LoopGate" itself, not
         // just somewhere in the scene.
         r.push_back(On<SpiderCourseLoop>("SpiderCourseLoop", "LoopGate"));
         return r;
       }()},
      {7, "LevelLeap",
       [] {
         std::vector<Required> r = LevelFrame();
         r.push_back(One<LvLReboundWorldCreate>("LvLReboundWorldCreate"));
         return r;
       }()},
      {8, "LevelRun",
       [] {
         std::vector<Required> r = LevelFrame();
         // The six obstacle types are checked with Some, so adding or removing single obstacles
         // leaves the test green as long as one of each type remains.
         r.push_back(Some<Molot_1>("Molot_1"));
         r.push_back(Some<spikes>("spikes"));
         r.push_back(Some<kamenuka_razlom>("kamenuka_razlom"));
         r.push_back(Some<plastina_verh_vniz1>("plastina_verh_vniz1"));
         r.push_back(Some<circularka2>("circularka2"));
         r.push_back(Some<PillarRotate>("PillarRotate"));
         return r;
       }()},
      {9, "LevelDash",
       [] {
         std::vector<Required> r = LevelFrame();
         // This entry limits the scene to one spawner and the next one says where it sits; only
         // together do they rule out a copy on another object.
         r.push_back(One<LvLIslandSpawnIslands>("LvLIslandSpawnIslands"));
         // On the spawner's object: the ring asks it for the character.
         r.push_back(On<LvLIslandSpawnIslands>("LvLIslandSpawnIslands", "SyncScreept1"));
         return r;
       }()},
      {10, "CourseRace",
       [] {
         std::vector<Required> r = CheckpointCourse();
         r.push_back(One<SpawnPersNaProhojdenie>("SpawnPersNaProhojdenie"));
         r.push_back(One<ButtonsFullClicker>("ButtonsFullClicker"));
         return r;
       }()},
      {11, "CourseParkour", WalkingCourse()},
      {12, "CourseTower", WalkingCourse()},
      {13,
       "SUPER Online",
       {One<LobbyManager5>("LobbyManager5"), One<InitializationObjects>("InitializationObjects"),
        One<SoundController2>("SoundController2"), One<ButtonsEmotionChose>("ButtonsEmotionChose"),
        On<PokazInicializationScreept>("the run's advert object", "PokazInicializationScreept"),
        On<AdvertScreen>("the advert's card", "PokazInicializationScreept"),
        RewardButton("ButtonAdsCoins", false),
        Some<ForAnimCharactersScreept>("ForAnimCharactersScreept"),
        On<CheckOpenChestIslands>("CheckOpenChestIslands", "MenuIslandWorld"),
        On<Animator>("the island chest's animator", "Chest777"),
        On<BonusChestOnetime>("BonusChestOnetime", "ChestOneTime"), On<Shop5>("Shop5", "Shop5"),
        On<SetItemInMenu>("the head item stand", "StandHeadItem"),
        On<SetItemInMenu>("the face item stand", "StandFaceItem"),
        On<SetItemInMenu>("the back item stand", "StandBackItem"),
        On<DailyBonus2>("DailyBonus2", "DailyBonus2"),
        On<DailyBonusScreept>("DailyBonusScreept", "DailyBonusScreept"),
        On<PushNotifications1>("PushNotifications1", "PushNotifications"),
        Some<CharacterFigure>("CharacterFigure")}},
      {14, "Menu 1", {On<MenuPerehods>("MenuPerehods", "MenuPerehods")}},
      {15, "Menu 2", OlderMenuWithLoader()},
      {16, "Menu3", OlderMenuWithLoader()},
      {17,
       "Lobby Test",
       {On<LobbyManager>("LobbyManager", "LobbyManager"),
        On<ConnectToServer>("ConnectToServer", "LobbyManager"),
        On<ForLoadLevels>("ForLoadLevels", "Loader")}},
      {18,
       "Network Test",
       {On<SingletonReferences>("SingletonReferences", "SingletonReferences"),
        On<NetworkTestRoom>("NetworkTestRoom", "NetworkTestRoom"),
        On<RandomCustomPropertyGenerator>("RandomCustomPropertyGenerator",
                                          "RandomCustomPropertyGenerator"),
        On<QuickInstantiate>("QuickInstantiate", "QuickCube"),
        On<InstantiateExample>("InstantiateExample", "ExampleQuad"),
        On<InstantiateExample>("InstantiateExample", "ExamplePers"),
        On<ForLoadLevels>("ForLoadLevels", "Loader")}},
      {19,
       "Menu Stage",
       {On<DistanceDisableInMenu>("DistanceDisableInMenu", "World"),
        On<GateInside_Menu>("the west gate", "GateWest"),
        On<GateInside_Menu>("the east gate", "GateEast"),
        On<CameraMenuController>("CameraMenuController", "CameraRig"),
        On<LobbyManager5>("LobbyManager5", "LobbyManager5"),
        On<MenuStageExit>("MenuStageExit", "Canvas")}},
  };
}

TEST(SceneContents, EverySceneOfTheBuildListHoldsTheComponentsItsGamePlacesInIt) {
  const std::vector<SceneCase> table = BuildListTable();
  for (const SceneCase& c : table) {
    // Adds the scene's name to any failure in this pass of the loop; the messages below do not
    // carry it themselves.
    SCOPED_TRACE(c.name);
    // A fresh app per scene: the run's advert object outlives a scene load and would be found
    // in every scene after the hub.
    App app(test::QuietApp("contents"));
    // Has to come before LoadScene, which finds a scene by the index registered here.
    RegisterGameScenes(app);
    // A failed load ends the whole test, later scenes included, because the checks below would
    // otherwise search an App without the wanted scene.
    ASSERT_TRUE(app.scenes().LoadScene(c.index));
    EXPECT_EQ(app.scenes().activeScene().name, c.name);
    // No frame is run after the load, so a component has to exist by the time LoadScene returns;
    // one spawned during play would be reported missing. EXPECT keeps going, so a single run lists
    // everything a scene lacks.
    for (const Required& r : c.required) EXPECT_TRUE(r.present(app)) << "missing: " << r.what;
  }
}

// Works in both directions: a registered scene without a row fails, and so does a row whose scene
// is not registered.
TEST(SceneContents, TheTableCoversEveryEntryOfTheBuildList) {
  const std::vector<SceneCase> table = BuildListTable();
  // One App is enough here because no scene is loaded, only asked for.
  App app(test::QuietApp("buildlist"));
  RegisterGameScenes(app);
  // A scene or row with an index above this goes unnoticed, so raise it if the list ever grows
  // that far.
  constexpr int kHighestIndexLookedAt = 99;
  for (int index = 0; index <= kHighestIndexLookedAt; ++index) {
    bool listed = false;
    // Ends up true if at least one row has the index; two rows with the same index are not
    // detected.
    for (const SceneCase& c : table) listed = listed || c.index == index;
    // The rows cover 0 to 19, so for index 20 listed stays false and HasScene(20) must be false
    // too.
    EXPECT_EQ(app.scenes().HasScene(index), listed) << "scene " << index;
  }
}

}  // namespace
}  // namespace romp::game
