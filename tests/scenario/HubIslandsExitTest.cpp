#include <gtest/gtest.h>

#include "HubWorld.h"
#include "game/core/InitializationObjects.h"
#include "game/hub/CheckOpenChestIslands.h"
#include "game/hub/SpawnLocalWalker.h"
#include "game/hub/TriggerControllerInPers.h"
#include "physics/BoxCollider.h"

namespace romp::test {
namespace {

game::TriggerControllerInPers* Triggers(game::ControllerPersFreeWalk* pers) {
  return pers ? pers->GetComponent<game::TriggerControllerInPers>() : nullptr;
}

Transform* CopyOf(App& app, App& owner);

// Walks the player's own character into the hub's island gate.
void EnterIslands(App& app) {
  GameObject* gate = app.scenes().Find("-4");
  ASSERT_NE(gate, nullptr);
  game::TriggerControllerInPers* triggers = Triggers(OwnCharacter(app));
  ASSERT_NE(triggers, nullptr);
  triggers->TriggerEnter1(*gate->GetComponent<BoxCollider>());
}

// The other player's character as this client shows it.
Transform* CopyOf(App& app, App& owner) {
  const uint32_t id = OwnCharacter(owner)->GetComponent<net::NetworkView>()->viewId();
  net::NetworkView* view = ScenarioWorld::Session(app).FindView(id);
  return view ? &view->transform() : nullptr;
}

game::InitializationObjects* Registry(App& app) {
  return app.scenes().FindObjectOfType<game::InitializationObjects>();
}

bool OnTheIslands(App& app) {
  const Vector3 landing = Registry(app)->menuPortalIsland0->transform().position();
  const Vector3 at = OwnCharacter(app)->transform().position();
  return Vector3::Distance(at, landing) < 3;
}

struct TwoOnTheIslands {
  ScenarioWorld world;
  App* first = nullptr;
  App* second = nullptr;

  TwoOnTheIslands() {
    first = &OpenHub(world, "first", [](App& a) { StoreNickname(a, "First"); });
    EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(*first); }, 5));
    second = &OpenHub(world, "second", [](App& a) { StoreNickname(a, "Second"); });
    EXPECT_TRUE(world.RunUntil([&] { return Characters(*second).size() == 2; }, 5));
    EXPECT_TRUE(world.RunUntil([&] { return Characters(*first).size() == 2; }, 5));
    // The first player's character made again (as after a game): on its own client it now comes
    // after the other player's copy among the scene's trigger components.
    ScenarioWorld::Session(*first).Destroy(&OwnCharacter(*first)->gameObject());
    game::SpawnLocalWalker(*first, game::kHubCharacterTemplate, {2, 4, 2}, "test")
        ->SetFallBack(game::LobbyManager5::kFallDeep, {2, 4, 2});
    EXPECT_TRUE(world.RunUntil([&] { return Characters(*second).size() == 2; }, 5));
    world.Seconds(1.5);
    EnterIslands(*first);
    world.Seconds(0.5);
    // The first stands right on the landing point when the second arrives.
    OwnCharacter(*first)->transform().SetPosition(
        Registry(*first)->menuPortalIsland0->transform().position());
    world.Seconds(1);
    EnterIslands(*second);
    const Vector3 gap =
        OwnCharacter(*second)->transform().position() - CopyOf(*second, *first)->position();
    arrival = Vector2{gap.x, gap.z}.Magnitude();
    world.Seconds(1.5);
  }
  float arrival = 0;  // how far from the first's copy the second landed, side by side
};

TEST(HubIslandsExit, ASecondPlayerLandsBesideTheFirstWithoutThrowingItOff) {
  TwoOnTheIslands hub;
  EXPECT_GE(hub.arrival, 1.0f) << "clear of the character standing on the landing";
  for (App* app : {hub.first, hub.second}) {
    SCOPED_TRACE(app->name());
    EXPECT_TRUE(OnTheIslands(*app));
    EXPECT_EQ(OwnCharacter(*app)->states, 1);
  }
}

// Each one's exit takes only its own character back to the square, never the copy of the
// other player's, which carries the same trigger component.
TEST(HubIslandsExit, TheExitPutsBackOnlyTheLocalPlayersOwnCharacter) {
  TwoOnTheIslands hub;
  for (App* app : {hub.first, hub.second}) {
    App& other = app == hub.first ? *hub.second : *hub.first;
    SCOPED_TRACE(app->name());
    ASSERT_TRUE(OnTheIslands(*app));
    game::ControllerPersFreeWalk* own = OwnCharacter(*app);
    Transform* copy = CopyOf(*app, other);
    ASSERT_NE(copy, nullptr);
    const Vector3 copyBefore = copy->position();
    game::InitializationObjects* registry = Registry(*app);
    registry->menuIslandWorld->GetComponent<game::CheckOpenChestIslands>()->CloseIslandsObj();
    EXPECT_EQ(own->transform().position(), Triggers(own)->startPos);
    EXPECT_EQ(copy->position(), copyBefore) << "the other player's copy stays where it is";
    EXPECT_FALSE(registry->menuIslandWorld->activeSelf());
    EXPECT_FALSE(registry->buttonIslandWorld->activeSelf());
  }
}

}  // namespace
}  // namespace romp::test
