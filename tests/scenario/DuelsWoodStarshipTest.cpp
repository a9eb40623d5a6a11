/*
 * Checks two duels by running several whole clients in one process against a simulated server and
 * comparing what one client does with what another shows. Every test goes through PlayDuel, which
 * returns the clients in join order with the host first, so players[1] is the guest. A test then
 * acts on one client, by fed input or by writing a player property, and lets the world run on
 * before it reads the other client's objects. Nothing reaches another client until the world is
 * stepped, so each check across clients needs a RunUntil or Seconds before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelGame.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/starship/StarshipAnimationController.h"
#include "game/duels/starship/StarshipController.h"
#include "game/duels/starship/StarshipNames.h"
#include "game/duels/wood/WoodSpawn.h"
#include "game/hub/HubCharacterModel.h"
#include "present/render/MeshRenderer.h"

// The wood and starship duels between clients on the simulated network: what one player's
// chops and flight look like on the others' screens, what a peer's bad values do, and the
// starship's position events staying inside the server's message rate.
namespace romp::test {
namespace {

using game::SyncScreept2;
namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

constexpr const char* kRoom = "Game-duels";
// Digits of the series string; each duel is one character, which also indexes the level manager's
// levelsBlocks.
constexpr int kWood = 2, kStarship = 3;

// `count` players in a duels room whose series opens with `block`, in that duel's play phase.
// `beforeStart` runs once everyone is in the waiting room.
std::vector<App*> PlayDuel(ScenarioWorld& world, int count, int block,
                           const std::function<void(std::vector<App*>&)>& beforeStart = {}) {
  std::vector<App*> players;
  for (int i = 0; i < count; ++i)
    players.push_back(&ConnectPlayer(world, "p" + std::to_string(i + 1)));
  std::string series = std::to_string(block);
  // Fills the series to five different duels with the wanted one first: block 2 gives "20134",
  // block 3 gives "30124".
  for (int i = 0; series.size() < 5; ++i)
    if (i != block) series += std::to_string(i);
  // Set before the host loads the duels scene, since the host settles the room's series as that
  // scene opens.
  players[0]->Get<game::ChosenDuelSeries>().block = series;
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{game::Modes::kDuels})},
                               {RoomKeys::kStart, net::Value(false)},
                               {RoomKeys::kBlock, net::Value("")},
                               {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})}};
  auto& host = ScenarioWorld::ClientOf(*players[0]);
  // These checks are EXPECT because a function that returns a value cannot use ASSERT. A failed
  // step is recorded and the test still goes on with the players it gets.
  EXPECT_TRUE(host.CreateRoom(kRoom, options));
  EXPECT_TRUE(world.RunUntil([&] { return host.InRoom(); }));
  EXPECT_TRUE(ScenarioWorld::Session(*players[0]).LoadScene(game::Scenes::kDuels));
  auto inDuels = [](App& app) {
    return app.scenes().activeScene().buildIndex == game::Scenes::kDuels &&
           app.scenes().FindObjectOfType<game::DuelsLevelManager>() != nullptr;
  };
  EXPECT_TRUE(world.RunUntil([&] { return inDuels(*players[0]); }));
  // Guests join one at a time, each waiting for its scene, so player numbers follow the order of
  // the vector.
  for (int i = 1; i < count; ++i) {
    EXPECT_TRUE(ScenarioWorld::ClientOf(*players[i]).JoinRoom(kRoom));
    EXPECT_TRUE(world.RunUntil([&] { return inDuels(*players[i]); }));
  }
  world.Seconds(1);
  if (beforeStart) beforeStart(players);
  // Starts the series through the room property itself, without the waiting room's button.
  host.SetRoomProperties({{RoomKeys::kStart, net::Value(true)}});
  EXPECT_TRUE(world.RunUntil(
      [&] {
        for (App* p : players)
          if (p->scenes().FindObjectOfType<SyncScreept2>(true)->stateTimes != SyncScreept2::kPlay)
            return false;
        return true;
      },
      6));
  return players;
}

// Dereferences the result unchecked, so call it only once the wood duel is running on that client.
game::WoodSpawn& Wood(App& app) { return *app.scenes().FindObjectOfType<game::WoodSpawn>(); }

void TapAt(App& app, float x) {
  // Press and release are both fed before the next step. Only x matters to the callers: 1200 chops
  // from the right.
  app.input().FeedMousePosition({x, 300});
  app.input().FeedMouseButton(0, true);
  app.input().FeedMouseButton(0, false);
}

TEST(WoodDuelOnline, AnotherPlayersChopHidesExactlyThatBlockOnceAndMovesItsWoodcutter) {
  ScenarioWorld world;
  std::vector<App*> players = PlayDuel(world, 2, kWood);
  App& host = *players[0];
  App& guest = *players[1];
  game::WoodSpawn& seen = Wood(host);
  ASSERT_EQ(seen.players1.size(), 2u);
  ASSERT_EQ(seen.treeCubes2.size(), 101u);
  // The foot of the guest's tree, read before the chop as the fixed point for the heights and the
  // sideways step checked below.
  const float footX = seen.woodBase[1]->transform().position().x;
  const float footY = seen.woodBase[1]->transform().position().y;
  TapAt(guest, 1200);
  ASSERT_TRUE(world.RunUntil([&] { return !seen.treeCubes2[0]->activeSelf(); }, 2));
  world.Seconds(0.3f);
  EXPECT_TRUE(seen.treeCubes2[1]->activeSelf());
  // After one chop block i stands 0.4 * i above the foot: block 1 at 0.4 and block 100 at 40.
  EXPECT_NEAR(seen.treeCubes2[1]->transform().position().y, footY + 0.4f, 1e-4f);
  EXPECT_NEAR(seen.treeCubes2[100]->transform().position().y, footY + 40.0f, 1e-3f);
  EXPECT_NEAR(seen.pers[1]->transform().position().x, footX + 0.709f, 1e-4f)
      << "chops from the right";
  // The guest's own tree keeps its chopped block on show, log gone, chips out.
  GameObject& own = *Wood(guest).treeCubes[0];
  EXPECT_TRUE(own.activeSelf());
  EXPECT_FALSE(own.GetChild(0)->activeSelf());
  // The same value written again (every write is delivered) lowers nothing more.
  ScenarioWorld::ClientOf(guest).SetLocalPlayerProperties(
      {{PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{0})}});
  world.Seconds(0.3f);
  // A second lowering would have taken block 1 below 0.4.
  EXPECT_NEAR(seen.treeCubes2[1]->transform().position().y, footY + 0.4f, 1e-4f);
}

TEST(WoodDuelOnline, APeersBadValuesAreDroppedAndAKnockOutHidesItsWoodcutter) {
  ScenarioWorld world;
  std::vector<App*> players = PlayDuel(world, 2, kWood, [](std::vector<App*>& p) {
    // A character number that no game has: the guest's woodcutter dresses as character 0.
    ScenarioWorld::ClientOf(*p[1]).SetLocalPlayerProperties(
        {{PlayerKeys::kNumberOfHero, net::Value(int32_t{99})}});
  });
  App& host = *players[0];
  auto& guest = ScenarioWorld::ClientOf(*players[1]);
  game::WoodSpawn& seen = Wood(host);
  GameObject* body = seen.pers[1]->GetChild(game::WoodSpawn::kModel)->GetChild(1);
  EXPECT_EQ(body->GetComponent<MeshRenderer>()->material(),
            game::HubCharacterModel::CharacterMaterial(0));
  // Blocks are numbered 0 to 100, so 101 is the first number past the end. The pause after each
  // write lets it arrive before the next one replaces it.
  for (int bad : {101, 5000, -7}) {
    guest.SetLocalPlayerProperties({{PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{bad})}});
    world.Seconds(0.2f);
  }
  guest.SetLocalPlayerProperties({{PlayerKeys::kCurrentNumberOfCube, net::Value("7")}});
  world.Seconds(0.2f);
  // Three integers out of range and one string make 4; the odd character number set earlier is not
  // in this count.
  EXPECT_EQ(seen.droppedPeerValues, 4);
  for (const auto& b : seen.treeCubes2) EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(host.log().Contains("currentNumberOfCube"));
  // Unlike -7, the value -1 has a meaning: the player is knocked out.
  guest.SetLocalPlayerProperties({{PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{-1})}});
  ASSERT_TRUE(world.RunUntil([&] { return !seen.pers[1]->activeSelf(); }, 2));
  EXPECT_TRUE(seen.pers[0]->activeSelf());
}

// Each client has a ship for every player, so the owner's number picks one out. Returns null when
// there is none, which callers must check.
game::StarshipAnimationController* ShipOf(App& app, uint32_t owner) {
  for (auto* ship : app.scenes().FindObjectsOfType<game::StarshipAnimationController>())
    if (ship->view && ship->view->ownerNumber() == owner) return ship;
  return nullptr;
}

uint32_t Number(App& app) { return ScenarioWorld::ClientOf(app).LocalPlayerNumber(); }

TEST(StarshipDuelOnline, AShipWhoseOwnerFallsSilentFliesOnAtFortyAtItsLastPlace) {
  ScenarioWorld world;
  std::vector<App*> players = PlayDuel(world, 2, kStarship);
  App& host = *players[0];
  App& guest = *players[1];
  game::StarshipAnimationController* own = ShipOf(guest, Number(guest));
  ASSERT_NE(own, nullptr);
  auto* steer = own->GetComponent<game::StarshipController>();
  ASSERT_TRUE(world.RunUntil([&] { return steer->start; }, 3));
  guest.input().FeedKey(KeyCode::RightArrow, true);
  world.Seconds(0.4f);
  guest.input().FeedKey(KeyCode::RightArrow, false);
  // Time for the last positions to reach the host, so that its copy can be compared with the
  // resting x.
  world.Seconds(0.4f);
  const float lastX = own->transform().position().x;
  ASSERT_GT(lastX, -0.9f) << "it moved right from its start at -1";
  game::StarshipAnimationController* copy = ShipOf(host, Number(guest));
  ASSERT_NE(copy, nullptr);
  ASSERT_FALSE(copy->isMine1);
  EXPECT_NEAR(copy->transform().position().x, lastX, 0.05f) << "the copy follows what it hears";
  // The owner stops: no more flying, no more events.
  steer->SetEnabled(false);
  own->SetEnabled(false);
  // Lets events already on their way land first, so the second measured next holds only the copy's
  // own flight.
  world.Seconds(0.2f);
  const Vector3 from = copy->transform().position();
  world.Seconds(1);
  const Vector3 to = copy->transform().position();
  // One second at 40 units a second, give or take 1, while x and y stay put.
  EXPECT_NEAR(to.z - from.z, 40, 1);
  EXPECT_NEAR(to.x, lastX, 0.05f);
  EXPECT_NEAR(to.y, from.y, 1e-4f);
}

// A client drawing 300 frames a second: a position event each frame would be 300 messages a
// second, over the server's limit for one client; at the stream rate it is 10.
TEST(StarshipDuelOnline, PositionEventsGoAtTheStreamRateSoAFastClientStaysUnderTheLimit) {
  ScenarioWorld world({}, 1.0 / 300);
  // With a limit of 300 or more, one event a frame would pass too and the test would show nothing.
  ASSERT_LT(world.server().Settings().limits.messagesPerSecond, 300);
  std::vector<App*> players = PlayDuel(world, 2, kStarship);
  App& host = *players[0];
  game::StarshipAnimationController* own = ShipOf(host, Number(host));
  ASSERT_NE(own, nullptr);
  const int sentBefore = own->sentPositions;
  world.Seconds(5);
  const double rate = ScenarioWorld::Session(host).serializationRate();
  // At 10 a second, five seconds give 50 events; 2 either way allows for where the window starts
  // and ends.
  EXPECT_NEAR(own->sentPositions - sentBefore, 5 * rate, 2);
  EXPECT_TRUE(ScenarioWorld::ClientOf(host).IsConnected());
  ExpectNothingDropped(world, "at 300 frames a second");
}

}  // namespace
}  // namespace romp::test
