/*
 * Runs several game clients in one process over a simulated network and checks the clock they
 * share while playing a level. The clock is an integer room property: a tap on one client sets it
 * going, the host then raises it once a second, and each client derives its remaining time from
 * it. The fixture connects apps, makes the first one create the room and enter the level, and lets
 * later ones follow, so a test has to create before it joins. A listener per client records the
 * clock changes it hears, with their writer, which lets tests tell a guest's start from the host's
 * counting. The remaining tests cover host handover, lost connections, level changes with a stale
 * clock, and events that must be ignored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/match/LvLJumpAnimationStart.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "game/match/SynchronizationTime.h"
#include "game/match/TimerClock1.h"
#include "game/services/AdvertSettings.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkView.h"
#include "platform/Adverts.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;

constexpr const char* kRoom = "Game-4242";
constexpr int kJumpLevelScene = 5;  // mode 3

// Every "ServerTime" change a client is told about: (its time, value, writer).
struct ClockLog : net::ClientListener {
  // Has to be set before the listener is registered, because the callback reads the time through
  // it.
  App* app = nullptr;
  struct Entry {
    // Seconds on the receiving app's own clock, so gaps between entries are arrival gaps and
    // include link delay.
    double at;
    int value;
    uint32_t writer;
  };
  std::vector<Entry> entries;
  void OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t writer) override {
    // A change without the clock, or with a clock that isn't an integer, leaves no entry, so tests
    // can compare values without checking types.
    auto it = changed.find(RoomKeys::kServerTime);
    if (it != changed.end() && it->second.Type() == net::ValueType::Int)
      entries.push_back({app->time().time(), it->second.AsInt(), writer});
  }
};

// Takes milliseconds and stores seconds: Link(45, 30) gives a latency of 0.045 and a jitter of
// 0.03.
net::SimSettings Link(int latencyMs, int jitterMs) {
  net::SimSettings sim;
  sim.link.latency = latencyMs / 1000.0;
  sim.link.jitter = jitterMs / 1000.0;
  return sim;
}

// The link figures are template parameters because gtest default-constructs a fixture, which
// leaves no constructor call to pass them to.
template <int LatencyMs, int JitterMs>
struct LevelRoomOn : ::testing::Test {
  // The logs outlive the apps that point at them.
  std::vector<std::unique_ptr<ClockLog>> logs;
  // Must stay declared after the logs: members are destroyed in reverse order, so the world and
  // its apps go first.
  ScenarioWorld world{Link(LatencyMs, JitterMs)};

  // Each call appends one log, so a log's index is the order in which its app connected.
  App& Connect(const std::string& name) {
    App& app = world.AddApp(name, [](App& a) { game::RegisterGameScenes(a); });
    auto& client = ScenarioWorld::ClientOf(app);
    logs.push_back(std::make_unique<ClockLog>());
    logs.back()->app = &app;
    client.AddListener(logs.back().get());
    EXPECT_TRUE(client.Connect());
    EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
    return app;
  }
  // Index 0 is the room's creator and 1 the first guest, provided the creator connected first.
  ClockLog& LogOf(size_t i) { return *logs[i]; }

  // The room as its creator writes it when a player picks mode 3 in the hub.
  App& CreateLevelRoom(const std::string& name, int serverTime = 0) {
    App& app = Connect(name);
    net::RoomOptions options;
    options.maxPlayers = 4;
    options.playerTtlMs = 3000;
    options.publishUserIds = true;
    options.lobbyKeys = {RoomKeys::kStart, RoomKeys::kMode, RoomKeys::kBlock};
    // The clock's starting value is a parameter so that a test can open a room whose clock is
    // already stale, such as 7.
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{game::Modes::kJump})},
                                 {RoomKeys::kNumbersLevelsInGame, net::Value("51")},
                                 {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                                 {RoomKeys::kStart, net::Value(false)},
                                 {RoomKeys::kServerTime, net::Value(int32_t{serverTime})},
                                 {RoomKeys::kBet, net::Value(int32_t{4})},
                                 {RoomKeys::kIsland, net::Value(int32_t{120})},
                                 {RoomKeys::kBlock, net::Value("")}};
    auto& client = ScenarioWorld::ClientOf(app);
    // The call only starts the request; the wait after it is what establishes that the client is
    // in the room.
    EXPECT_TRUE(client.CreateRoom(kRoom, options));
    EXPECT_TRUE(world.RunUntil([&] { return client.InRoom(); }));
    world.Seconds(1);  // the creator loads the level a second later
    EXPECT_TRUE(ScenarioWorld::Session(app).LoadScene(kJumpLevelScene));
    EXPECT_TRUE(world.RunUntil([&] { return InLevel(app); }));
    return app;
  }
  // Loads no scene itself: the wait succeeds only if joining also brings the guest into the host's
  // level, so the host has to be there already.
  App& JoinLevelRoom(const std::string& name) {
    App& app = Connect(name);
    auto& client = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(client.JoinRoom(kRoom));
    EXPECT_TRUE(world.RunUntil([&] { return client.InRoom() && InLevel(app); }));
    return app;
  }

  // Asks for the sync object as well as the scene number, since tests dereference it straight
  // after this holds.
  static bool InLevel(App& app) {
    return app.scenes().activeScene().buildIndex == kJumpLevelScene &&
           app.scenes().FindObjectOfType<game::SyncScreept1>() != nullptr;
  }
  // Null outside a level, so call it after InLevel has held. The object is replaced when the level
  // reloads, so a pointer must not be kept across a load.
  static game::SyncScreept1* Sync(App& app) {
    return app.scenes().FindObjectOfType<game::SyncScreept1>();
  }
  static game::TimerClock1* Clock(App& app) {
    return app.scenes().FindObjectOfType<game::TimerClock1>();
  }
  // Remote players' characters carry the same component, hence the ownership check. Null while
  // this client has no character of its own.
  static game::PlayerStates_1* OwnStates(App& app) {
    for (auto* s : app.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
      if (s->IsMine1) return s;
    return nullptr;
  }
  // Counts views rather than players, so both the local character and copies of remote ones are
  // included: two players give 2 on each client.
  static size_t LevelCharacters(App& app) {
    size_t n = 0;
    for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
      if (v->templateName() == "PlayerLevel") ++n;
    return n;
  }
  // The press and the release need a step each; fed within one step, the button would already be
  // up when the app looked. Both steps advance the whole simulation, not just this app.
  void Tap(App& app) {
    app.input().FeedMousePosition({200, 200});
    app.input().FeedMouseButton(0, true);
    world.sim().Step();
    app.input().FeedMouseButton(0, false);
    world.sim().Step();
  }
  // Both characters have had their intro and wait for a tap.
  void WaitForTapPrompts(std::initializer_list<App*> apps) {
    ASSERT_TRUE(world.RunUntil(
        [&] {
          for (App* a : apps) {
            // A character that hasn't appeared yet counts as not ready, so the wait also covers
            // its creation.
            auto* s = OwnStates(*a);
            if (!s || s->statePers != game::PlayerStates_1::kWaitingForTap) return false;
          }
          return true;
        },
        6));
  }
};

using LevelRoom = LevelRoomOn<10, 0>;
// A slow link: a packet takes several frames, and frames and packets interleave unevenly.
using SlowLevelRoom = LevelRoomOn<45, 30>;

TEST_F(LevelRoom, NobodyTapsAndTheClockStaysAtZeroEverywhere) {
  App& a = CreateLevelRoom("a", /*serverTime=*/0);
  App& b = JoinLevelRoom("b");
  // Long enough for a clock that started by itself to be well past zero.
  world.Seconds(10);
  for (App* app : {&a, &b}) {
    SCOPED_TRACE(app->name());
    EXPECT_EQ(RoomInt(*app, RoomKeys::kServerTime), 0);
    EXPECT_EQ(Sync(*app)->serverTime, 0);
    EXPECT_EQ(Clock(*app)->timeLevel, 300) << "a single-mode level lasts 300 s";
    EXPECT_EQ(Clock(*app)->timerText->text(), "300");
    EXPECT_EQ(Sync(*app)->textPersInRoom->text(), "2/4");
    EXPECT_EQ(LevelCharacters(*app), 2u) << "its own character and the other player's";
    EXPECT_FALSE(Sync(*app)->ifTaped);
  }
}

