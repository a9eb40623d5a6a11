/*
 * Checks the progress bar that shows a client's fellow players as markers. Three apps load the
 * bar's scene and join one room, two of them publish a hero number and a position as player
 * properties, and the test reads the markers back from the bars of the first and the third. Later
 * reads follow a move and a departure, to see the markers updated and handed on.
 */
#include <gtest/gtest.h>

#include "ScenarioWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/match/ProgressBar.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

// A course scene with a progress bar of three markers for the other players.
void SetUpCourse(App& app) {
  app.scenes().AddScene(0, "Course", [](App& a) {
    GameObject* flags = a.CreateObject("Flags");
    for (float z : {0.0f, 10.0f, 60.0f})
      a.CreateObject("Flag", flags)->transform().SetPosition({0, 0, z});
    GameObject* o = a.CreateObject("ProgressBar");
    auto* bar = o->AddComponent<game::ProgressBar>();
    bar->flagsParent = flags;
    bar->ImagesForIcons = {{"hero0"}, {"hero1"}, {"hero2"}};
    // Each marker nests as Marker, Icon with the Image, Nick with the Text. Only the
    // RectTransforms are handed over here; the object, image and text lists that Read uses are
    // left for the bar to fill.
    for (int i = 0; i < 3; ++i) {
      GameObject* marker = a.CreateObject("Marker" + std::to_string(i), o);
      GameObject* icon = a.CreateObject("Icon", marker);
      icon->AddComponent<Image>();
      a.CreateObject("Nick", icon)->AddComponent<Text>();
      bar->iconPersonages.emplace_back(marker->AddComponent<RectTransform>());
    }
  });
}

struct Marker {
  bool shown;
  std::string nick;
  std::string icon;
  float x;
};

// The bar's lists run in parallel, so k picks the same marker in all four. The result is a copy
// and does not follow later changes.
Marker Read(game::ProgressBar& bar, size_t k) {
  GameObject* o = bar.iconPersonagesObj[k].Get();
  return {o->activeSelf(), bar.iconPersonagesText[k]->text(),
          bar.iconPersonagesImage[k]->sprite().name, bar.iconPersonages[k]->anchoredPosition().x};
}

TEST(ProgressMarkers, OtherPlayersAppearInRoomOrderAtTheirScalePosAndGoWhenTheyLeave) {
  ScenarioWorld world;
  std::vector<App*> apps;
  // Each app is in the room before the next one connects, which fixes the room order as p1, p2,
  // p3.
  for (const char* name : {"p1", "p2", "p3"}) {
    App& app = world.AddApp(name, SetUpCourse);
    app.scenes().LoadScene(0);
    auto& c = ScenarioWorld::ClientOf(app);
    c.Connect();
    ASSERT_TRUE(world.RunUntil([&] { return c.IsConnected(); }));
    c.JoinOrCreateRoom("course", net::RoomOptions{});
    ASSERT_TRUE(world.RunUntil([&] { return c.InRoom(); }));
    apps.push_back(&app);
  }
  // p2 gets the higher hero number and the higher position, so ordering by either, lowest first,
  // would put p3 in marker 0. Finding p2 there shows that room order decides.
  ScenarioWorld::ClientOf(*apps[1]).SetLocalPlayerProperties(
      {{game::PlayerKeys::kNumberOfHero, net::Value(2)},
       {game::PlayerKeys::kScalePos, net::Value(120)}});
  ScenarioWorld::ClientOf(*apps[2]).SetLocalPlayerProperties(
      {{game::PlayerKeys::kNumberOfHero, net::Value(1)},
       {game::PlayerKeys::kScalePos, net::Value(40)}});
  world.Seconds(0.5);

  auto& bar = *apps[0]->scenes().FindObjectOfType<game::ProgressBar>();
  Marker m0 = Read(bar, 0), m1 = Read(bar, 1), m2 = Read(bar, 2);
  EXPECT_TRUE(m0.shown);
  EXPECT_EQ(m0.nick, "p2");
  EXPECT_EQ(m0.icon, "hero2");
  EXPECT_FLOAT_EQ(m0.x, 120);
  EXPECT_TRUE(m1.shown);
  EXPECT_EQ(m1.nick, "p3");
  EXPECT_EQ(m1.icon, "hero1");
  EXPECT_FLOAT_EQ(m1.x, 40);
  EXPECT_FALSE(m2.shown);

  // A move shows at once; the mover's own bar shows only the two others.
  ScenarioWorld::ClientOf(*apps[2]).SetLocalPlayerProperties(
      {{game::PlayerKeys::kScalePos, net::Value(75)}});
  world.Seconds(0.3);
  EXPECT_FLOAT_EQ(Read(bar, 1).x, 75);
  auto& third = *apps[2]->scenes().FindObjectOfType<game::ProgressBar>();
  EXPECT_EQ(Read(third, 0).nick, "p1");
  EXPECT_EQ(Read(third, 1).nick, "p2");
  EXPECT_FALSE(Read(third, 2).shown);

  // With p2 gone, p3 has to move up from marker 1 to marker 0, leaving no gap.
  ScenarioWorld::ClientOf(*apps[1]).LeaveRoom();
  world.Seconds(0.5);
  EXPECT_TRUE(Read(bar, 0).shown);
  EXPECT_EQ(Read(bar, 0).nick, "p3");
  EXPECT_FALSE(Read(bar, 1).shown);
  EXPECT_FALSE(Read(bar, 2).shown);
}

}  // namespace
}  // namespace romp::test
