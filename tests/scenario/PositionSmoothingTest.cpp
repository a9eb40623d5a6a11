/*
 * Checks how a viewer's copy of a networked character follows its owner. Two simulated apps join
 * one room, the owner spawns the character, and the viewer finds its copy by the shared view id.
 * The test then moves only the owner's object and reads the copy, first over a slow walk, then
 * over a long jump.
 */
#include <gtest/gtest.h>

#include "ScenarioWorld.h"
#include "game/match/PlayerSynchronizationPosition.h"

namespace romp::test {
namespace {

void SetUpCharacter(App& app) {
  app.scenes().AddScene(0, "Hub", [](App&) {});
  app.templates().Register("Character", [](GameObject& root) {
    root.AddComponent<net::NetworkView>();
    root.AddComponent<game::PlayerSynchronizationPosition>();
  });
}

TEST(PositionSmoothing, ACopyGlidesToTheStreamedPositionAndSnapsWhenFarBehind) {
  ScenarioWorld world;
  std::vector<App*> apps;
  for (const char* name : {"owner", "viewer"}) {
    App& app = world.AddApp(name, SetUpCharacter);
    app.scenes().LoadScene(0);
    auto& c = ScenarioWorld::ClientOf(app);
    c.Connect();
    ASSERT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
    c.JoinOrCreateRoom("hub", net::RoomOptions{});
    ASSERT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
    apps.push_back(&app);
  }
  App& owner = *apps[0];
  App& viewer = *apps[1];
  GameObject* own = ScenarioWorld::Session(owner).Instantiate("Character", {0, 0, 0}, {});
  uint32_t id = own->GetComponent<net::NetworkView>()->viewId();
  // The reference below dereferences FindView(id), so the copy has to exist on the viewer first.
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::Session(viewer).FindView(id); }));
  Transform& copy = ScenarioWorld::Session(viewer).FindView(id)->transform();
  world.Seconds(0.5);

  // Walk 2 units at 4 units per second: the copy follows without jumping.
  float maxStep = 0;
  Vector3 last = copy.position();
  // 30 steps of 4/60 end at z = 2. maxStep keeps the copy's longest move in one step; one jump
  // over the whole way would be 2, far above the limit of 0.5.
  for (int i = 0; i < 30; ++i) {
    own->transform().Translate({0, 0, 4.0f / 60.0f}, Space::World);
    world.sim().Step();
    maxStep = std::max(maxStep, Vector3::Distance(last, copy.position()));
    last = copy.position();
  }
  world.Seconds(0.5);
  EXPECT_NEAR(copy.position().z, 2.0f, 0.05f);
  EXPECT_LT(maxStep, 0.5f) << "smooth, no snap";
  // Must hold here, or the same word in the log after the jump would prove nothing.
  EXPECT_FALSE(viewer.log().Contains("teleport"));

  // A jump of 10 units is more than the teleport distance: the copy snaps.
  own->transform().SetPosition({10, 0, 2});
  world.Seconds(0.3);
  EXPECT_TRUE(ApproxEqual(copy.position(), Vector3{10, 0, 2}, 1e-3f));
  EXPECT_TRUE(viewer.log().Contains("teleport"));
  EXPECT_TRUE(ApproxEqual(own->transform().position(), Vector3{10, 0, 2}))
      << "the owner is never moved by the smoothing";
}

}  // namespace
}  // namespace romp::test