TEST_F(LevelRoom, AGuestsTapStartsTheClockForAllAndTheHostCountsOncePerSecond) {
  App& a = CreateLevelRoom("a");
  App& b = JoinLevelRoom("b");
  WaitForTapPrompts({&a, &b});
  uint32_t hostNumber = ScenarioWorld::ClientOf(a).LocalPlayerNumber();
  uint32_t guestNumber = ScenarioWorld::ClientOf(b).LocalPlayerNumber();
  Tap(b);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return RoomInt(a, RoomKeys::kServerTime) >= 1 && RoomInt(b, RoomKeys::kServerTime) >= 1;
      },
      1));
  EXPECT_EQ(OwnStates(b)->statePers, game::PlayerStates_1::kPlaying);
  EXPECT_EQ(OwnStates(a)->statePers, game::PlayerStates_1::kWaitingForTap)
      << "the clock starts for all; each character still waits for its own tap";
  // Entries so far, so the check below can demand new ones: six seconds must bring at least five,
  // leaving room for a tick that falls just outside.
  size_t first = LogOf(1).entries.size();
  world.Seconds(6);

  // On the guest: 1 from its own tap, then 1, 2, 3, ... from the host, a second apart.
  const auto& seen = LogOf(1).entries;
  ASSERT_GE(seen.size(), first + 5);
  bool tapSeen = false;
  for (const auto& e : seen)
    if (e.writer == guestNumber && e.value == 1) tapSeen = true;
  EXPECT_TRUE(tapSeen);
  std::vector<ClockLog::Entry> counted;
  // Keeps the host's counting only. The guest's own 1 is left out by writer and any reset to zero
  // by value, so the rest must rise by exactly one.
  for (const auto& e : seen)
    if (e.writer == hostNumber && e.value > 0) counted.push_back(e);
  ASSERT_GE(counted.size(), 5u);
  for (size_t i = 1; i < counted.size(); ++i) {
    EXPECT_EQ(counted[i].value, counted[i - 1].value + 1);
    EXPECT_NEAR(counted[i].at - counted[i - 1].at, 1.0, 0.05);
  }
  for (App* app : {&a, &b}) {
    SCOPED_TRACE(app->name());
    // Compares two values on the same client, so link delay doesn't matter: a clock of 7 must
    // leave 293.
    EXPECT_EQ(Clock(*app)->timeLevel, 300 - Sync(*app)->serverTime);
    EXPECT_TRUE(Sync(*app)->ifTaped);
  }
  // The guest may be one tick behind while the host's latest write is still travelling.
  EXPECT_NEAR(Sync(a)->serverTime, Sync(b)->serverTime, 1);
  // The other client's copy of the guest's character shows it playing (event 1).
  for (auto* s : a.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
    if (!s->IsMine1) {
      EXPECT_EQ(s->statePers, game::PlayerStates_1::kPlaying);
    }
}

