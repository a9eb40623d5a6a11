/*
 * Runs two apps in one scenario world and checks that an object created from a template in one of
 * them appears in the other, and which parts of its state follow it there. The TwoPlayers fixture
 * puts both apps in one room before its tests start; Make creates objects through MasterManager,
 * and Copies sorts the resulting views by path and ownership. Effects on the other app are awaited
 * with RunUntil rather than checked straight after the call. The last test does without the
 * fixture and loads the game's own network test scene, whose spawners create the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/frontend/TestScenes.h"
#include "game/frontend/testing/NetworkTestTemplates.h"
#include "game/frontend/testing/SingleObjectMoover.h"
#include "game/frontend/testing/SobytieExample.h"
#include "game/online/MasterManager.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "scenario/ScenarioWorld.h"

namespace romp::game {
namespace {

using test::ScenarioWorld;

// Paths as the views report them through templateName(). Make takes a template name and Copies
// compares with one of these, so the two kinds of string must not be swapped.
constexpr const char* kCubePath = "Testing/NetworkCube";
constexpr const char* kQuadPath = "Testing/NetworkQuad";
constexpr const char* kPersPath = "Testing/NetworkPers";

// The networked objects of one template in an app: own copies or the other player's.
std::vector<GameObject*> Copies(App& app, const std::string& path, bool mine) {
  std::vector<GameObject*> out;
  // The scene is searched anew on each call, so the function can be polled inside a RunUntil
  // condition.
  for (net::NetworkView* view : app.scenes().FindObjectsOfType<net::NetworkView>())
    if (view->templateName() == path && view->isMine() == mine) out.push_back(&view->gameObject());
  return out;
}

// Two players in one room of a plain scene, with the game's templates and registry.
struct TwoPlayers : ::testing::Test {
  ScenarioWorld world;
  // Both stay null until SetUp fills them: the first loop pass finds a null and sets it, the
  // second finds it set and sets b.
  App* a = nullptr;
  App* b = nullptr;

  void SetUp() override {
    for (const char* name : {"A", "B"}) {
      App& app = world.AddApp(name, [](App& x) {
        RegisterGameTemplates(x);
        // The scene's builder adds nothing, so the views the tests count come from their own Make
        // calls.
        x.scenes().AddScene(0, "Room", [](App&) {});
      });
      app.scenes().LoadScene(0);
      net::Client& c = ScenarioWorld::ClientOf(app);
      // Connecting and joining finish some time after the call, so each is awaited before the next
      // step. A failed assertion leaves SetUp, and GoogleTest then skips the test body.
      ASSERT_TRUE(c.Connect());
      ASSERT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
      c.JoinOrCreateRoom("templates", {});
      ASSERT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
      (a ? b : a) = &app;
    }
    // B being in the room does not mean that A has heard of it, so A's own player list is awaited
    // as well.
    ASSERT_TRUE(
        world.RunUntil([&] { return ScenarioWorld::ClientOf(*a).Room()->players.size() == 2; }));
  }
  // The app passed in becomes the owner of the object. The result is null when the template has no
  // creation path or no registry entry.
  GameObject* Make(App& app, const char* shablon, Vector3 at = {}) {
    return MasterManager::NetworkInstantiate(app, shablon, at, Quaternion{});
  }
  // Both players made one of the template and each sees the other's.
  void BothMake(const char* shablon, const char* path) {
    ASSERT_NE(Make(*a, shablon, {-1, 0, 0}), nullptr);
    ASSERT_NE(Make(*b, shablon, {1, 0, 0}), nullptr);
    // One foreign copy on each side, besides the owned one just made, is what lets the tests call
    // front() on any of the four lists.
    ASSERT_TRUE(world.RunUntil([&] {
      return Copies(*a, path, false).size() == 1 && Copies(*b, path, false).size() == 1;
    }));
  }
};

TEST_F(TwoPlayers, NetworkInstantiateCreatesARegisteredTemplateByItsPathOnEveryClient) {
  GameObject* made = Make(*a, kNetworkCubeTemplate, {2, 3, 4});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<net::NetworkView>()->templateName(), kCubePath);
  ASSERT_TRUE(world.RunUntil([&] { return Copies(*b, kCubePath, false).size() == 1; }));
  GameObject* copy = Copies(*b, kCubePath, false).front();
  // The position has to come with the creation itself, because the cube streams nothing
  // afterwards.
  EXPECT_EQ(copy->transform().position(), (Vector3{2, 3, 4}));
  EXPECT_NE(copy->GetComponent<SingleObjectMoover>(), nullptr) << "built by the cube's builder";
}

TEST_F(TwoPlayers, NetworkInstantiateRefusesAnEntryWithoutPathAndIgnoresAnUnknownTemplate) {
  a->templates().Register("Pathless",
                          [](GameObject& root) { root.AddComponent<net::NetworkView>(); });
  MasterManager* master = MasterManager::Instance(*a);
  // Reading returns 1 for this entry although its path yields no creation path; the refusal comes
  // later, when something is created from it.
  ASSERT_EQ(master->ReadRegistry(*a, R"({"templates": [
      {"template": "Pathless", "path": "Assets/Art/Pathless.prefab"}]})",
                                 "extra.json"),
            1);
  // Taken after the registry is read, so the one extra error belongs to the first Make, and the
  // unchanged total after the second shows that it logs nothing.
  const size_t errorsBefore = a->log().ErrorCount();
  EXPECT_EQ(Make(*a, "Pathless"), nullptr);
  EXPECT_TRUE(a->log().ContainsError("'Pathless' has no creation path"));
  EXPECT_EQ(a->log().ErrorCount(), errorsBefore + 1);
  EXPECT_EQ(Make(*a, "NoSuchTemplate"), nullptr);
  EXPECT_EQ(a->log().ErrorCount(), errorsBefore + 1) << "no entry: nothing to report";
  // Half a second gives a creation sent by mistake time to reach B before its scene is checked for
  // views.
  world.Seconds(0.5);
  EXPECT_TRUE(b->scenes().FindObjectsOfType<net::NetworkView>().empty());
}

TEST_F(TwoPlayers, AColourPickedByTheOwnerReachesEveryCopyOnTheOtherClient) {
  BothMake(kNetworkQuadTemplate, kQuadPath);
  MeshRenderer* own = Copies(*a, kQuadPath, true).front()->GetComponent<MeshRenderer>();
  const Color before = own->color();
  // The button stays down while frames run, so that the press is seen before the release.
  a->input().FeedMouseButton(0, true);
  world.Seconds(0.05);
  a->input().FeedMouseButton(0, false);
  const Color picked = own->color();
  ASSERT_NE(picked, before);
  EXPECT_EQ(picked.a, 1);
  // On B both quads must take the colour, its own as well as its copy of A's: the event carries a
  // colour and does not single out one object.
  for (bool mine : {true, false}) {
    MeshRenderer* there = Copies(*b, kQuadPath, mine).front()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(world.RunUntil([&] { return there->color() == picked; })) << mine;
  }
  // Only the owner picks: B's copy of A's quad did not answer the press on A with a colour of
  // its own, and A's copy of B's quad is as it was made.
  EXPECT_EQ(Copies(*a, kQuadPath, false).front()->GetComponent<MeshRenderer>()->color(), before);
}

TEST_F(TwoPlayers, AMalformedColourEventIsDroppedAndCounted) {
  BothMake(kNetworkQuadTemplate, kQuadPath);
  auto* listener = Copies(*b, kQuadPath, true).front()->GetComponent<SobytieExample>();
  MeshRenderer* sprite = listener->_spriteRenderer.Get();
  const Color before = sprite->color();
  const std::vector<net::Value> payloads{
      net::ValueArray{2.0f, 0.0f, 0.0f},  // out of range
      net::ValueArray{-0.5f, 0.0f, 0.0f},
      net::ValueArray{0.5f, 0.5f},              // two channels
      net::ValueArray{0.5f, "x", 0.5f},         // not a number
      net::Value("red"),                        // no list at all
      net::ValueArray{0.1f, 0.2f, 0.3f, 0.4f},  // four
  };
  for (const net::Value& p : payloads)
    ScenarioWorld::ClientOf(*a).RaiseEvent(SobytieExample::COLOR_CHANGE_EVENT, p, true);
  // Waiting for the count proves that the six payloads arrived and were refused. Without it the
  // unchanged colour below could simply mean that nothing had been delivered yet.
  ASSERT_TRUE(world.RunUntil([&] { return listener->droppedEvents == 6; }));
  EXPECT_EQ(sprite->color(), before);
  EXPECT_TRUE(b->log().Contains("is not three numbers in [0, 1]; dropped"));
  // A good one after them still lands.
  ScenarioWorld::ClientOf(*a).RaiseEvent(SobytieExample::COLOR_CHANGE_EVENT,
                                         net::ValueArray{0.25f, 0.5f, 1}, true);
  // The event carries three channels and the alpha is filled in as 1, so {0.25, 0.5, 1} becomes
  // {0.25, 0.5, 1, 1}.
  ASSERT_TRUE(world.RunUntil([&] { return sprite->color() == Color{0.25f, 0.5f, 1, 1}; }));
}

TEST_F(TwoPlayers, TheKeysMoveOnlyTheOwnersCubeOnTheOwnersClient) {
  BothMake(kNetworkCubeTemplate, kCubePath);
  GameObject* ownA = Copies(*a, kCubePath, true).front();
  GameObject* copyOfBOnA = Copies(*a, kCubePath, false).front();
  GameObject* ownB = Copies(*b, kCubePath, true).front();
  GameObject* copyOfAOnB = Copies(*b, kCubePath, false).front();
  // Two cubes, each present in both apps, give four positions; only ownA may leave its start.
  const Vector3 startA = ownA->transform().position();
  const Vector3 startBOnA = copyOfBOnA->transform().position();
  const Vector3 startB = ownB->transform().position();
  const Vector3 startAOnB = copyOfAOnB->transform().position();
  a->input().FeedKey(KeyCode::RightArrow, true);
  a->input().FeedKey(KeyCode::UpArrow, true);
  world.Seconds(0.2);
  // More than one unit in 0.2 seconds means an average speed above 5 units per second on each
  // axis.
  EXPECT_GT(ownA->transform().position().x, startA.x + 1);
  EXPECT_GT(ownA->transform().position().y, startA.y + 1);
  EXPECT_TRUE(ownA->GetComponent<Animator>()->GetBool(SingleObjectMoover::kMoovingParameter));
  EXPECT_EQ(copyOfBOnA->transform().position(), startBOnA);
  EXPECT_EQ(copyOfAOnB->transform().position(), startAOnB) << "the cube streams nothing";
  EXPECT_EQ(ownB->transform().position(), startB);
  a->input().FeedKey(KeyCode::RightArrow, false);
  a->input().FeedKey(KeyCode::UpArrow, false);
  // A few frames must run after the release before the animator's flag can drop.
  world.Seconds(0.05);
  EXPECT_FALSE(ownA->GetComponent<Animator>()->GetBool(SingleObjectMoover::kMoovingParameter));
}

// The test scene itself, as the game builds it: each player's spawners wait for the room and
// then create the cube, the quad and the figure, which the other player sees too.
TEST(NetworkTestScene, EachPlayersSpawnersCreateTheirTemplatesOnceInTheRoom) {
  ScenarioWorld world;
  std::vector<App*> apps;
  for (const char* name : {"A", "B"}) {
    App& app = world.AddApp(name, RegisterGameScenes);
    // Loading the scene is all the test does; there is no Connect or JoinOrCreateRoom call here,
    // so reaching the room is left to the scene.
    app.scenes().LoadScene(kNetworkTestSceneIndex);
    apps.push_back(&app);
  }
  for (App* app : apps) {
    for (const char* path : {kCubePath, kQuadPath, kPersPath}) {
      SCOPED_TRACE(app->name() + " " + path);
      // Each app must show one own and one foreign object for each of the three paths, six in all.
      ASSERT_TRUE(world.RunUntil([&] {
        return Copies(*app, path, true).size() == 1 && Copies(*app, path, false).size() == 1;
      }));
    }
    EXPECT_EQ(app->scenes().activeScene().name, kNetworkTestSceneName);
  }
}

}  // namespace
}  // namespace romp::game
