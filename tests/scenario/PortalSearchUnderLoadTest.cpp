#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "RoomReads.h"
#include "game/core/NetworkKeys.h"
#include "game/online/LevelSequence.h"

namespace romp::test {
namespace {

// A portal search must end within this much simulated time: in a room of its mode with a
// seat, or in a new one.
constexpr double kSearchSeconds = 4;

// One player who walks into a portal `at` seconds into the rush.
struct Entry {
  int mode;
  double at;
};

struct Searcher {
  App* app = nullptr;
  Entry entry;
  bool entered = false;
  double foundAt = -1;  // when it first stood in a room of its mode
};

App& HubPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = OpenHub(world, name, [&](App& a) { StoreNickname(a, name); });
  EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 10)) << name;
  return app;
}

// What the portal does: the own walking character goes, then the lobby takes over.
void EnterPortal(App& app, int portal) {
  if (game::ControllerPersFreeWalk* own = OwnCharacter(app))
    ScenarioWorld::Session(app).Destroy(&own->gameObject());
  Lobby(app)->ConnectToPortal(portal);
}

bool InRoomOfMode(App& app, int mode) {
  return ScenarioWorld::ClientOf(app).InRoom() && RoomInt(app, game::RoomKeys::kMode) == mode;
}

// In a room that carries a mode: a game room, not the hub room.
bool InGameRoom(App& app) {
  return ScenarioWorld::ClientOf(app).InRoom() && RoomInt(app, game::RoomKeys::kMode) != -1;
}

int SceneOf(App& app) { return app.scenes().activeScene().buildIndex; }

// Runs the rush: every player enters its portal at its time; returns once all stand in a room
// of their mode or the time is up.
void Rush(ScenarioWorld& world, std::vector<Searcher>& searchers, double seconds) {
  const double start = world.sim().now();
  world.RunUntil(
      [&] {
        const double t = world.sim().now() - start;
        bool all = true;
        for (Searcher& s : searchers) {
          if (!s.entered && t >= s.entry.at) {
            EnterPortal(*s.app, s.entry.mode);
            s.entered = true;
          }
          if (s.entered && s.foundAt < 0 && InRoomOfMode(*s.app, s.entry.mode))
            s.foundAt = t - s.entry.at;
          all = all && s.foundAt >= 0;
        }
        return all;
      },
      seconds);
}

// Parties of several modes rush their portals close together: three of each party within a
// few frames of each other (their searches overlap on the server), the fourth three seconds
// after its first, while the other parties' rooms come and fill around it.
TEST(PortalSearchUnderLoad, EveryPartyOfARushMeetsInOneRoomOfItsModeAndItsLevelStarts) {
  const std::vector<Entry> rush = {
      {6, 0.00}, {3, 0.02}, {0, 0.04}, {6, 0.05}, {7, 0.06}, {3, 0.08}, {6, 0.10}, {0, 0.12},
      {7, 0.15}, {3, 0.30}, {0, 0.35}, {7, 0.40}, {6, 3.00}, {3, 3.10}, {0, 3.20}, {7, 3.30},
  };
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  std::vector<Searcher> searchers;
  for (size_t i = 0; i < rush.size(); ++i) {
    Searcher s;
    s.app = &HubPlayer(world, "p" + std::to_string(i + 1));
    s.entry = rush[i];
    searchers.push_back(s);
  }
  Rush(world, searchers, 3.3 + kSearchSeconds);

  std::map<int, std::set<std::string>> roomsOfMode;
  for (Searcher& s : searchers) {
    SCOPED_TRACE(s.app->name() + " of mode " + std::to_string(s.entry.mode));
    EXPECT_GE(s.foundAt, 0) << "left between rooms (" << RoomName(*s.app) << ")";
    EXPECT_LE(s.foundAt, kSearchSeconds);
    roomsOfMode[s.entry.mode].insert(RoomName(*s.app));
  }
  for (const auto& [mode, rooms] : roomsOfMode)
    EXPECT_EQ(rooms.size(), 1u) << "a party of four of mode " << mode << " was split over "
                                << rooms.size() << " rooms with free seats";

  // The level of its room starts for everybody.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (Searcher& s : searchers) {
          const net::ClientRoom* room = ScenarioWorld::ClientOf(*s.app).Room();
          if (!room ||
              SceneOf(*s.app) != game::LevelSequence::StartScene(s.entry.mode, room->properties))
            return false;
        }
        return true;
      },
      5));
  for (Searcher& s : searchers) {
    SCOPED_TRACE(s.app->name());
    EXPECT_EQ(ScenarioWorld::ClientOf(*s.app).Room()->PlayerCount(), 4u);
  }
}

// Two players take the random portal at once while the only listed game room has one seat
// left: both try it, the server seats one, and the one refused looks again instead of staying
// between rooms, and makes a room of a mode of its own.
TEST(PortalSearchUnderLoad, ARefusedJoinSearchesAgainAndEndsInARoom) {
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  std::vector<Searcher> jump(3), random(2);
  for (size_t i = 0; i < 5; ++i) {
    Searcher& s = i < 3 ? jump[i] : random[i - 3];
    s.app = &HubPlayer(world, "p" + std::to_string(i + 1));
    s.entry = {i < 3 ? game::Modes::kJump : game::Modes::kAnyOpenRoom, 0};
  }
  Rush(world, jump, kSearchSeconds);
  const std::string jumpRoom = RoomName(*jump[0].app);
  ASSERT_FALSE(jumpRoom.empty());
  world.Seconds(1);  // the lobby lists it with three of four

  // Both random searchers see the jump room with its one seat in their lists.
  for (Searcher& s : random) EnterPortal(*s.app, s.entry.mode);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (Searcher& s : random)
          if (!InGameRoom(*s.app)) return false;
        return true;
      },
      kSearchSeconds))
      << "a searcher refused at the door was left between rooms";
  std::set<std::string> rooms;
  for (Searcher& s : random) {
    SCOPED_TRACE(s.app->name());
    rooms.insert(RoomName(*s.app));
    const int mode = RoomInt(*s.app, game::RoomKeys::kMode);
    EXPECT_GE(mode, game::Modes::kMix);
    EXPECT_LE(mode, game::Modes::kRun);
  }
  EXPECT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms.count(jumpRoom), 1u) << "one of them took the last seat";
  EXPECT_EQ(ScenarioWorld::ClientOf(*jump[0].app).Room()->PlayerCount(), 4u);
}

}  // namespace
}  // namespace romp::test
