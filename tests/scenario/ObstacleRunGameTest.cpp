#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PortalWalk.h"
#include "RoomReads.h"
#include "game/bots/BotApp.h"
#include "game/bots/RunnerBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/BetController.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/match/FinishMenu.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayersScore.h"
#include "game/match/Sortirovka.h"
#include "net/sync/NetworkView.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

namespace PlayerKeys = game::PlayerKeys;
namespace RoomKeys = game::RoomKeys;

constexpr int kRunMode = 6;
constexpr int kRunScene = 8;
constexpr const char* kRunPortal = "6";
constexpr int kHoldFinger = 7;

// One hub player on its way through a whole game of the obstacle run.
struct Player {
  App* app = nullptr;
  std::string name;
  int hero = 0;
  int coinsAtStart = 0;
  // Clock second from which the player holds its runner until the level ends (-1: never), so
  // the four pass different numbers of gates.
  int letGoAt = -1;
  bool holding = false;
  std::unique_ptr<game::RunnerBot> bot;
  PortalWalk walk;
};

game::BetController* OwnRunner(App& app) {
  net::NetworkView* own = game::bot::OwnView(app, game::kLevelCharacterTemplate);
  return own ? own->GetComponent<game::BetController>() : nullptr;
}

int SceneOf(App& app) { return app.scenes().activeScene().buildIndex; }

Vector2 HoldPoint(App& app) {
  return {static_cast<float>(app.screen().width()) * 0.75f,
          static_cast<float>(app.screen().height()) * 0.5f};
}

bool InRunRoom(App& app) {
  return RoomName(app).rfind("Game-", 0) == 0 && RoomInt(app, RoomKeys::kMode) == kRunMode;
}

struct ObstacleRunGame : ::testing::Test {
  ScenarioWorld world{net::SimSettings{}, 1.0 / 30.0};
  std::vector<std::unique_ptr<Player>> players;

  void SetUp() override {
    // Between two frames, as a player's hands would: walkers walk, runners run.
    world.sim().AddStepHook([this](double) {
      for (auto& p : players) Drive(*p);
    });
  }

  Player& Join(const std::string& name, int hero, int coins, int letGoAt, uint64_t seed) {
    auto p = std::make_unique<Player>();
    p->name = name;
    p->hero = hero;
    p->coinsAtStart = coins;
    p->letGoAt = letGoAt;
    p->bot = std::make_unique<game::RunnerBot>(seed);
    p->app = &OpenHub(world, name, [&](App& a) {
      StoreNickname(a, name);
      a.store().SetInt(game::ProfileKeys::kCharacterN, hero);
      a.store().SetInt(game::ProfileKeys::kCoin, coins);
    });
    players.push_back(std::move(p));
    return *players.back();
  }

  // Holds the runner where it is: the left mouse button with mouse control, a finger resting
  // on the right half of the screen with touch control.
  static void Hold(App& app, bool on) {
    if (on)
      app.input().FeedTouchDown(kHoldFinger, HoldPoint(app));
    else
      app.input().FeedTouchUp(kHoldFinger, HoldPoint(app));
    app.input().FeedMouseButton(0, on);
  }

  void StartWalk(Player& p) { ASSERT_TRUE(p.walk.Start(*p.app, kRunPortal)) << p.name; }

  void Drive(Player& p) {
    App& app = *p.app;
    if (p.walk.Frame(app)) return;
    if (SceneOf(app) != kRunScene) {
      if (p.holding) Hold(app, false);
      p.holding = false;
      return;
    }
    game::BetController* runner = OwnRunner(app);
    if (!runner || p.holding) return;
    if (p.letGoAt >= 0 && RoomInt(app, RoomKeys::kServerTime) >= p.letGoAt) {
      p.bot->Release(app);
      Hold(app, true);
      p.holding = true;
      return;
    }
    p.bot->Frame(*runner);
  }