TEST_F(LevelRoom, TheHostLeavingHandsTheClockToTheNewHostWhichKeepsCounting) {
  App& a = CreateLevelRoom("a");
  App& b = JoinLevelRoom("b");
  WaitForTapPrompts({&a, &b});
  Tap(a);
  // The run's advert object, with an interstitial ready to show as the player leaves.
  Adverts::Of(a).config().loadDelaySeconds = 0;
  // Set before the advert object is created, so it finds the unit id from its first step.
  a.Get<game::AdvertSettings>().interstitialUnitId = "game-interstitial";
  auto* adverts =
      a.CreateObject("PokazInicialization")->AddComponent<game::PokazInicializationScreept>();
  // Counting to 5 takes about five seconds; the limit of 7 leaves slack for the start.
  ASSERT_TRUE(world.RunUntil([&] { return RoomInt(b, RoomKeys::kServerTime) >= 5; }, 7));
  ASSERT_TRUE(adverts->AdLoadedState());
  Sync(a)->LeaveRoomButton();
  // Checked without stepping the simulation, so the advert has to be shown within the button call
  // itself.
  EXPECT_EQ(Adverts::Of(a).shownCount(), 1) << "leaving shows the interstitial";
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(b).IsHost(); }, 5));
  int handedOver = Sync(b)->serverTime;
  EXPECT_GE(handedOver, 5);
  // Taken at the same moment as the handed-over value, so every later entry must continue from it:
  // after 5 come 6, 7 and 8, all written by the new host.
  size_t from = LogOf(1).entries.size();
  world.Seconds(4);
  EXPECT_GE(RoomInt(b, RoomKeys::kServerTime), handedOver + 3)
      << "the new host counts on from the last value";
  const auto& seen = LogOf(1).entries;
  uint32_t self = ScenarioWorld::ClientOf(b).LocalPlayerNumber();
  int last = handedOver;
  for (size_t i = from; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].writer, self);
    EXPECT_EQ(seen[i].value, last + 1) << "no reset, no jump";
    last = seen[i].value;
  }
  EXPECT_EQ(a.scenes().activeScene().buildIndex, game::Scenes::kEntry)
      << "the leaver is back at the entry scene";
}

