#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ProfileStore.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/match/FinishMenu.h"
#include "game/match/PlayersScore.h"
#include "net/server/Room.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"
#include "scenario/ScenarioWorld.h"

namespace romp::game {
namespace {

using test::ScenarioWorld;

constexpr const char* kRoom = "Game-7001";
constexpr int kStartCoins = 20;

std::filesystem::path ProfileDir(const std::string& test, const std::string& player) {
  return std::filesystem::path(::testing::TempDir()) / ("final-" + test + "-" + player);
}

// A party room of n players, each with a party total and a character, that the host takes to
// the final results scene. Every app keeps its profile in a file of its own.
struct PartyEnd {
  ScenarioWorld world;
  std::vector<App*> apps;
  std::vector<std::filesystem::path> profiles;

  // `nicknames`, when given, replaces the players' names (A, B, ...).
  PartyEnd(const std::string& test, const std::vector<int>& fullScores,
           const std::vector<int>& heroes, const std::vector<std::string>& nicknames = {}) {
    for (size_t i = 0; i < fullScores.size(); ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      profiles.push_back(ProfileDir(test, name));
      std::filesystem::remove_all(profiles.back());
      App& app = world.AddApp(name, [&](App& a) {
        a.store().Open(profiles.back());
        a.store().SetInt(ProfileKeys::kCoin, kStartCoins);
        a.store().Flush();
        RegisterGameScenes(a);
      });
      auto& client = ScenarioWorld::ClientOf(app);
      if (i < nicknames.size()) client.SetNickname(nicknames[i]);
      EXPECT_TRUE(client.Connect());
      EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
      net::RoomOptions options;
      options.maxPlayers = 8;
      EXPECT_TRUE(i == 0 ? client.CreateRoom(kRoom, options) : client.JoinRoom(kRoom));
      EXPECT_TRUE(world.RunUntil([&] { return client.InRoom(); }));
      client.SetLocalPlayerProperties(
          {{PlayerKeys::kFullScore, net::Value(int32_t{fullScores[i]})},
           {PlayerKeys::kNumberOfHero, net::Value(int32_t{heroes[i]})}});
      apps.push_back(&app);
    }
    world.Seconds(0.3);
    EXPECT_TRUE(ScenarioWorld::Session(*apps[0]).LoadScene(Scenes::kFinalResults));
    EXPECT_TRUE(world.RunUntil([&] {
      for (App* a : apps)
        if (!Menu(*a)) return false;
      return true;
    }));
  }

