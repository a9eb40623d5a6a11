/*
 * Tests networked objects between up to three simulated clients: creation, destruction, ownership,
 * streams, events and scene changes. Each test joins its apps to one room through the fixture,
 * acts on one client and polls the others until the effect arrives. Objects are matched across
 * clients by view number, Ball records what its copy went through, and SceneListener writes
 * received events into a journal per app that outlives the scenes.
 */
#include <gtest/gtest.h>

#include "ScenarioWorld.h"
#include "net/sync/NetworkTransformView.h"

namespace romp::test {
namespace {

using net::ClientListener;
using net::NetworkSession;
using net::NetworkView;
using net::Value;

constexpr int kHubScene = 0;
constexpr int kLevelScene = 3;

// A networked ball whose owner streams a counter; copies record what they read.
class Ball : public Component, public net::NetworkObserved {
 public:
  int32_t counter = 0;
  int readsSeen = 0;
  bool destroyHookRan = false;
  bool mineAtAwake = false;
  // Registers for streaming and notes the ownership at once, which shows that the view already
  // knows its owner when Awake runs.
  void Awake() override {
    auto* view = GetComponent<NetworkView>();
    view->Observe(this);
    mineAtAwake = view->isMine();
  }
  // The same call writes the counter on the owner and reads it on a copy; only reads are counted,
  // so the owner's count stays at zero.
  void OnSerializeView(net::NetworkStream& s) override {
    s.Serialize(counter);
    if (s.IsReading()) ++readsSeen;
  }
  void OnDestroy() override { *destroyedCount += 1; }
  // A test can point this at its own variable to read the count after the component is gone; by
  // default it points inside the object, so the hook has somewhere to write.
  int* destroyedCount = &ownDestroyed;

 private:
  int ownDestroyed = 0;
};

// Sits in each scene and writes down the events it receives, with the scene it lives in.
class SceneListener : public Component, public ClientListener {
 public:
  // Set only after the component has been added, so events are skipped while it is still null.
  std::vector<std::string>* journal = nullptr;
  void OnEnable() override { NetworkSession::Of(app())->AddCallbackTarget(*this, *this); }
  void OnDisable() override { NetworkSession::Of(app())->RemoveCallbackTarget(*this); }
  void OnEvent(uint8_t code, const Value& payload, uint32_t sender) override {
    if (journal)
      journal->push_back(app().scenes().activeScene().name + ":event" + std::to_string(code) + ":" +
                         payload.ToString() + ":from" + std::to_string(sender));
  }
};

// A std::map keeps its values in place when others are added, so the listeners can hold plain
// pointers to their lists.
struct Journals {
  std::map<std::string, std::vector<std::string>> byApp;
};

// Every scene load creates a fresh listener, but all listeners of one app write to the same list,
// so the journal continues across a scene change.
void SetUpGame(App& app, Journals& journals) {
  auto* journal = &journals.byApp[app.name()];
  auto addListener = [journal](App& a) {
    a.CreateObject("Listener")->AddComponent<SceneListener>()->journal = journal;
  };
  app.scenes().AddScene(kHubScene, "Hub", [=](App& a) { addListener(a); });
  app.scenes().AddScene(kLevelScene, "Level", [=](App& a) { addListener(a); });
  // The view is added before the Ball, whose Awake looks it up and uses it without a null check.
  app.templates().Register("Ball", [](GameObject& root) {
    root.AddComponent<NetworkView>();
    root.AddComponent<Ball>();
  });
  app.templates().Register("Mover", [](GameObject& root) {
    root.AddComponent<NetworkView>();
    root.AddComponent<net::NetworkTransformView>();
  });
}

struct Fixture : ::testing::Test {
  // Declared before the world so that it is destroyed after the apps whose listeners write into
  // it.
  Journals journals;
  ScenarioWorld world;

