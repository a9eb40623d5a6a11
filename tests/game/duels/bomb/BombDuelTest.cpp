// The bomb duel in the duels scene, one player alone: the circle, the camera, the hold clock
// and a fresh start each time its root comes on.

#include <gtest/gtest.h>

#include "game/core/InitializationObjects.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/bomb/BombController.h"
#include "game/duels/bomb/BombRules.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {
namespace {

constexpr int kBombBlock = 0;

struct BombDuelAlone : ::testing::Test, test_duels::DuelBlockScene {
  BombController* bomb = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kBombBlock));
    bomb = app->scenes().FindObjectOfType<BombController>(true);
    ASSERT_NE(bomb, nullptr);
    Start(kBombBlock);
  }
  bool Blinking() const { return bomb->bombAnim->GetBool("blink"); }
  bool Finished() const {
    return BoolOr(CurrentRoom(*app)->Local()->properties, PlayerKeys::kFinish, false);
  }
};

TEST_F(BombDuelAlone, OnlyThePlayersSeatIsShownAndTheCameraTakesItsMount) {
  ASSERT_EQ(bomb->playersInGame.size(), 1u);
  EXPECT_TRUE(bomb->personages[0]->activeSelf());
  EXPECT_FALSE(bomb->cameraMounts[1]->parent()->activeSelf()) << "empty seats stay hidden";
  EXPECT_LT(Vector3::Distance(bomb->cam->transform().position(),
                              bomb->cameraMounts[0]->transform().position()),
            0.01f);
  EXPECT_EQ(bomb->timers[0]->text(), "25");
}

// Alone the player cannot pass: it holds the bomb from 2 s on, sees it blink after 5 s and is
// out after 8 s, with the 25 points of a player alone.
TEST_F(BombDuelAlone, AHolderWhoNeverPassesBlinksAfterFiveSecondsAndIsOutAfterEight) {
  Seconds(2.1f);
  ASSERT_TRUE(bomb->LocalHolds()) << "the host hands itself the bomb";
  EXPECT_FALSE(bomb->initialization1->CastleBombInterface->activeSelf())
      << "no pass panel with nobody to pass to";
  Seconds(4.8f);
  EXPECT_FALSE(Blinking());
  Seconds(0.4f);
  EXPECT_TRUE(Blinking());
  Seconds(2.6f);
  EXPECT_TRUE(bomb->canPlay);
  EXPECT_FALSE(Finished());
  Seconds(0.4f);
  EXPECT_FALSE(bomb->canPlay);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(scores->score, 25);
  EXPECT_TRUE(bomb->playersInGame.empty());
}

TEST_F(BombDuelAlone, EachTurnOfTheDuelStartsWithTheWholeCircleAndAFreshCounter) {
  Seconds(11);
  ASSERT_FALSE(bomb->canPlay);
  block->SetActive(false);
  Frames(1);
  block->SetActive(true);
  Frames(1);
  EXPECT_TRUE(bomb->canPlay);
  EXPECT_TRUE(bomb->addScore);
  EXPECT_EQ(bomb->playersInGame.size(), 1u);
  EXPECT_EQ(bomb->personages.size(), 1u);
  EXPECT_EQ(bomb->currentBombNumber, BombRules::kStartCounter);
  EXPECT_FALSE(bomb->pesrAnims[0]->GetBool("down"));
  EXPECT_FALSE(bomb->LocalHolds()) << "a new first holder comes after 2 s";
}

}  // namespace
}  // namespace romp::game
