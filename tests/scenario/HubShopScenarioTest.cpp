/*
 * Puts two clients in one hub room and checks the shop from both sides: what the shopper's own
 * client does at the stand, and what reaches the other client after a purchase. The shared setup
 * stores coins and progress before the hub loads, then finds the viewer's copy of the shopper's
 * character. Purchases are made on the shopper's objects, while their look is read from the
 * viewer's session and copy.
 */
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Wallet.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/SetItemInMenu.h"
#include "game/hub/Shop5.h"

namespace romp::test {
namespace {

// A shopper with coins and the race progress that opens the head stand, and a viewer, in one
// hub room; the viewer holds a copy of the shopper's character.
struct ShopperAndViewer {
  ScenarioWorld world;
  App* shopper = nullptr;
  App* viewer = nullptr;
  game::ControllerPersFreeWalk* own = nullptr;
  net::NetworkView* copy = nullptr;

  // The order matters: the shopper is in a room before the viewer opens the hub, and the copy is
  // looked up only once the viewer has two characters. Both clients know the character by the same
  // view id. If a step fails, own or copy stays null, so tests assert on them first.
  ShopperAndViewer() {
    shopper = &OpenHub(world, "shopper", [](App& a) {
      StoreNickname(a, "Shopper");
      a.store().SetInt(game::ProfileKeys::kCoin, 1600);
      a.store().SetInt(game::ProfileKeys::kScalePosBet, 10);
    });
    EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(*shopper); }, 5));
    viewer = &OpenHub(world, "viewer", [](App& a) { StoreNickname(a, "Viewer"); });
    EXPECT_TRUE(world.RunUntil([&] { return Characters(*viewer).size() == 2; }, 5));
    own = OwnCharacter(*shopper);
    if (own)
      copy =
          ScenarioWorld::Session(*viewer).FindView(own->GetComponent<net::NetworkView>()->viewId());
    world.Seconds(1);
  }
  // Looks the owner up in the viewer's session, so its properties are those that arrived over the
  // network.
  const net::Player* ShopperSeenByViewer() const {
    return copy ? ScenarioWorld::Session(*viewer).FindPlayer(copy->ownerNumber()) : nullptr;
  }
  game::CharacterFigure* FigureOfCopy() const {
    auto* look = copy ? copy->GetComponent<game::HubCharacterModel>() : nullptr;
    return look ? look->figure.Get() : nullptr;
  }
};

TEST(HubShopScenario, TheShopButtonComesUpAtTheStandAndTheShopHoldsTheCharacter) {
  ShopperAndViewer hub;
  ASSERT_NE(hub.own, nullptr);
  auto* shop = hub.shopper->scenes().FindObjectOfType<game::Shop5>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->shopObj && shop->buttonShop);
  EXPECT_FALSE(shop->buttonShop->activeSelf()) << "far from the stand";
  // The offset is about 1.57 long (the root of 1 + 0.04 + 1.44), well within the 2.3 at which the
  // button shows.
  hub.own->transform().SetPosition(shop->shopObj->position() + Vector3{-1.0f, 0.2f, 1.2f});
  hub.world.Seconds(0.2);
  EXPECT_TRUE(shop->buttonShop->activeSelf()) << "within 2.3 of the stand";
  shop->OpenShop();
  EXPECT_EQ(hub.own->states, 0) << "the character stands still while shopping";
  EXPECT_FALSE(shop->buttonShop->activeSelf());
  // The camera takes time to travel, so its place is checked after a wait and with a tolerance.
  hub.world.Seconds(1.5);
  ASSERT_TRUE(shop->cam);
  EXPECT_LT(Vector3::Distance(shop->cam->position(), shop->camToPos), 0.1f)
      << "the camera went to the shop view";
  shop->CloseShop();
  EXPECT_EQ(hub.own->states, 1);
}

TEST(HubShopScenario, ABoughtCharacterAndAWornHatShowOnTheOtherPlayersCopy) {
  ShopperAndViewer hub;
  ASSERT_NE(hub.copy, nullptr);
  auto* shop = hub.shopper->scenes().FindObjectOfType<game::Shop5>();
  ASSERT_NE(shop, nullptr);
  shop->OpenShop();
  shop->ChoseCharacterButtons(5);
  shop->BuyCharaccter();
  shop->CloseShop();
  game::SetItemInMenu* hat = nullptr;
  for (auto* s : hub.shopper->scenes().FindObjectsOfType<game::SetItemInMenu>(true))
    if (s->itemWear == 0) hat = s;
  ASSERT_NE(hat, nullptr);
  ASSERT_TRUE(hat->buttonsObject && hat->buttonsObject->activeSelf()) << "10 race flags open it";
  hat->ButtonSetItem();

  ASSERT_TRUE(hub.world.RunUntil(
      [&] {
        const net::Player* p = hub.ShopperSeenByViewer();
        // A missing property reads as 0, which matches neither 1 nor 5, so the wait lasts until
        // both values have arrived.
        return p && game::IntOr(p->properties, game::PlayerKeys::kHeroHeadItem, 0) == 1 &&
               game::IntOr(p->properties, game::PlayerKeys::kNumberOfHero, 0) == 5;
      },
      3))
      << "the viewer never saw the shopper's character and hat";
  // The properties arrive first; the copy's figure gets a moment to take them on.
  hub.world.Seconds(0.2);
  game::CharacterFigure* figure = hub.FigureOfCopy();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->character(), 5);
  EXPECT_EQ(figure->worn(game::ItemSlot::Head), 1);
  // Worn values count from 1 and items from 0, so a worn value of 1 is item 0.
  GameObject* item = figure->item(game::ItemSlot::Head, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->activeInHierarchy()) << "the hat is on the copy";
  // Of the 1600 coins stored at the start 100 are left, so the character and the hat together took
  // 1500.
  EXPECT_EQ(game::Wallet::Balance(*hub.shopper), 100);
}

}  // namespace
}  // namespace romp::test