  // Loads the hub scene before connecting, so every app starts there and any later scene comes
  // from the network. The first app to join a room creates it and becomes its host.
  App& Join(const std::string& name, const std::string& room = "R") {
    App& app = world.AddApp(name, [this](App& a) { SetUpGame(a, journals); });
    app.scenes().LoadScene(kHubScene);
    auto& c = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(c.Connect());
    EXPECT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
    net::RoomOptions options;
    options.maxPlayers = 4;
    options.playerTtlMs = 0;
    EXPECT_TRUE(c.JoinOrCreateRoom(room, options));
    EXPECT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
    world.Seconds(0.1);
    return app;
  }
  // Objects already marked for destruction are not counted, though the session may still list
  // them.
  static size_t CountViews(App& app, const std::string& templateName) {
    size_t n = 0;
    for (NetworkView* v : ScenarioWorld::Session(app).Views())
      if (v->templateName() == templateName && !v->gameObject().IsDestroying()) ++n;
    return n;
  }
  // Null when the view is unknown to this app, which lets tests poll both for an object's arrival
  // and for its removal.
  static Ball* BallOf(App& app, uint32_t viewId) {
    NetworkView* v = ScenarioWorld::Session(app).FindView(viewId);
    return v ? v->GetComponent<Ball>() : nullptr;
  }
};

TEST_F(Fixture, CreationAndDestructionAreSeenEverywhereAndLateJoinersGetLivingObjects) {
  App& a = Join("a");
  App& b = Join("b");
  auto& sa = ScenarioWorld::Session(a);
  GameObject* ball = sa.Instantiate("Ball", {1, 2, 3}, romp::Quaternion::Identity());
  ASSERT_NE(ball, nullptr) << "exists at once on the creator";
  uint32_t id = ball->GetComponent<NetworkView>()->viewId();
  EXPECT_TRUE(ball->GetComponent<Ball>()->mineAtAwake);
  ASSERT_TRUE(world.RunUntil([&] { return BallOf(b, id) != nullptr; }));
  Ball* copy = BallOf(b, id);
  EXPECT_FALSE(copy->mineAtAwake);
  EXPECT_TRUE(ApproxEqual(copy->transform().position(), romp::Vector3{1, 2, 3}));
  EXPECT_EQ(copy->GetComponent<NetworkView>()->ownerNumber(),
            ScenarioWorld::ClientOf(a).LocalPlayerNumber());
  EXPECT_EQ(copy->GetComponent<NetworkView>()->ownerNickname(), "a");

  App& c = Join("c");
  ASSERT_TRUE(world.RunUntil([&] { return BallOf(c, id) != nullptr; }));

  int destroyedOnB = 0;
  // Must be redirected before the owner destroys the ball, as the copy cannot be reached
  // afterwards.
  BallOf(b, id)->destroyedCount = &destroyedOnB;
  EXPECT_FALSE(ScenarioWorld::Session(b).Destroy(&BallOf(b, id)->gameObject()))
      << "only the owner destroys";
  EXPECT_TRUE(sa.Destroy(ball));
  ASSERT_TRUE(world.RunUntil([&] { return !BallOf(b, id) && !BallOf(c, id); }));
  // A little more time, so that a hook run after the view's removal has been counted as well.
  world.Seconds(0.05);
  EXPECT_EQ(destroyedOnB, 1) << "on-destroy hooks run on remote copies too";
  EXPECT_EQ(CountViews(a, "Ball"), 0u);
}

TEST_F(Fixture, ALeavingPlayersObjectsVanishAndRoomObjectsSurviveAHostChange) {
  App& host = Join("host");
  App& b = Join("b");
  App& c = Join("c");
  auto& sh = ScenarioWorld::Session(host);
  ASSERT_TRUE(ScenarioWorld::ClientOf(host).IsHost());
  // Owned by the room instead of the player; the value 7 travels with the creation and is read
  // back on another client's copy.
  GameObject* crate = sh.Instantiate("Ball", {}, {}, Value(7), /*roomOwned=*/true);
  ASSERT_NE(crate, nullptr);
  uint32_t crateId = crate->GetComponent<NetworkView>()->viewId();
  EXPECT_EQ(crate->GetComponent<NetworkView>()->creationNumber(), crateId);
  EXPECT_EQ(ScenarioWorld::Session(b).Instantiate("Ball", {}, {}, Value(), true), nullptr)
      << "room objects are the host's";
  GameObject* hostBall = sh.Instantiate("Ball", {}, {});
  uint32_t hostBallId = hostBall->GetComponent<NetworkView>()->viewId();
  GameObject* bBall = ScenarioWorld::Session(b).Instantiate("Ball", {}, {});
  uint32_t bBallId = bBall->GetComponent<NetworkView>()->viewId();
  ASSERT_TRUE(world.RunUntil(
      [&] { return BallOf(c, crateId) && BallOf(c, hostBallId) && BallOf(c, bBallId); }));
  EXPECT_EQ(BallOf(c, crateId)->GetComponent<NetworkView>()->creationData(), Value(7));

  ScenarioWorld::ClientOf(b).LeaveRoom();
  ASSERT_TRUE(world.RunUntil([&] { return !BallOf(c, bBallId); }));
  EXPECT_NE(BallOf(c, crateId), nullptr);

  // With b already gone, c is the only player left to take over as host.
  ScenarioWorld::ClientOf(host).LeaveRoom();
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(c).IsHost(); }));
  world.Seconds(0.2);
  EXPECT_EQ(BallOf(c, hostBallId), nullptr) << "the departed host's own object went with it";
  ASSERT_NE(BallOf(c, crateId), nullptr) << "the room's object stays";
  EXPECT_TRUE(BallOf(c, crateId)->GetComponent<NetworkView>()->isMine())
      << "the new host now runs the room's objects";
}

