/*
 * Checks that ranking a player onto a podium step shows the model of the character stored in its
 * properties, wearing its stored items. The test fills a room by hand, gives the step's models to
 * the view and calls MestaIgrokov once, then reads the figures back. The view only points at the
 * models, so they have to be in place before that call and outlive it.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/CharacterLooks.h"
#include "game/levels/FinalResultsScene.h"
#include "game/match/PodiumRanking.h"
#include "net/client/ClientRoom.h"

namespace romp::game {
namespace {

// A podium step with a model per character, as the final results build it: the player standing
// there shows its own character wearing its own items, and nobody else's.
TEST(PodiumItems, TheStepsModelWearsItsPlayersItems) {
  App app{test::QuietApp("podium items")};
  GameObject* step = app.CreateObject("Step");
  PodiumModels models;
  for (int n = 0; n < kCharacterCount; ++n) models.emplace_back(PodiumCharacterModel(*step, n, 0));
  net::ClientRoom room;
  net::Player& p = room.players[1];
  p.number = 1;
  p.nickname = "Ann";
  // Stored item numbers count from one and figure->item() from zero: 2 on the head is expected as
  // item 1, and 3 on the back as item 2.
  p.properties = {{PlayerKeys::kNumberOfHero, net::Value(int32_t{6})},
                  {PlayerKeys::kHeroHeadItem, net::Value(int32_t{2})},
                  {PlayerKeys::kHeroBackItem, net::Value(int32_t{3})}};
  PodiumView view;
  view.models[0] = &models;
  MestaIgrokov(view, {"Ann"}, {10}, room);

  ASSERT_TRUE(models[6]->activeSelf());
  auto* figure = models[6]->GetComponentInChildren<CharacterFigure>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->character(), 6);
  EXPECT_TRUE(figure->item(ItemSlot::Head, 1)->activeInHierarchy()) << "the cap";
  EXPECT_TRUE(figure->item(ItemSlot::Back, 2)->activeInHierarchy()) << "the cape";
  EXPECT_FALSE(figure->item(ItemSlot::Face, 0)->activeSelf());
  // Passing true also finds components on inactive objects, so the lookup works even if model 5 is
  // hidden.
  auto* other = models[5]->GetComponentInChildren<CharacterFigure>(true);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->item(ItemSlot::Head, 1)->activeSelf()) << "only the shown model dresses";
}

}  // namespace
}  // namespace romp::game
