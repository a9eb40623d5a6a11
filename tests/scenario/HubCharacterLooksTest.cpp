/*
 * Checks that a player's chosen hero and items appear on its hub character in its own client and
 * in another's, and that later changes follow. The first player's choices go into its store before
 * its hub opens, and both clients are then asked for the figure with that player's number. Next,
 * new player properties are set while both stand in the room, and the viewer's copy is read again.
 * The viewer's own figure is read last, to show that nothing spilled over.
 */
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"

namespace romp::test {
namespace {

// The figure of the character that player `owner` owns, as `viewer` sees it.
game::CharacterFigure* FigureOf(App& viewer, uint32_t owner) {
  // A view that has the right owner but no HubCharacterModel is passed over. Null means no such
  // character was found, or that its model holds no figure, so callers assert on the result first.
  for (net::NetworkView* v : Characters(viewer))
    if (v->ownerNumber() == owner)
      if (auto* look = v->GetComponent<game::HubCharacterModel>()) return look->figure.Get();
  return nullptr;
}

// An item counts as worn only if it exists and it and its parents are active.
bool Wears(const game::CharacterFigure& f, game::ItemSlot slot, int index) {
  const GameObject* item = f.item(slot, index);
  return item && item->activeInHierarchy();
}

TEST(HubCharacterLooks, EveryClientShowsTheOwnersCharacterAndItemsAndFollowsChanges) {
  ScenarioWorld world;
  App& dressed = OpenHub(world, "dressed", [](App& a) {
    a.store().SetInt(game::ProfileKeys::kCharacterN, 12);
    a.store().SetInt(game::ProfileKeys::kHeroHeadItem, 3);  // the crown
    a.store().SetInt(game::ProfileKeys::kHeroBackItem, 2);  // the wings
  });
  App& viewer = OpenHub(world, "viewer");
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return InHubRoom(dressed) && InHubRoom(viewer) && Characters(viewer).size() == 2 &&
               Characters(dressed).size() == 2;
      },
      5));
  world.Seconds(0.2);
  // Taken from the owner's client but used to search in both apps, because the number means the
  // same player throughout the room.
  const uint32_t owner = ScenarioWorld::ClientOf(dressed).LocalPlayerNumber();
  for (App* app : {&dressed, &viewer}) {
    SCOPED_TRACE(app == &dressed ? "own copy" : "the other client's copy");
    game::CharacterFigure* f = FigureOf(*app, owner);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->character(), 12);
    // Stored item values are one higher than the figure's index, and 0 means none: the stored 3 is
    // head item 2, and the stored 2 is back item 1.
    EXPECT_TRUE(Wears(*f, game::ItemSlot::Head, 2));
    EXPECT_TRUE(Wears(*f, game::ItemSlot::Back, 1));
    EXPECT_FALSE(Wears(*f, game::ItemSlot::Face, 0));
  }

  // A purchase and a stand's change while standing in the hub: the copy follows.
  ScenarioWorld::ClientOf(dressed).SetLocalPlayerProperties(
      {{game::PlayerKeys::kNumberOfHero, net::Value(int32_t{4})},
       {game::PlayerKeys::kHeroHeadItem, net::Value(int32_t{0})},
       {game::PlayerKeys::kHeroFaceItem, net::Value(int32_t{3})}});
  world.Seconds(0.3);
  game::CharacterFigure* seen = FigureOf(viewer, owner);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->character(), 4);
  EXPECT_FALSE(Wears(*seen, game::ItemSlot::Head, 2)) << "the crown came off";
  EXPECT_TRUE(Wears(*seen, game::ItemSlot::Face, 2)) << "the moustache went on";
  // The back item was not among the properties just set, so a partial update has to leave it
  // alone.
  EXPECT_TRUE(Wears(*seen, game::ItemSlot::Back, 1)) << "the wings stay";

  // The viewer's own character keeps its own look.
  game::CharacterFigure* mine =
      FigureOf(viewer, ScenarioWorld::ClientOf(viewer).LocalPlayerNumber());
  ASSERT_NE(mine, nullptr);
  // The viewer stored no hero, so it stays at 0 while the other player went from 12 to 4.
  EXPECT_EQ(mine->character(), 0);
}

}  // namespace
}  // namespace romp::test