TEST_F(Fixture, StreamsArriveAtTheSetRateAndApplyToTheRightView) {
  App& a = Join("a");
  App& b = Join("b");
  auto& sa = ScenarioWorld::Session(a);
  EXPECT_DOUBLE_EQ(sa.serializationRate(), 10.0);
  GameObject* one = sa.Instantiate("Ball", {}, {});
  GameObject* two = sa.Instantiate("Ball", {}, {});
  uint32_t idOne = one->GetComponent<NetworkView>()->viewId();
  uint32_t idTwo = two->GetComponent<NetworkView>()->viewId();
  ASSERT_TRUE(world.RunUntil([&] { return BallOf(b, idOne) && BallOf(b, idTwo); }));
  one->GetComponent<Ball>()->counter = 11;
  two->GetComponent<Ball>()->counter = 22;
  // Reads may already have happened while waiting for the copies, so only the difference is
  // measured.
  int readsBefore = BallOf(b, idOne)->readsSeen;
  world.Seconds(2.0);
  int reads = BallOf(b, idOne)->readsSeen - readsBefore;
  // Ten updates a second for two seconds make 20; the range allows for where the window falls
  // between two sends.
  EXPECT_GE(reads, 18);
  EXPECT_LE(reads, 21);
  // Different values in two balls of the same kind show that neither stream was applied to the
  // other's view.
  EXPECT_EQ(BallOf(b, idOne)->counter, 11);
  EXPECT_EQ(BallOf(b, idTwo)->counter, 22);
  EXPECT_EQ(one->GetComponent<Ball>()->readsSeen, 0) << "the owner only writes";

  // The built-in transform stream moves the copy to where the owner is.
  GameObject* mover = sa.Instantiate("Mover", {0, 0, 0}, {});
  uint32_t moverId = mover->GetComponent<NetworkView>()->viewId();
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::Session(b).FindView(moverId); }));
  // Set in one jump. The tight tolerance afterwards means that the copy has to arrive at the spot,
  // not just move towards it.
  mover->transform().SetPosition({5, 0, 0});
  world.Seconds(1.0);
  GameObject& copy = ScenarioWorld::Session(b).FindView(moverId)->gameObject();
  EXPECT_TRUE(ApproxEqual(copy.transform().position(), romp::Vector3{5, 0, 0}, 1e-3f));

  // Half the rate: half the updates.
  sa.SetSerializationRate(5);
  readsBefore = BallOf(b, idOne)->readsSeen;
  world.Seconds(2.0);
  reads = BallOf(b, idOne)->readsSeen - readsBefore;
  // Five updates a second for two seconds make 10, with similar slack.
  EXPECT_GE(reads, 8);
  EXPECT_LE(reads, 11);
}