TEST_F(LevelRoom, PausingOrLosingTheConnectionShowsTheDisconnectPanel) {
  CreateLevelRoom("a");
  App& b = JoinLevelRoom("b");
  App& c = JoinLevelRoom("c");
  // Fetched while both guests are still in the level, then watched through the loss of connection.
  GameObject* panelB = Sync(b)->panelDisconnect.Get();
  GameObject* panelC = Sync(c)->panelDisconnect.Get();
  ASSERT_TRUE(panelB && panelC);
  EXPECT_FALSE(panelB->activeSelf());
  // The two guests lose the connection in different ways, a pause and a direct disconnect, and
  // both must end at the same panel.
  b.NotifyPause(true);  // pausing in a level disconnects
  ScenarioWorld::ClientOf(c).Disconnect();
  ASSERT_TRUE(world.RunUntil([&] { return panelB->activeSelf() && panelC->activeSelf(); }, 3));
  EXPECT_FALSE(ScenarioWorld::ClientOf(b).IsConnected());
  EXPECT_EQ(b.scenes().activeScene().buildIndex, kJumpLevelScene) << "the player picks the way";
}

TEST_F(LevelRoom, TheHostsSceneStartResetCannotWipeAGuestsEarlierStart) {
  App& a = CreateLevelRoom("a", /*serverTime=*/7);
  App& b = JoinLevelRoom("b");
  // Gives the host's scene start time to write its zero and have it come back from the server.
  world.Seconds(0.5);
  ASSERT_EQ(RoomInt(a, RoomKeys::kServerTime), 0)
      << "the stale clock was reset at the host's scene start";
  // The last level's clock stands at 7 when the host moves on.
  Sync(a)->moveTime = false;
  ScenarioWorld::ClientOf(b).SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{7})}});
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return RoomInt(a, RoomKeys::kServerTime) == 7 && RoomInt(b, RoomKeys::kServerTime) == 7;
      },
      1));
  // A guest's start is on its way to the server when the host reloads the level: the host's
  // scene start still reads 7, but the server applies the guest's 1 first.
  ScenarioWorld::ClientOf(b).SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{1})}});
  // One step sends the guest's write but is too short for it to reach the host, which the next
  // check confirms. Without that gap the host would read 1 and the race would not occur.
  world.sim().Step();
  ASSERT_EQ(RoomInt(a, RoomKeys::kServerTime), 7);
  ASSERT_TRUE(ScenarioWorld::Session(a).LoadScene(kJumpLevelScene));
  world.sim().Step();
  // The host's local clock starts at zero whatever becomes of its write to the room.
  EXPECT_EQ(Sync(a)->serverTime, 0);
  // The host repeats the guest's 1 before counting on, so 3.5 seconds are enough for 1, 2, 3. Had
  // the reset replaced the guest's 1, the room would stand at 0 with nobody tapping.
  world.Seconds(3.5);
  EXPECT_TRUE(InLevel(a) && InLevel(b));
  EXPECT_GE(RoomInt(a, RoomKeys::kServerTime), 3)
      << "the guest's start survived and the host counts from it";
  EXPECT_EQ(RoomInt(a, RoomKeys::kServerTime), RoomInt(b, RoomKeys::kServerTime));
}

