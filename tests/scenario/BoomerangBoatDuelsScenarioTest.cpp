// The boomerang and boat duels between two players on the simulated network: what each client
// makes and sees, strikes that cross clients, forged strikes, and the host's obstacles.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DuelBlockGame.h"
#include "game/bots/duels/BoomerangBot.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/boat/BoatController.h"
#include "game/duels/boat/BoatNames.h"
#include "game/duels/boat/ObertTrap.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BumerangShoot.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "game/duels/boomerang/TintaklesSpawn.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::test {
namespace {

using game::BumerangShoot;
using game::TintakleControl;

// Each app has its own session, so the result holds that client's copies of everyone's objects,
// its own and the other player's alike. It is empty when nothing matches.
std::vector<net::NetworkView*> ViewsOf(App& app, const std::string& templateName) {
  std::vector<net::NetworkView*> out;
  for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
    if (v->templateName() == templateName) out.push_back(v);
  return out;
}
// Passes over room objects even where isMine() holds for them, so what comes back belongs to the
// player and not to the room. Null when there is no such view.
net::NetworkView* OwnOf(App& app, const std::string& templateName) {
  for (net::NetworkView* v : ViewsOf(app, templateName))
    if (v->isMine() && !v->isRoomObject()) return v;
  return nullptr;
}
// The view id is what the two clients share for one tentacle; the pointers differ from app to app.
// Null means the view is gone or has no TintakleControl, and the strike test reads that as
// removed.
TintakleControl* Tentacle(App& app, uint32_t viewId) {
  net::NetworkView* v = ScenarioWorld::Session(app).FindView(viewId);
  return v ? v->GetComponent<TintakleControl>() : nullptr;
}

TEST(BoomerangDuelScenario, EachPlayerThrowsFromItsOwnPlaceAndSeesTheOthers) {
  DuelBlockGame game;
  ASSERT_TRUE(game.Open(2, "57012"));
  App& host = *game.players[0];
  App& guest = *game.players[1];
  // Two of each on both clients: the player's own and the copy of the other's.
  for (App* p : game.players) {
    EXPECT_EQ(ViewsOf(*p, game::boomerang::kCharacterTemplate).size(), 2u);
    EXPECT_EQ(ViewsOf(*p, game::boomerang::kBoomerangTemplate).size(), 2u);
  }
  // Each position is read on the client that owns the character, so the comparison does not depend
  // on how well a remote copy follows.
  const float hostX = OwnOf(host, game::boomerang::kCharacterTemplate)->transform().position().x;
  const float guestX = OwnOf(guest, game::boomerang::kCharacterTemplate)->transform().position().x;
  EXPECT_GT(std::fabs(hostX - guestX), 1) << "start points by place in the player list";
}

// A tentacle the guest strikes with a real throw falls on the host too (not as the host's
// strike) and the host removes it everywhere; the guest's wall keeps up with the host's.
TEST(BoomerangDuelScenario, AStrikeOnOneClientFellsTheTentacleOnEvery) {
  DuelBlockGame game;
  ASSERT_TRUE(game.Open(2, "57012"));
  App& host = *game.players[0];
  App& guest = *game.players[1];
  auto* shoot = OwnOf(guest, game::boomerang::kBoomerangTemplate)->GetComponent<BumerangShoot>();
  ASSERT_NE(shoot, nullptr);
  std::optional<uint32_t> struck;
  // The predicate looks for a strike first and throws only from a resting boomerang in hand. When
  // Aim finds no target, the next call tries again.
  const bool hit = game.world.RunUntil(
      [&] {
        for (TintakleControl* t : guest.scenes().FindObjectsOfType<TintakleControl>())
          if (t->IsMine1) struck = t->view->viewId();
        if (struck) return true;
        if (shoot->state == BumerangShoot::kResting && shoot->InHand())
          if (auto at = game::BoomerangBot::Aim(guest, *shoot)) shoot->TryThrow(*at);
        return false;
      },
      25);
  ASSERT_TRUE(hit) << "the guest's throws strike a tentacle";
  // One throw may fell more than one tentacle, so the score is checked as a whole multiple and not
  // as a fixed sum. Zero would pass here too; the next check rules it out.
  EXPECT_EQ(game.Scores(guest).score % game::BumerangShoot::kPointsPerTentacle, 0);
  EXPECT_GE(game.Scores(guest).score, game::BumerangShoot::kPointsPerTentacle);
  EXPECT_EQ(game.Scores(host).score, 0) << "the guest's points are the guest's";

  TintakleControl* onHost = Tentacle(host, *struck);
  ASSERT_NE(onHost, nullptr);
  EXPECT_TRUE(game.world.RunUntil([&] { return onHost->stop; }, 1)) << "event 1 reached the host";
  // Read before the wait for removal, because onHost must not be used once the tentacle is gone.
  EXPECT_FALSE(onHost->IsMine1);
  EXPECT_TRUE(
      game.world.RunUntil([&] { return !Tentacle(host, *struck) && !Tentacle(guest, *struck); }, 3))
      << "removed once its fall is over";

  const float hostWall =
      host.scenes().FindObjectOfType<game::TintaklesSpawn>()->wall->transform().position().z;
  const float guestWall =
      guest.scenes().FindObjectOfType<game::TintaklesSpawn>()->wall->transform().position().z;
  // Without this, two walls that never moved would pass the closeness check below.
  EXPECT_GT(hostWall, 4.76f) << "the wall has moved";
  // The walls need not match exactly: 6.0 on the host and 4.6 on the guest passes, 4.4 does not.
  EXPECT_NEAR(guestWall, hostWall, 1.5f);
}

TEST(BoomerangDuelScenario, AForgedStrikeFellsNothingAndIsCounted) {
  DuelBlockGame game;
  ASSERT_TRUE(game.Open(2, "57012"));
  App& host = *game.players[0];
  App& guest = *game.players[1];
  // Waits until a tentacle is out, so the closing loop has something that could have fallen.
  ASSERT_TRUE(game.world.RunUntil(
      [&] { return !guest.scenes().FindObjectsOfType<TintakleControl>().empty(); }, 6));
  const auto boomerangId =
      static_cast<int32_t>(OwnOf(guest, game::boomerang::kBoomerangTemplate)->viewId());
  auto& client = ScenarioWorld::ClientOf(guest);
  // Well formed, but the id is that of the guest's own boomerang, which is no tentacle.
  client.RaiseEvent(game::EventCodes::kTentacleAnimation,
                    net::Value(net::ValueArray{net::Value(true), net::Value(boomerangId)}), false);
  // Here the first value has the wrong type, a string in place of the bool.
  client.RaiseEvent(game::EventCodes::kTentacleAnimation,
                    net::Value(net::ValueArray{net::Value("x"), net::Value(int32_t{1})}), false);
  auto* spawner = host.scenes().FindObjectOfType<game::TintaklesSpawn>();
  // The count also proves that both events were handled; otherwise the loop below could pass
  // merely because nothing had arrived yet.
  EXPECT_TRUE(game.world.RunUntil([&] { return spawner->ignoredStrikes == 2; }, 1));
  for (TintakleControl* t : host.scenes().FindObjectsOfType<TintakleControl>())
    EXPECT_FALSE(t->stop);
}

TEST(BoatDuelScenario, TheHostsObstaclesAndTheOthersBoatsAreOnEveryClient) {
  DuelBlockGame game;
  ASSERT_TRUE(game.Open(2, "75012"));
  App& host = *game.players[0];
  App& guest = *game.players[1];
  auto zs = [](App& app) {
    std::vector<float> out;
    for (game::ObertTrap* t : app.scenes().FindObjectsOfType<game::ObertTrap>())
      out.push_back(t->transform().position().z);
    // The two clients may list their obstacles in different orders; once sorted, the vectors
    // compare by count and by exact z.
    std::sort(out.begin(), out.end());
    return out;
  };
  // Two empty lists would be equal, so the host must have obstacles first.
  ASSERT_FALSE(zs(host).empty());
  EXPECT_EQ(zs(guest), zs(host));
  for (App* p : game.players) {
    ASSERT_EQ(ViewsOf(*p, game::boat::kBoatTemplate).size(), 2u);
    for (net::NetworkView* v : ViewsOf(*p, game::boat::kBoatTemplate)) {
      auto* controller = v->GetComponent<game::BoatController>();
      // Only the owner's client steers and simulates a boat; on the other client its controller is
      // off and its body kinematic.
      EXPECT_EQ(controller->enabled(), v->isMine());
      EXPECT_EQ(v->GetComponent<Rigidbody>()->isKinematic(), !v->isMine());
    }
  }
  // The guest's boat at the finish line: the guest finishes, the host rows on.
  GameObject& boat = OwnOf(guest, game::boat::kBoatTemplate)->gameObject();
  // Placed 1.5 short of the line and moving at 2 along z, the boat needs about 0.75 s to reach it,
  // so it arrives by its own motion.
  boat.transform().SetPosition({game::boat::kChannelX + 3, 0, game::boat::kFinishZ - 1.5f});
  boat.GetComponent<Rigidbody>()->SetVelocity({0, 0, 2});
  EXPECT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(guest); }, 2));
  EXPECT_FALSE(DuelBlockGame::Finished(host));
}

}  // namespace
}  // namespace romp::test
