/*
 * Runs whole duel rooms, one app per player, and compares what the clients show after some of them
 * act. A helper starts the series and returns once the duel is in play on every client; the tests
 * then place characters or fire a trigger directly instead of walking there. Results are read from
 * each app's own scene, room properties and score.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuelBlockGame.h"
#include "LevelGame.h"
#include "game/bots/BotApp.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/fallfloor/Mechanics_SpawnFloor.h"
#include "game/duels/tall/CoinDestroy.h"
#include "game/duels/tall/CoinRotations.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

// Players of the walking duels on the simulated network: what one player's step does on every
// client (tiles that break, coins taken) and the finish that pays less to later arrivals.
namespace romp::test {
namespace {

using game::ControllerPersFreeWalk;
using game::Mechanics_SpawnFloor;
namespace RoomKeys = game::RoomKeys;

// `count` players in a duels room whose series opens with duel `block`, that duel in play and
// every player's character in every client.
struct WalkingDuelRoom {
  ScenarioWorld world;
  std::vector<App*> players;

  ::testing::AssertionResult Open(int count, int block) {
    // The block's digit comes first, then the lowest other digits until there are five: 8 gives
    // "80123", 4 gives "40123", 1 gives "10234". The block has to be a single digit for this to
    // hold.
    std::string series = std::to_string(block);
    for (int i = 0; series.size() < 5; ++i)
      if (i != block) series += std::to_string(i);
    players = OpenDuelsRoom(world, count, series);
    App& host = *players[0];
    host.scenes().FindObjectOfType<game::InterfaceWaitingRoom>()->OnClickButtonStart();
    const bool playing = world.RunUntil(
        [&] {
          // Every client has to be ready, not just the host: with three players each of the three
          // apps must be in play and hold three characters, or a test could look up one that has
          // not arrived yet.
          for (App* p : players) {
            auto* sync = p->scenes().FindObjectOfType<game::SyncScreept2>(true);
            if (!sync || sync->stateTimes != game::SyncScreept2::kPlay) return false;
            if (game::bot::ViewsOf(*p, game::kHubCharacterTemplate).size() !=
                static_cast<size_t>(count))
              return false;
          }
          return true;
        },
        10);
    if (!playing) return ::testing::AssertionFailure() << "the duel never got into play";
    return ::testing::AssertionSuccess();
  }

  static ControllerPersFreeWalk* Own(App& app) { return game::bot::OwnHubCharacter(app); }
  static game::DuelsInterface& Scores(App& app) {
    return *app.scenes().FindObjectOfType<game::DuelsInterface>(true);
  }
};

// Holds a character still at a point.
void HoldAt(ControllerPersFreeWalk& walker, Vector3 at) {
  walker.GetComponent<Rigidbody>()->SetIsKinematic(true);
  walker.transform().SetPosition(at);
}

std::string Floors(App& app) {
  const net::ClientRoom* room = ScenarioWorld::ClientOf(app).Room();
  return room ? game::StringOr(room->properties, RoomKeys::kFallFoorsSync, "") : "";
}

// A tile counts as fallen once its object is gone or its body has stopped being kinematic. A
// missing floor or an index out of range gives false, so a wait on this goes on instead of ending
// early.
bool Fallen(App& app, size_t tile) {
  auto* floor = app.scenes().FindObjectOfType<Mechanics_SpawnFloor>();
  if (!floor || tile >= floor->blocks.size()) return false;
  GameObject* o = floor->blocks[tile].Get();
  return !o || !o->GetComponent<Rigidbody>()->isKinematic();
}

// The breaking tile of `row` in a layout.
size_t BreakingTile(const std::string& floors, int row) {
  // Row r owns characters 2r and 2r + 1: row 4 takes index 8 if it is '0', otherwise 9 without
  // checking that one. Call this before tiles break, as a '2' at index 8 would send the choice to
  // its neighbour.
  return floors[static_cast<size_t>(2 * row)] == '0' ? static_cast<size_t>(2 * row)
                                                     : static_cast<size_t>(2 * row + 1);
}

TEST(WalkingDuels, TwoTilesBrokenInTheSameInstantBothFallOnEveryClientAndStayBroken) {
  WalkingDuelRoom duel;
  ASSERT_TRUE(duel.Open(3, 8));
  App& host = *duel.players[0];
  App& guest = *duel.players[1];
  const std::string floors = Floors(host);
  ASSERT_EQ(floors.size(), 14u);
  const size_t a = BreakingTile(floors, 1);
  const size_t b = BreakingTile(floors, 4);
  // Both land on their tile in the same physics step.
  for (auto [app, tile] : {std::pair{&host, a}, std::pair{&guest, b}}) {
    ControllerPersFreeWalk* own = WalkingDuelRoom::Own(*app);
    ASSERT_NE(own, nullptr);
    const Vector3 c = Mechanics_SpawnFloor::TileCentre(static_cast<int>(tile));
    own->transform().SetPosition({c.x, c.y + 0.3f, c.z});
    // Both characters are placed before the world steps again, at the same height above their
    // tiles and with no leftover speed, so they land together.
    own->GetComponent<Rigidbody>()->SetVelocity({});
  }
  ASSERT_TRUE(duel.world.RunUntil(
      [&] {
        for (App* p : duel.players)
          if (!Fallen(*p, a) || !Fallen(*p, b)) return false;
        return true;
      },
      2))
      << "both tiles fall everywhere";
  // The extra second lets late property writes arrive. The whole layout is one string, so a write
  // made from an outdated copy would turn the other tile's '2' back into '0'.
  duel.world.Seconds(1);
  for (App* p : duel.players) {
    const std::string now = Floors(*p);
    ASSERT_EQ(now.size(), 14u);
    EXPECT_EQ(now[a], '2') << p->name() << " " << now;
    EXPECT_EQ(now[b], '2') << p->name() << " " << now << ": the later write kept the other break";
  }
  ExpectNothingDropped(duel.world);
}

TEST(WalkingDuels, AtTheFallingFloorsFinishEachEarlierArrivalCostsTenPoints) {
  WalkingDuelRoom duel;
  ASSERT_TRUE(duel.Open(3, 8));
  std::vector<int> got;
  for (App* p : {duel.players[1], duel.players[2], duel.players[0]}) {
    auto* finish = p->scenes().Find("FallFloorFinish");
    ASSERT_NE(finish, nullptr);
    ControllerPersFreeWalk* own = WalkingDuelRoom::Own(*p);
    ASSERT_NE(own, nullptr);
    const int before = WalkingDuelRoom::Scores(*p).score;
    // The score is read again before the world steps, so the payment has to happen within this
    // call. Taking the difference keeps points from earlier out of the result.
    own->GetComponent<game::TriggerControllerInPers>()->TriggerEnter1(
        *finish->GetComponent<BoxCollider>());
    got.push_back(WalkingDuelRoom::Scores(*p).score - before);
    duel.world.Seconds(0.5);  // everyone sees this finish before the next one
  }
  // The host finishes last, after two others, and gets 50 - 2 * 10 = 30.
  EXPECT_EQ(got, (std::vector<int>{50, 40, 30}));
}

TEST(WalkingDuels, ACoinTakenByAnotherPlayersCharacterGoesOnEveryClientAndOnlyItsOwnerScores) {
  WalkingDuelRoom duel;
  ASSERT_TRUE(duel.Open(2, 4));
  App& host = *duel.players[0];
  App& guest = *duel.players[1];
  duel.world.Seconds(game::CoinDestroy::kCollectAfterSeconds + 0.5);
  // A coin of the fifth platform, far from where the characters came in.
  game::CoinRotations* coin = nullptr;
  for (auto* c : guest.scenes().FindObjectsOfType<game::CoinRotations>())
    if (c->transform().position().z > 470 && c->transform().position().z < 480) coin = c;
  ASSERT_NE(coin, nullptr);
  const Vector3 at = coin->transform().position();
  game::CoinRotations* hostCoin = nullptr;
  // Each client has its own coin objects, so the host's counterpart is found by its position.
  for (auto* c : host.scenes().FindObjectsOfType<game::CoinRotations>())
    if (Vector3::Distance(c->transform().position(), at) < 0.01f) hostCoin = c;
  ASSERT_NE(hostCoin, nullptr);
  GameObject* hostCoinObject = &hostCoin->gameObject();
  GameObject* guestCoinObject = &coin->gameObject();

  // Only the guest's app is touched here; the host learns of it over the network, hence the wait.
  HoldAt(*WalkingDuelRoom::Own(guest), at);
  ASSERT_TRUE(duel.world.RunUntil([&] { return !hostCoinObject->activeSelf(); }, 3))
      << "the host hides the coin the guest's character took";
  EXPECT_FALSE(guestCoinObject->activeSelf());
  EXPECT_EQ(WalkingDuelRoom::Scores(guest).score, 1);
  EXPECT_EQ(WalkingDuelRoom::Scores(host).score, 0)
      << "the host's copy of the guest scores nothing";
}

}  // namespace
}  // namespace romp::test