  // Where each player is, for a failure message.
  std::string Describe() {
    std::string out;
    for (auto& p : players) {
      game::LobbyManager5* lobby = Lobby(*p->app);
      out += "\n  " + p->name + ": scene " + std::to_string(SceneOf(*p->app)) + ", room \"" +
             RoomName(*p->app) + "\"" + (p->walk.walking() ? ", walking" : "") +
             (lobby && lobby->startedGame ? ", sent" : "");
      if (game::BetController* runner = OwnRunner(*p->app)) {
        out += ", runner at z " + std::to_string(runner->transform().position().z) + " y " +
               std::to_string(runner->transform().position().y) + ", state " +
               std::to_string(runner->_playerStates_1 ? runner->_playerStates_1->statePers : -9) +
               ", jumps pressed " + std::to_string(p->bot->jumpsPressed());
      }
      if (auto* own = OwnCharacter(*p->app)) {
        const Vector3 at = own->transform().position();
        out += ", at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
               std::to_string(at.z) + ")";
      }
    }
    return out;
  }

  bool All(const std::function<bool(Player&)>& test) {
    for (auto& p : players)
      if (!test(*p)) return false;
    return true;
  }
};

TEST_F(ObstacleRunGame, FourPlayersRunThePodiumPaysTheirPlacesAndTheyGoBackToTheStartMenu) {
  // Who holds their runner from when: the points come out different for each.
  Join("Anna", 0, 40, -1, 11);
  Join("Boris", 1, 0, 15, 12);
  Join("Carla", 2, 125, 10, 13);
  Join("Dmitri", 3, 7, 5, 14);
  ASSERT_TRUE(world.RunUntil(
      [&] { return All([](Player& p) { return InHubRoom(*p.app) && OwnCharacter(*p.app); }); },
      15));
  const std::string hub = RoomName(*players[0]->app);
  for (auto& p : players) EXPECT_EQ(RoomName(*p->app), hub) << p->name;

  // The first through the gate makes the room; the others find it in the lobby's list.
  Player& first = *players[0];
  StartWalk(first);
  ASSERT_TRUE(world.RunUntil([&] { return Lobby(*first.app)->startedGame; }, 5))
      << "the walk reached the portal";
  EXPECT_EQ(game::LobbyManager5::NUMBERMODE(*first.app), kRunMode);
  ASSERT_TRUE(
      world.RunUntil([&] { return InRunRoom(*first.app) && SceneOf(*first.app) == kRunScene; }, 8));
  // One after the other, so nobody walks into another's back.
  for (size_t i = 1; i < players.size(); ++i) {
    StartWalk(*players[i]);
    ASSERT_TRUE(world.RunUntil([&] { return Lobby(*players[i]->app)->startedGame; }, 5))
        << Describe();
  }
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return All([&](Player& p) {
          return InRunRoom(*p.app) && RoomName(*p.app) == RoomName(*first.app) &&
                 SceneOf(*p.app) == kRunScene;
        });
      },
      10))
      << Describe();
  const std::string gameRoom = RoomName(*first.app);
  for (auto& p : players) {
    SCOPED_TRACE(p->name);
    EXPECT_EQ(game::LobbyManager5::NUMBERMODE(*p->app), kRunMode);
    EXPECT_EQ(ScenarioWorld::ClientOf(*p->app).Room()->PlayerCount(), 4u);
    EXPECT_TRUE(Characters(*p->app).empty()) << "the hub characters stayed in the hub";
  }

  // The level plays to the end of its clock; the panel then opens on every client.
  auto panelOpen = [](App& a) {
    auto* panel = a.scenes().FindObjectOfType<game::PanelFinishLevel>();
    return panel && panel->IsOpen();
  };
  ASSERT_TRUE(
      world.RunUntil([&] { return All([&](Player& p) { return panelOpen(*p.app); }); }, 330));
  EXPECT_GE(RoomInt(*first.app, RoomKeys::kServerTime), 300);
  std::map<std::string, int> points;
  std::map<std::string, int> heroOf;
  for (auto& p : players) {
    heroOf[p->name] = p->hero;
    SCOPED_TRACE(p->name);
    EXPECT_GT(p->bot->tapsPressed(), 0) << "the bot started its run with a tap";
    auto* counter = p->app->scenes().FindObjectOfType<game::PlayersScore>();
    ASSERT_NE(counter, nullptr);
    points[p->name] = counter->coins;
    // The level's points are paid one to one as coins the moment the panel opens.
    EXPECT_EQ(p->app->store().GetInt(game::ProfileKeys::kCoin), p->coinsAtStart + counter->coins);
    for (auto& viewer : players)
      EXPECT_EQ(SeenPlayerInt(*viewer->app, p->name, PlayerKeys::kScore), counter->coins)
          << "as " << viewer->name << " sees it";
  }
  std::set<int> distinct;
  for (const auto& [name, pts] : points) distinct.insert(pts);
  EXPECT_EQ(distinct.size(), points.size()) << "the four scored different points:" << [&] {
    std::string all;
    for (const auto& [name, pts] : points) all += " " + name + " " + std::to_string(pts);
    return all + Describe();
  }();
  EXPECT_GT(points["Dmitri"], 0) << "even the first to stop passed some gates";

  // The host moves the room on to the final results.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return All([](Player& p) {
          return SceneOf(*p.app) == game::Scenes::kFinalResults &&
                 p.app->scenes().FindObjectOfType<game::FinishMenu>();
        });
      },
      10));
  // The bonuses are paid 1.3 s after the podium opens, and "FullScore" goes back to 0.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return All([&](Player& p) {
          for (auto& other : players)
            if (SeenPlayerInt(*p.app, other->name, PlayerKeys::kFullScore) != 0) return false;
          return !p.app->scenes().FindObjectOfType<game::FinishMenu>()->IsInvoking();
        });
      },
      5));

  // The ranking: the totals in the room's player order through the tables' own sort.
  std::vector<std::string> order;
  std::vector<int> totals;
  for (const auto& [number, p] : ScenarioWorld::ClientOf(*first.app).Room()->players) {
    order.push_back(p.nickname);
    totals.push_back(points.at(p.nickname));
  }
  game::Sortirovka(totals, order);
  const std::vector<int> bonus{300, 225, 150, 75};
  std::vector<int> withBonus = totals;
  for (size_t place = 0; place < withBonus.size(); ++place) withBonus[place] += bonus[place];
  for (auto& p : players) {
    SCOPED_TRACE(p->name);
    App& app = *p->app;
    auto* menu = app.scenes().FindObjectOfType<game::FinishMenu>();
    EXPECT_EQ(menu->nicknamesPlayers, order);
    EXPECT_EQ(menu->scoresPlayers, withBonus);
    const size_t place =
        static_cast<size_t>(std::find(order.begin(), order.end(), p->name) - order.begin());
    ASSERT_LT(place, order.size());
    const int expected = p->coinsAtStart + points[p->name] + bonus[place];
    EXPECT_EQ(app.store().GetInt(game::ProfileKeys::kCoin), expected);
    EXPECT_EQ(app.store().PendingChanges(), 0u) << "the bonus is flushed at once";
    // Each place's label and the character of the one who stands there.
    const std::array<const game::PodiumModels*, 4> steps{&menu->pers1st, &menu->pers2nd,
                                                         &menu->pers3rd, &menu->pers4th};
    for (size_t s = 0; s < order.size(); ++s) {
      EXPECT_EQ(menu->textsNames[s]->text(), order[s]);
      EXPECT_EQ(menu->textsCoins[s]->text(), std::to_string(withBonus[s]));
      const int hero = heroOf.at(order[s]);
      for (size_t m = 0; m < steps[s]->size(); ++m)
        EXPECT_EQ((*steps[s])[m]->activeSelf(), static_cast<int>(m) == hero)
            << "place " << s + 1 << ", model " << m;
    }
  }

  // The exit button takes each of them back to the start menu, whose lobby hands them on.
  for (auto& p : players) {
    GameObject* exit = p->app->scenes().Find("ButtonLeave");
    ASSERT_TRUE(exit && exit->GetComponent<Button>()) << p->name;
    exit->GetComponent<Button>()->onClick.Invoke();
  }
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return All([](Player& p) {
          return SceneOf(*p.app) == game::Scenes::kEntry && AtMenuLobby(*p.app);
        });
      },
      15))
      << Describe();
  for (auto& p : players) {
    SCOPED_TRACE(p->name);
    EXPECT_FALSE(ScenarioWorld::ClientOf(*p->app).InRoom()) << "left " << gameRoom;
    EXPECT_TRUE(Characters(*p->app).empty()) << "no character outlives the game";
    EXPECT_EQ(p->app->log().ErrorCount(), 0u);
  }
}

}  // namespace
}  // namespace romp::test