TEST_F(LevelRoom, OnlyTheHostsWellFormedClockEventsAreTaken) {
  App& a = CreateLevelRoom("a");
  // Hold the host's own senders back, so only what the test sends arrives: the clock and
  // every animated block of the level's tower.
  auto* hostClock = a.scenes().FindObjectOfType<game::SynchronizationTime>();
  // The blocks may appear after the level counts as set up, and one missed here would go on
  // sending its own events.
  ASSERT_TRUE(world.RunUntil(
      [&] { return !a.scenes().FindObjectsOfType<game::LvLJumpAnimationStart>().empty(); }, 1));
  ASSERT_TRUE(hostClock);
  hostClock->SetEnabled(false);
  // Done before the guests join, so no genuine event can reach them first and hide what the test
  // sends.
  for (auto* pad : a.scenes().FindObjectsOfType<game::LvLJumpAnimationStart>())
    pad->SetEnabled(false);
  App& b = JoinLevelRoom("b");
  App& c = JoinLevelRoom("c");
  world.Seconds(0.5);
  auto* guestClock = b.scenes().FindObjectOfType<game::SynchronizationTime>();
  auto* guestPad = b.scenes().FindObjectOfType<game::LvLJumpAnimationStart>();
  auto* guestPadAnimator = guestPad->_animator.Get();
  ASSERT_TRUE(guestClock && guestPadAnimator);
  // Events name their target by this number, so the test needs it to address the guest's clock and
  // block.
  uint32_t clockNumber = guestClock->Number();
  uint32_t padNumber = guestPad->Number();

  auto send = [&](App& from, uint8_t code, net::Value payload) {
    ScenarioWorld::ClientOf(from).RaiseEvent(code, payload, true);
  };
  auto pair = [](net::Value x, net::Value y) { return net::Value(net::ValueArray{x, y}); };
  // Payload types are part of the check, so the number is sent as a signed 32-bit integer.
  int32_t n = static_cast<int32_t>(clockNumber);
  // A guest's events, however well formed, are not the host's.
  send(c, game::EventCodes::kSynchronizationTime, pair(net::Value(n), net::Value(int32_t{500})));
  send(c, game::EventCodes::kLevelJumpAnimation,
       net::Value(net::ValueArray{net::Value(static_cast<int32_t>(padNumber))}));
  // The host's events of the wrong shape, or for another object.
  const net::Value malformed[] = {
      net::Value(int32_t{500}),
      net::Value(net::ValueArray{net::Value(n)}),
      pair(net::Value("1"), net::Value(int32_t{500})),
      pair(net::Value(n), net::Value(500.0f)),
      pair(net::Value(n + 40), net::Value(int32_t{500})),
      net::Value(),
  };
  // Each entry breaks one condition of the accepted form, which is an array of two integers, the
  // first being the receiving clock's number.
  for (const net::Value& p : malformed) send(a, game::EventCodes::kSynchronizationTime, p);
  // The block's event takes an array holding just its number; the extra element makes this one
  // invalid.
  send(a, game::EventCodes::kLevelJumpAnimation,
       pair(net::Value(static_cast<int32_t>(padNumber)), net::Value(int32_t{3})));
  // A clock of the wrong type in the room is no clock either.
  ScenarioWorld::ClientOf(c).SetRoomProperties({{RoomKeys::kServerTime, net::Value("soon")}});
  world.Seconds(1);
  // The guest's clock runs by itself from its start and is only seconds old here, whereas taking
  // any of the 500s would have put it above 500.
  EXPECT_LT(guestClock->timeSvyaz, 100);
  // Stays true until a host time has been adopted, so it also catches a payload that was accepted
  // with a small value.
  EXPECT_TRUE(b.Get<game::SynchronizationTime::ClassValues>().startSynchro);
  EXPECT_FALSE(guestPadAnimator->GetBool("Start"));
  EXPECT_EQ(Sync(b)->serverTime, 0);

  // A character's state comes from its owner only: c cannot blow up a's character on b.
  uint32_t aNumber = ScenarioWorld::ClientOf(a).LocalPlayerNumber();
  game::PlayerStates_1* copyOfA = nullptr;
  for (auto* st : b.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
    if (st->view && st->view->ownerNumber() == aNumber) copyOfA = st;
  ASSERT_NE(copyOfA, nullptr);
  // The id is read from the copy on b yet used in events sent by a and c, as a networked object
  // has the same id on every client.
  int32_t aView = static_cast<int32_t>(copyOfA->view->viewId());
  send(c, game::EventCodes::kPlayerState,
       pair(net::Value(int32_t{game::PlayerStates_1::kKilled}), net::Value(aView)));
  send(a, game::EventCodes::kPlayerState,
       pair(net::Value("2"), net::Value(aView)));  // the owner's, but of the wrong shape
  world.Seconds(0.3);
  // The first child is what the killed state switches on, so while it is inactive neither the
  // stranger's event nor the misshapen one has taken effect.
  EXPECT_FALSE(copyOfA->gameObject().GetChild(0)->activeSelf());
  send(a, game::EventCodes::kPlayerState,
       pair(net::Value(int32_t{game::PlayerStates_1::kKilled}), net::Value(aView)));
  world.Seconds(0.3);
  EXPECT_TRUE(copyOfA->gameObject().GetChild(0)->activeSelf()) << "the owner's event shows";

  // The host's own, well formed: taken once.
  send(a, game::EventCodes::kSynchronizationTime, pair(net::Value(n), net::Value(int32_t{500})));
  send(a, game::EventCodes::kLevelJumpAnimation,
       net::Value(net::ValueArray{net::Value(static_cast<int32_t>(padNumber))}));
  world.Seconds(0.5);
  // 500 plus the half second run since; the tolerance absorbs the link delay.
  EXPECT_NEAR(guestClock->timeSvyaz, 500.5f, 0.2f);
  EXPECT_FALSE(b.Get<game::SynchronizationTime::ClassValues>().startSynchro);
  EXPECT_TRUE(guestPadAnimator->GetBool("Start"));
  // If this were adopted too, the clock would drop to about 9.5 instead of running on to about
  // 501.
  send(a, game::EventCodes::kSynchronizationTime, pair(net::Value(n), net::Value(int32_t{9})));
  world.Seconds(0.5);
  EXPECT_GT(guestClock->timeSvyaz, 500) << "adopted once only";
}

TEST_F(LevelRoom, TheHostsDecorClockAndPadReachTheGuestsByThemselves) {
  App& a = CreateLevelRoom("a");
  // Puts the host's clock about two seconds ahead, so a guest that merely ran its own from zero
  // would miss the 0.3 tolerance below.
  world.Seconds(2);
  App& b = JoinLevelRoom("b");
  auto* guestClock = b.scenes().FindObjectOfType<game::SynchronizationTime>();
  auto* hostClock = a.scenes().FindObjectOfType<game::SynchronizationTime>();
  ASSERT_TRUE(world.RunUntil(
      [&] { return !b.Get<game::SynchronizationTime::ClassValues>().startSynchro; }, 2));
  EXPECT_NEAR(guestClock->timeSvyaz, hostClock->timeSvyaz, 0.3f);
  auto* guestPad = b.scenes().FindObjectOfType<game::LvLJumpAnimationStart>();
  EXPECT_TRUE(world.RunUntil([&] { return guestPad->_animator->GetBool("Start"); }, 8));
}

}  // namespace
}  // namespace romp::test