  static FinishMenu* Menu(App& app) { return app.scenes().FindObjectOfType<FinishMenu>(); }
  static std::string TextOf(const ObjectRef<Text>& t) { return t.Get() ? t->text() : "<none>"; }
  static bool Shown(const ObjectRef<Text>& t) {
    return t.Get() && t->gameObject().activeInHierarchy();
  }
  int Coins(size_t i) const { return apps[i]->store().GetInt(ProfileKeys::kCoin); }
  // What a fresh read of player i's profile file holds.
  int CoinsOnDisk(size_t i) const {
    Log log;
    log.SetEcho(false);
    ProfileStore reread(log);
    reread.Open(profiles[i]);
    return reread.GetInt(ProfileKeys::kCoin);
  }
};

TEST(FinalResultsPodium, PlaceBonusesByPlayerCountFollowTheSortOrderAndArePaidToDisk) {
  struct Case {
    const char* name;
    std::vector<int> fullScores;  // players A, B, ... in room order
    std::vector<std::string> podium;
    std::vector<std::string> bonusLabels;
    std::vector<std::string> totalsAfter;
    std::vector<int> bonusOfPlayer;  // coins paid to A, B, ...
  };
  const Case cases[] = {
      {"alone", {40}, {"A"}, {"+100"}, {"140"}, {100}},
      {"two", {10, 30}, {"B", "A"}, {"+150", "+75"}, {"180", "85"}, {75, 150}},
      {"three-tied",
       {10, 10, 10},
       {"A", "B", "C"},
       {"+250", "+150", "+75"},
       {"260", "160", "85"},
       {250, 150, 75}},
      // Two tied leaders come out in the order the exchange sort leaves them: B before C.
      {"three-two-tied",
       {5, 9, 9},
       {"B", "C", "A"},
       {"+250", "+150", "+75"},
       {"259", "159", "80"},
       {75, 250, 150}},
      {"four",
       {1, 2, 3, 4},
       {"D", "C", "B", "A"},
       {"+300", "+225", "+150", "+75"},
       {"304", "228", "152", "76"},
       {75, 150, 225, 300}},
      {"five", {1, 2, 3, 4, 5}, {"E", "D", "C", "B"}, {}, {"5", "4", "3", "2"}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartyEnd party(c.name, c.fullScores, std::vector<int>(c.fullScores.size(), 0));
    party.world.Seconds(1.5);  // ranking at 0.2 s, labels at 0.5 s, payment at 1.3 s

    for (size_t i = 0; i < party.apps.size(); ++i) {
      SCOPED_TRACE(i);
      FinishMenu& menu = *PartyEnd::Menu(*party.apps[i]);
      for (size_t p = 0; p < kPodiumPlaces; ++p) {
        const bool listed = p < c.podium.size();
        EXPECT_EQ(PartyEnd::TextOf(menu.textsNames[p]), listed ? c.podium[p] : "");
        if (listed) {
          EXPECT_EQ(PartyEnd::TextOf(menu.textsCoins[p]), c.totalsAfter[p]);
        }
        EXPECT_EQ(PartyEnd::Shown(menu.textsCoins[p]), listed) << "place " << p + 1;
        const bool bonus = p < c.bonusLabels.size();
        EXPECT_EQ(PartyEnd::Shown(menu.textsBonus[p]), bonus) << "place " << p + 1;
        if (bonus) {
          EXPECT_EQ(PartyEnd::TextOf(menu.textsBonus[p]), c.bonusLabels[p]);
        }
      }
      EXPECT_EQ(party.Coins(i), kStartCoins + c.bonusOfPlayer[i]);
      EXPECT_EQ(party.CoinsOnDisk(i), kStartCoins + c.bonusOfPlayer[i]) << "flushed at once";
    }

    // Paid games start the next party from 0; a room too large for bonuses keeps its totals.
    const net::ClientRoom* room = ScenarioWorld::ClientOf(*party.apps[0]).Room();
    ASSERT_NE(room, nullptr);
    for (const auto& [number, player] : room->players)
      EXPECT_EQ(PlayerInt(player, PlayerKeys::kFullScore),
                c.bonusLabels.empty() ? c.fullScores[number - 1] : 0)
          << player.nickname;
  }
}

TEST(FinalResultsPodium, TheHostHidesTheRoomAndNothingIsPaidBeforeTheBonusesAreAdded) {
  PartyEnd party("timing", {3, 8}, {0, 0});
  party.world.Seconds(0.1);
  const net::Room* served = party.world.server().FindRoom(
      ScenarioWorld::ClientOf(*party.apps[0]).Settings().gameVersion, kRoom);
  ASSERT_NE(served, nullptr);
  EXPECT_FALSE(served->Options().visible) << "out of the lobby lists";
  party.world.Seconds(1.0);  // 1.1 s: labels up, bonuses not yet added
  FinishMenu& menu = *PartyEnd::Menu(*party.apps[1]);
  EXPECT_EQ(PartyEnd::TextOf(menu.textsBonus[0]), "+150");
  EXPECT_EQ(PartyEnd::TextOf(menu.textsCoins[0]), "8");
  EXPECT_EQ(party.Coins(1), kStartCoins);
  party.world.Seconds(0.3);
  EXPECT_EQ(PartyEnd::TextOf(menu.textsCoins[0]), "158");
  EXPECT_EQ(party.Coins(1), kStartCoins + 150);
}

TEST(FinalResultsPodium, EachStepShowsItsPlayersCharacterAndStartsItsAnimation) {
  // Characters by room order; 99 and -1 are numbers the podium has no model for.
  PartyEnd party("models", {10, 40, 30, 20}, {5, 27, 99, -1});
  party.world.Seconds(0.3);
  FinishMenu& menu = *PartyEnd::Menu(*party.apps[0]);
  const std::vector<int> expected{27, 0, 0, 5};  // places 1..4 are B, C, D, A
  const PodiumModels* places[] = {&menu.pers1st, &menu.pers2nd, &menu.pers3rd, &menu.pers4th};
  for (size_t p = 0; p < kPodiumPlaces; ++p) {
    SCOPED_TRACE(p);
    ASSERT_EQ(places[p]->size(), 28u);
    for (size_t k = 0; k < places[p]->size(); ++k) {
      GameObject* model = (*places[p])[k].Get();
      ASSERT_NE(model, nullptr);
      const bool onStep = static_cast<int>(k) == expected[p];
      EXPECT_EQ(model->activeSelf(), onStep) << "model " << k;
      EXPECT_EQ(model->GetComponent<Animator>()->GetBool("stop"), !onStep) << "model " << k;
    }
  }
}

// Whether the character standing on a step is outlined (every part of it).
bool StepOutlined(const PodiumModels& models) {
  for (const auto& m : models)
    if (GameObject* model = m.Get(); model && model->activeSelf()) {
      std::vector<MeshRenderer*> parts = model->GetComponentsInChildren<MeshRenderer>();
      return !parts.empty() &&
             std::all_of(parts.begin(), parts.end(), [](MeshRenderer* r) { return r->outline(); });
    }
  return false;
}

TEST(FinalResultsPodium, EveryPlayerSeesItsOwnPlaceMarkedAndTheCoinsItWasPaid) {
  struct Case {
    const char* name;
    std::vector<int> fullScores;
    std::vector<std::string> nicknames;  // empty: A, B, ...
    std::vector<int> placeOfPlayer;      // 0 = first
    std::vector<std::string> reward;     // the reward panel's line per player; "" = hidden
    std::vector<int> paid;
  };
  const Case cases[] = {
      {"three",
       {10, 30, 20},
       {},
       {2, 0, 1},
       {"+75 coins", "+250 coins", "+150 coins"},
       {75, 250, 150}},
      // One name, two players: each is marked and paid at its own place, not at the first
      // place that carries the name.
      {"same-name", {10, 30}, {"Twin", "Twin"}, {1, 0}, {"+75 coins", "+150 coins"}, {75, 150}},
      // No bonus among five; the one off the podium is told its place.
      {"five",
       {1, 2, 3, 4, 5},
       {},
       {4, 3, 2, 1, 0},
       {"You: place 5", "", "", "", ""},
       {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartyEnd party(std::string("you-") + c.name, c.fullScores,
                   std::vector<int>(c.fullScores.size(), 0), c.nicknames);
    party.world.Seconds(1.5);
    for (size_t i = 0; i < party.apps.size(); ++i) {
      SCOPED_TRACE(i);
      FinishMenu& menu = *PartyEnd::Menu(*party.apps[i]);
      const PodiumModels* places[] = {&menu.pers1st, &menu.pers2nd, &menu.pers3rd, &menu.pers4th};
      ASSERT_EQ(menu.textsYou.size(), size_t{kPodiumPlaces});
      for (int p = 0; p < kPodiumPlaces; ++p) {
        const bool mine = p == c.placeOfPlayer[i];
        EXPECT_EQ(PartyEnd::Shown(menu.textsYou[static_cast<size_t>(p)]), mine)
            << "place " << p + 1;
        EXPECT_EQ(StepOutlined(*places[p]), mine) << "place " << p + 1;
      }
      if (c.placeOfPlayer[i] < kPodiumPlaces) {
        EXPECT_EQ(PartyEnd::TextOf(menu.textsYou[static_cast<size_t>(c.placeOfPlayer[i])]), "You");
      }
      const bool rewardShown = !c.reward[i].empty();
      ASSERT_NE(menu.panelReward.Get(), nullptr);
      EXPECT_EQ(menu.panelReward->activeInHierarchy(), rewardShown);
      if (rewardShown) {
        EXPECT_EQ(PartyEnd::TextOf(menu.textReward), c.reward[i]);
      }
      EXPECT_EQ(party.Coins(i), kStartCoins + c.paid[i]);
    }
  }
}

}  // namespace
}  // namespace romp::game
