// The press duel between players on the simulated network: the points in the order they are
// caught, the last one standing, and presses that only the host may drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DuelBlockGame.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/press/FactoryPressControl.h"
#include "game/duels/press/PersControllerInPressFactory.h"
#include "game/duels/press/PressNames.h"
#include "game/duels/press/PressPillar.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"

namespace romp::test {
namespace {

using game::FactoryPressControl;

constexpr const char* kPressFirst = "10234";

struct PressDuelGame : DuelBlockGame {
  static FactoryPressControl& Control(App& app) {
    return *app.scenes().FindObjectOfType<FactoryPressControl>(true);
  }
  static GameObject* Runner(App& app) {
    for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
      if (v->templateName() == game::press::kCharacterTemplate && v->isMine())
        return &v->gameObject();
    return nullptr;
  }
  // On the player's own client a press comes down on its runner (it judges by what it sees).
  void Crush(App& app) {
    FactoryPressControl& control = Control(app);
    Animator& press = *control.pillars[4];
    const Vector3 at = press.transform().position();
    Runner(app)->transform().SetPosition({at.x, 0.02f, at.z});
    press.SetTrigger("go");
  }
};

TEST(PressDuel, FourPlayersArePaidInTheOrderTheyAreCaughtAndTheLastStandingAtOnce) {
  PressDuelGame game;
  ASSERT_TRUE(game.Open(4, kPressFirst));
  for (App* p : game.players) PressDuelGame::Control(*p).SetEnabled(false);  // tests' presses
  for (App* p : game.players) ASSERT_NE(PressDuelGame::Runner(*p), nullptr);
  std::vector<int> paid;
  for (int i = 1; i < 4; ++i) {
    App& victim = *game.players[static_cast<size_t>(i)];
    game.Crush(victim);
    ASSERT_TRUE(game.world.RunUntil([&] { return PressDuelGame::Runner(victim) == nullptr; }, 2));
    paid.push_back(DuelBlockGame::Scores(victim).score);
    ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(victim); }, 1.5))
        << "a second after being caught";
  }
  App& last = *game.players[0];
  ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Scores(last).score > 0; }, 1))
      << "the last one standing is paid as the third runner goes";
  paid.push_back(DuelBlockGame::Scores(last).score);
  EXPECT_EQ(paid, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_TRUE(last.log().Contains("I Win!"));
  ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(last); }, 1.5));
  game.world.Seconds(0.5);
  EXPECT_EQ(DuelBlockGame::Scores(last).score, 100) << "no last-second bonus on top";
}

// Presses come from the host only, and only presses there are.
TEST(PressDuel, StrikesFromAGuestOrOfPressesThereAreNotChangeNothing) {
  PressDuelGame game;
  ASSERT_TRUE(game.Open(3, kPressFirst, /*untilPlay=*/false));
  App& guest = *game.players[1];
  App& other = *game.players[2];
  // The host's own patterns hold still; the test sends what it would.
  PressDuelGame::Control(*game.players[0]).SetEnabled(false);
  const net::Value strike(net::ValueArray{net::Value("0123"), net::Value(1.0f)});
  ScenarioWorld::ClientOf(guest).RaiseEvent(game::EventCodes::kPressPillars, strike, false);
  ScenarioWorld::ClientOf(*game.players[0])
      .RaiseEvent(game::EventCodes::kPressPillars,
                  net::Value(net::ValueArray{net::Value("7a"), net::Value(1.0f)}), false);
  game.world.Seconds(0.2);
  for (const auto& press : PressDuelGame::Control(other).pillars)
    EXPECT_EQ(press->GetComponent<game::PressPillar>()->phase(), game::PressPillar::Phase::Rest);
  EXPECT_EQ(PressDuelGame::Control(other).droppedStrikes, 2);
  EXPECT_TRUE(other.log().Contains("FactoryPressControl: dropped event 135"));

  // The host's own strike does reach them.
  ScenarioWorld::ClientOf(*game.players[0])
      .RaiseEvent(game::EventCodes::kPressPillars, strike, false);
  game.world.Seconds(0.2);
  EXPECT_NE(PressDuelGame::Control(other).pillars[3]->GetComponent<game::PressPillar>()->phase(),
            game::PressPillar::Phase::Rest);
}

}  // namespace
}  // namespace romp::test