TEST_F(Fixture, AStreamOrEventForAnUnknownViewIsIgnored) {
  App& a = Join("a");
  App& b = Join("b");
  // A stream for a view nobody has: dropped on the way, nothing is made of it.
  ScenarioWorld::ClientOf(a).SendStream(999, Value(net::ValueArray{Value(5)}));
  // An event naming a view number is delivered with its sender; a receiver that looks for a
  // view of that number finds none.
  ScenarioWorld::ClientOf(a).RaiseEvent(
      1, Value(net::ValueArray{Value(2), Value(static_cast<int32_t>(424242))}), false);
  // A fixed wait, because the point is that nothing appears.
  world.Seconds(0.3);
  EXPECT_EQ(ScenarioWorld::Session(b).FindView(999), nullptr);
  EXPECT_EQ(ScenarioWorld::Session(b).streamsApplied(), 0u);
  EXPECT_EQ(ScenarioWorld::Session(b).FindView(424242), nullptr);
  EXPECT_EQ(b.log().ErrorCount(), 0u);
  const auto& jb = journals.byApp["b"];
  // Exactly one entry: the event was delivered once and the stray stream left no trace in the
  // journal.
  ASSERT_EQ(jb.size(), 1u);
  EXPECT_NE(jb[0].find(":from" + std::to_string(ScenarioWorld::ClientOf(a).LocalPlayerNumber())),
            std::string::npos)
      << "events carry their sender: " << jb[0];
  EXPECT_TRUE(journals.byApp["a"].empty()) << "never echoed to the sender";
}

TEST_F(Fixture, TheHostsSceneChangeMovesEveryoneAndAJoinerLandsInTheHostsScene) {
  App& host = Join("host");
  App& b = Join("b");
  auto& sh = ScenarioWorld::Session(host);
  EXPECT_FALSE(ScenarioWorld::Session(b).LoadScene(kLevelScene)) << "only the host";
  EXPECT_TRUE(host.log().ErrorCount() == 0);

  // The host loads the level and, in the same frame, sends an event and creates an object:
  // the others must get both in the new scene, not lose them with the old one.
  struct Loader : Component {
    bool go = false;
    uint32_t created = 0;
    void Update() override {
      if (!go) return;
      go = false;
      auto* s = NetworkSession::Of(app());
      s->LoadScene(kLevelScene);
      s->client().RaiseEvent(40, Value("after-load"), true);
    }
  };
  auto* loader = host.CreateObject("Loader")->AddComponent<Loader>();
  // Keeps the loader alive when the hub scene it was created in is replaced.
  host.scenes().DontDestroyOnLoad(&loader->gameObject());
  world.sim().Step();
  loader->go = true;
  world.sim().Step();  // the load happens at the end of this frame
  // Created after the step that carried out the load, so on the host it belongs to the new scene;
  // no further step has run, so it follows closely behind the scene change.
  GameObject* made = sh.Instantiate("Ball", {}, {}, Value(), true);
  ASSERT_NE(made, nullptr);
  uint32_t madeId = made->GetComponent<NetworkView>()->viewId();

  ASSERT_TRUE(world.RunUntil(
      [&] { return b.scenes().activeScene().buildIndex == kLevelScene && BallOf(b, madeId); }));
  world.Seconds(0.2);
  EXPECT_EQ(host.scenes().activeScene().buildIndex, kLevelScene);
  const auto& jb = journals.byApp["b"];
  ASSERT_FALSE(jb.empty());
  // Searching only from position 0 makes this a test of the beginning of the text. The listener
  // puts the active scene's name first, so "Level" proves that b handled the event after its own
  // change of scene.
  EXPECT_EQ(jb.back().rfind("Level:event40", 0), 0u) << jb.back();

  // This app loads the hub scene first like the others, so only the room can bring it to the
  // level.
  App& late = Join("late");
  ASSERT_TRUE(world.RunUntil([&] {
    return late.scenes().activeScene().buildIndex == kLevelScene && BallOf(late, madeId);
  }));
  EXPECT_EQ(late.log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace romp::test
