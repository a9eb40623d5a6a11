// A bot's way from the start menu into the hub, over the simulated network.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubWorld.h"
#include "game/bots/BotApp.h"
#include "game/bots/MenuToHub.h"
#include "game/core/NetworkKeys.h"

namespace romp::test {
namespace {

// A menu that cannot reach the service is never left for the hub: the bot neither presses
// the hub nor falls back to opening it by name. Once the service is reachable, the menu's
// lobby comes and the bot takes the hub action into a hub room, with nothing to warn about.
TEST(MenuToHub, ABotPressesTheHubOnlyOnceTheMenuIsInItsLobby) {
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  App& app =
      OpenStartMenu(world, game::bot::Nickname(0), [](App& a) { game::bot::StoreIdentity(a, 0); });
  world.network().Sever(app.name());
  game::bot::MenuToHub menu;
  std::vector<std::string> warnings;
  auto step = [&] { return menu.Step(app, world.sim().now(), "Bot1", warnings); };

  EXPECT_FALSE(world.RunUntil(step, game::bot::MenuToHub::kPatienceSeconds + 4));
  EXPECT_EQ(app.scenes().activeScene().buildIndex, game::Scenes::kEntry);
  EXPECT_FALSE(AtMenuLobby(app));

  world.network().Heal(app.name());
  ASSERT_TRUE(world.RunUntil(step, 40)) << "the hub was never opened from the menu";
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 5));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace romp::test
