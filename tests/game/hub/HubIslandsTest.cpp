/*
 * Checks the hub's island area and its one-time chests: the portal in, the ways out, the
 * trampolines, pits and flags, and that a chest pays once per profile. Most tests load the real
 * hub, add a character of their own and hand colliders straight to its trigger handler; two let
 * physics bring about the contact instead. Tests about lasting rewards open a second app on the
 * same profile directory to see what was really saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/BonusChestOnetime.h"
#include "game/hub/CheckOpenChestIslands.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/HubHeights.h"
#include "game/hub/ScenePieces.h"
#include "game/hub/TriggerControllerInPers.h"
#include "game/levels/courses/ParkourCourses.h"
#include "game/online/LobbyManager5.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/ui/Button.h"

namespace romp::game {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kIslandCoins = 777;

// Points the app at a real directory, so that a later app given the same one sees what this one
// stored.
AppConfig OnProfile(const std::filesystem::path& dir) {
  AppConfig c = test::QuietApp("hub islands");
  c.profileDirectory = dir;
  return c;
}

// Clears what an earlier run may have left; otherwise a chest would already count as opened and
// the test would fail on its second run.
std::filesystem::path FreshProfile(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("islands-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

// The hub from the build list with a walking character of our own standing on the plaza.
struct HubWalk {
  App app;
  InitializationObjects* registry = nullptr;
  ControllerPersFreeWalk* pers = nullptr;
  TriggerControllerInPers* triggers = nullptr;

  // Spawns its own character instead of waiting for the lobby's, so it must also set the fall
  // limit and the return position itself. The last wait lets the character settle on the plaza.
  explicit HubWalk(AppConfig config = test::QuietApp("hub islands")) : app(std::move(config)) {
    RegisterGameScenes(app);
    EXPECT_TRUE(app.scenes().LoadScene(kHubSceneName));
    app.Frame(kStep);
    registry = app.scenes().FindObjectOfType<InitializationObjects>();
    GameObject* o = app.Instantiate(kHubCharacterTemplate, {0, 0.1f, 0});
    pers = o->GetComponent<ControllerPersFreeWalk>();
    triggers = o->GetComponent<TriggerControllerInPers>();
    pers->SetFallBack(LobbyManager5::kFallDeep, o->transform().position());  // as the lobby does
    Seconds(0.3);
  }
  // Rounds up to whole frames: 0.31 s runs 19 of them.
  void Seconds(double s) {
    for (double t = 0; t < s; t += kStep) app.Frame(kStep);
  }
  // Any object of the scene by name, hidden ones too (the island area starts hidden).
  GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    app.scenes().VisitObjects([&](GameObject& o) {
      // Returning false moves the visit on and true ends it, so the first object with the name is
      // taken.
      if (o.name() != name) return false;
      found = &o;
      return true;
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Calls the handler directly, with no physics in between, so the effect is there before the next
  // frame. It also works on a disabled collider, which lets the tests touch an opened chest again.
  // The ASSERTs leave only this helper, not the test that called it.
  void Enter(GameObject* other) {
    ASSERT_NE(other, nullptr);
    auto* box = other->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << other->name();
    triggers->TriggerEnter1(*box);
  }
  void GoToIslands() { Enter(Named("-4")); }
  GameObject* Area() { return registry->menuIslandWorld.Get(); }
  GameObject* IslandChest() { return Named("Chest777"); }
  int Coins() { return app.store().GetInt(ProfileKeys::kCoin, 0); }
  int Plays(const std::string& clip) { return app.Get<AudioService>().PlayCount(clip); }
  Vector3 At() { return pers->transform().position(); }
};

// Open means both that the animator has its flag set and that the collider is off; either one
// alone is not enough.
bool ShowsOpen(GameObject& chest) {
  auto* animator = chest.GetComponent<Animator>();
  auto* box = chest.GetComponent<BoxCollider>();
  return animator && animator->GetBool("open") && box && !box->enabled();
}

TEST(HubIslands, WhatTheCharacterTouchesInTheHubAndOnTheIslands) {
  // The check runs straight after the touch, with no frame between. That is why the speed off the
  // trampoline and the heights after a move can be compared almost exactly, before gravity acts.
  struct Case {
    const char* what;
    const char* touched;
    bool onIslands;  // the island area is opened first
    std::function<void(HubWalk&, GameObject&)> check;
  };
  const Case cases[] = {
      {"the island portal", "-4", false,
       [](HubWalk& h, GameObject&) {
         ASSERT_TRUE(h.Area()->activeSelf());
         const Vector3 landing = h.registry->menuPortalIsland0->transform().position();
         EXPECT_NEAR(h.At().x, landing.x, 0.5f);
         EXPECT_NEAR(h.At().y, landing.y, 1e-3f);
         EXPECT_NEAR(h.At().z, landing.z, 0.5f);
         EXPECT_TRUE(h.registry->buttonIslandWorld->activeSelf()) << "the way back shows";
         EXPECT_TRUE(h.triggers->enabled()) << "no trip: the character stays in the hub";
       }},
      {"a trampoline on the square", "Bounce", false,
       [](HubWalk& h, GameObject& pad) {
         EXPECT_TRUE(pad.CompareTag("b5"));
         EXPECT_FLOAT_EQ(h.pers->rigidbody1->velocity().y, ControllerPersFreeWalk::kBatutSpeed);
       }},
      {"a pit under an island", "Trig Fall Islands", true,
       [](HubWalk& h, GameObject& pit) {
         const Vector3 island = pit.parent()->transform().position();
         EXPECT_NEAR(h.At().x, island.x, 0.5f);
         EXPECT_NEAR(h.At().y, island.y + 2, 1e-3f);
         EXPECT_NEAR(h.At().z, island.z, 0.5f);
         EXPECT_EQ(h.pers->rigidbody1->velocity(), Vector3::Zero());
         EXPECT_EQ(h.Plays("fall"), 1);
       }},
      {"a flag on an island", "Trig Prapor Islands", true,
       [](HubWalk& h, GameObject& trigger) {
         auto* flag = trigger.parent()->GetComponent<Animator>();
         ASSERT_NE(flag, nullptr);
         h.Seconds(0.05);
         EXPECT_TRUE(flag->GetCurrentAnimatorStateInfo().IsName("Wave"));
         h.Seconds(4);
         EXPECT_TRUE(flag->GetCurrentAnimatorStateInfo().IsName("Idle")) << "waves, then sways";
       }},
      {"the island chest", "Chest777", true,
       [](HubWalk& h, GameObject& chest) {
         EXPECT_EQ(h.Coins(), 10 + kIslandCoins);
         EXPECT_EQ(h.app.store().GetInt(ProfileKeys::kIslandChest), 1);
         EXPECT_EQ(h.app.store().PendingChanges(), 0u) << "on disk at once";
         EXPECT_TRUE(ShowsOpen(chest));
         EXPECT_EQ(h.Plays("bonus"), 1);
       }},
      {"the tower's one-time chest", "ChestOneTime", false,
       [](HubWalk& h, GameObject& chest) {
         EXPECT_EQ(h.Coins(), 10 + kTowerChestReward);
         EXPECT_TRUE(h.app.store().HasKey(BonusChestOnetime::StoredKey(kTowerChestName)));
         EXPECT_EQ(h.app.store().PendingChanges(), 0u);
         EXPECT_TRUE(ShowsOpen(chest));
         EXPECT_EQ(h.Plays("bonus"), 1);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new hub for each row, since a chest pays only once and the coin totals assume a start from
    // 10.
    HubWalk hub;
    hub.app.store().SetInt(ProfileKeys::kCoin, 10);
    if (k.onIslands) hub.GoToIslands();
    GameObject* touched = hub.Named(k.touched);
    ASSERT_NE(touched, nullptr);
    hub.Enter(touched);
    k.check(hub, *touched);
  }
}

// Here gravity does the work: the character drops into a pit trigger, is set above an island and
// lands on it. Both islands are accepted, because the start is midway between them.
TEST(HubIslands, AFallBetweenTwoIslandsLandsTheCharacterBackOnAnIsland) {
  HubWalk hub;
  hub.GoToIslands();
  GameObject* first = hub.Named("Island0");
  GameObject* second = hub.Named("Island1");
  const Vector3 a = first->transform().position(), b = second->transform().position();
  // Over the gap between the two, a little above their tops: nothing below but the pits.
  hub.pers->transform().SetPosition({(a.x + b.x) / 2, a.y + 0.5f, (a.z + b.z) / 2});
  hub.Seconds(3);
  const Vector3 at = hub.At();
  const bool onFirst = std::abs(at.x - a.x) < 1 && std::abs(at.z - a.z) < 1;
  const bool onSecond = std::abs(at.x - b.x) < 1 && std::abs(at.z - b.z) < 1;
  EXPECT_TRUE(onFirst || onSecond) << at.x << " " << at.z;
  EXPECT_NEAR(at.y, onFirst ? a.y : b.y, 0.2f) << "standing on its top";
  EXPECT_EQ(hub.pers->states, 1);
  EXPECT_TRUE(hub.Area()->activeSelf());
}

// Plays the whole route with real input and physics, so it fails if the trampoline's speed, the
// tower's height or the chest's place stop fitting together.
TEST(HubIslands, ABounceFromTheTowersTrampolineCarriesTheCharacterUpToItsChest) {
  HubWalk hub;
  hub.app.store().SetInt(ProfileKeys::kCoin, 0);
  GameObject* pad = hub.Named("TrampolineTower");
  GameObject* tower = hub.Named("ChestTower");
  hub.pers->transform().SetPosition(pad->transform().position() + Vector3{0, 0.1f, 0});
  hub.pers->PC = true;
  // Towards the tower (the camera looks along +z), letting go over its top, as a player would.
  hub.app.input().FeedKey(KeyCode::S, true);
  hub.Seconds(1.3);
  hub.app.input().FeedKey(KeyCode::S, false);
  hub.Seconds(3);
  EXPECT_EQ(hub.Coins(), kTowerChestReward);
  EXPECT_GT(hub.At().y, tower->transform().position().y + 7.5f) << "standing on top";
  EXPECT_TRUE(ShowsOpen(*hub.Named("ChestOneTime")));
}

TEST(HubIslands, TheIslandChestPaysOncePerDeviceAndShowsOpenInEveryLaterVisit) {
  const std::filesystem::path dir = FreshProfile("chest777");
  {
    HubWalk hub(OnProfile(dir));
    hub.app.store().SetInt(ProfileKeys::kCoin, 3);
    hub.GoToIslands();
    GameObject* chest = hub.IslandChest();
    EXPECT_FALSE(ShowsOpen(*chest)) << "a new device finds it shut";
    hub.Enter(chest);
    // The chest's collider is already off by now, but this call goes around it, so the chest
    // itself has to refuse the second payment.
    hub.Enter(chest);  // a second contact in the same step
    EXPECT_EQ(hub.Coins(), 3 + kIslandCoins);
    hub.registry->menuIslandWorld->GetComponent<CheckOpenChestIslands>()->CloseIslandsObj();
    EXPECT_FALSE(hub.Area()->activeSelf());
    hub.GoToIslands();
    EXPECT_TRUE(ShowsOpen(*chest));
    hub.Enter(chest);
    EXPECT_EQ(hub.Coins(), 3 + kIslandCoins) << "paid once";
  }
  // The app again on the same profile.
  HubWalk again(OnProfile(dir));
  EXPECT_EQ(again.Coins(), 3 + kIslandCoins);
  GameObject* chest = again.IslandChest();
  again.GoToIslands();
  // Gives the animator time to reach its open state, which is checked by name below.
  again.Seconds(1);
  EXPECT_TRUE(ShowsOpen(*chest));
  EXPECT_TRUE(chest->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Open"));
  again.Enter(chest);
  EXPECT_EQ(again.Coins(), 3 + kIslandCoins);
  // The sound count belongs to the new app, so zero means that neither showing the chest open nor
  // touching it again played the reward.
  EXPECT_EQ(again.Plays("bonus"), 0);
}

TEST(HubIslands, TheExitClosesTheAreaHidesItsButtonAndPutsTheCharacterBack) {
  HubWalk hub;
  // The position the character keeps as its start; both exits must bring it back there.
  const Vector3 start = hub.triggers->startPos;
  hub.GoToIslands();
  GameObject* button = hub.registry->buttonIslandWorld.Get();
  ASSERT_TRUE(button->activeSelf());
  struct Way {
    const char* what;
    std::function<void(HubWalk&)> leave;
  };
  const Way ways[] = {
      {"the button",
       [](HubWalk& h) { h.registry->buttonIslandWorld->GetComponent<Button>()->onClick.Invoke(); }},
      {"Escape on a desktop",
       [](HubWalk& h) {
         // Press and release each get a frame, so the key is seen going down and is not left held.
         h.app.input().FeedKey(KeyCode::Escape, true);
         h.app.Frame(kStep);
         h.app.input().FeedKey(KeyCode::Escape, false);
         h.app.Frame(kStep);
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    hub.GoToIslands();
    hub.Seconds(0.2);
    w.leave(hub);
    EXPECT_FALSE(hub.Area()->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_NEAR(Vector3::Distance(hub.At(), start), 0, 0.2f);
  }
}

TEST(BonusChestOnetime, AChestWhoseKeyIsStoredShowsOpenAndPaysNothing) {
  const std::filesystem::path dir = FreshProfile("tower");
  {
    App app(OnProfile(dir));
    app.store().SetInt(BonusChestOnetime::StoredKey(kTowerChestName), 1);
    app.store().SetInt(ProfileKeys::kCoin, 40);
    app.store().Flush();
  }
  HubWalk hub(OnProfile(dir));
  GameObject* chest = hub.Named("ChestOneTime");
  EXPECT_TRUE(ShowsOpen(*chest)) << "shown open as the hub opens";
  // Tries both ways in, the direct call and the touch; the 40 coins must survive them.
  chest->GetComponent<BonusChestOnetime>()->OpenChest();
  hub.Enter(chest);
  EXPECT_EQ(hub.Coins(), 40);
  EXPECT_EQ(hub.Plays("bonus"), 0);
}

// The chest's mark is stored under a prefix, here "chest.Coin", so a chest sharing its name with
// the wallet's key leaves the wallet alone: 500 plus 5 gives 505.
TEST(BonusChestOnetime, AChestNamedLikeAProfileKeyKeepsItsMarkApart) {
  HubWalk hub;
  hub.app.store().SetInt(ProfileKeys::kCoin, 500);
  // A scene may name its chest anything, "Coin" included: the wallet must not become 1.
  BonusChestOnetime* chest =
      ScenePieces::PlaceOneTimeChest(hub.app, nullptr, ProfileKeys::kCoin, 5, {4, 0, 4}, 0);
  hub.app.Frame(kStep);
  chest->OpenChest();
  EXPECT_EQ(hub.Coins(), 505);
  EXPECT_TRUE(hub.app.store().HasKey("chest.Coin"));
  chest->OpenChest();
  EXPECT_EQ(hub.Coins(), 505);
}

// The portal relies on an island area that only the hub provides. Elsewhere the touch must leave
// the character where it is and still enabled, with a line in the log.
TEST(TriggerControllerInPersIslands, TheIslandPortalOutsideTheHubDoesNothingAndWarns) {
  App app(test::QuietApp("islands elsewhere"));
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(kParkourCourseSceneIndex));
  app.Frame(kStep);
  GameObject* o = app.Instantiate(kHubCharacterTemplate, {0, 50, 0});
  auto* triggers = o->GetComponent<TriggerControllerInPers>();
  auto* body = o->GetComponent<Rigidbody>();
  // Keeps gravity from moving the character, so its position can be compared for equality.
  body->SetIsKinematic(true);
  const Vector3 before = o->transform().position();
  GameObject* gate = app.CreateObject("-4");
  gate->SetTag("Portal");
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  triggers->TriggerEnter1(*box);
  EXPECT_EQ(o->transform().position(), before);
  EXPECT_TRUE(triggers->enabled());
  EXPECT_TRUE(app.log().Contains("portal -4 touched with no island area"));
}

}  // namespace
}  // namespace romp::game