namespace romp::test {
namespace {

TEST_F(SlowLevelRoom, AGuestFollowingTheHostIntoTheNextLevelDoesNotFinishOnTheLastLevelsClock) {
  App& a = CreateLevelRoom("a");
  App& b = JoinLevelRoom("b");
  // The last level ran out: its clock stands past the length when the host moves on.
  Sync(a)->moveTime = false;
  // 305 is past the 300-second length, so a guest that carried it over would have -5 seconds left
  // and finish at once.
  ScenarioWorld::ClientOf(a).SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{305})}});
  ASSERT_TRUE(world.RunUntil([&] { return RoomInt(b, RoomKeys::kServerTime) == 305; }, 1));
  // Both levels use the same scene number, so InLevel can't tell them apart. This reference turns
  // false once the old level's object is destroyed, which marks the change.
  ObjectRef<game::SyncScreept1> lastLevel = Sync(b);
  ASSERT_TRUE(ScenarioWorld::Session(a).LoadScene(kJumpLevelScene));
  bool finishedOnB = false;
  // The predicate returns false throughout, so this runs the full three seconds and samples every
  // check; a finish that showed only briefly is still caught. The result is ignored for that
  // reason.
  world.RunUntil(
      [&] {
        if (lastLevel || !InLevel(b)) return false;  // still the last level on b
        if (b.scenes().Find("PanelFinishLevel")) finishedOnB = true;
        if (auto* s = OwnStates(b); s && s->statePers == game::PlayerStates_1::kFinished)
          finishedOnB = true;
        return false;
      },
      3);
  // Shows that the guest really left the old level; otherwise the flag would be false merely
  // because nothing had been sampled.
  EXPECT_FALSE(lastLevel);
  EXPECT_FALSE(finishedOnB) << "neither the finish panel nor the finished state";
  EXPECT_EQ(RoomInt(b, RoomKeys::kServerTime), 0);
  EXPECT_EQ(Clock(b)->timeLevel, 300);
  EXPECT_NE(OwnStates(b), nullptr);
}

}  // namespace
}  // namespace romp::test
