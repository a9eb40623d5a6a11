/*
 * Checks the save guide, which hands out flags a limited number of times per profile, and the
 * bounds of the checkpoint choice. FlagPanel puts ChangeSpawn and GuideClickToSave on one object,
 * and a first frame must run before the guide is used, since that is when it picks up its
 * ChangeSpawn. The number of showings lives in the profile store, while the flag stock lives in
 * ChangeSpawn.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/ChangeSpawn.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

struct FlagPanel {
  App app{test::QuietApp("flags")};
  ChangeSpawn* spawn = nullptr;
  GuideClickToSave* guide = nullptr;
  GameObject* guidePanel = nullptr;
  Text* stock = nullptr;

  FlagPanel() {
    // Lasts until the constructor returns, so the objects are created and wired inside the scope,
    // before a test runs a frame.
    SceneManager::BuildScope scope(app.scenes());
    GameObject* o = app.CreateObject("ChangeSpawn");
    spawn = o->AddComponent<ChangeSpawn>();
    guide = o->AddComponent<GuideClickToSave>();
    guidePanel = app.CreateObject("GuideSavePanel");
    guidePanel->SetActive(false);
    guide->guideSavePanel = guidePanel;
    stock = app.CreateObject("FlagText")->AddComponent<Text>();
    spawn->flagText = stock;
  }
};

TEST(GuideClickToSave, OpensAtMostThreeTimesPerProfileAndEachTimeGrantsTwoFlags) {
  FlagPanel f;
  f.app.Frame(0.02);  // Start takes the flag panel
  ASSERT_EQ(f.guide->changeSpawn.Get(), f.spawn);
  for (int shown = 1; shown <= 3; ++shown) {
    SCOPED_TRACE(shown);
    f.spawn->stay = false;  // even while running the guide adds flags instead of dropping one
    f.guide->OnStartGuideSave();
    EXPECT_TRUE(f.guidePanel->activeSelf());
    EXPECT_TRUE(f.spawn->stay);
    // The stock starts at 1 and gains 2 per showing: 3, 5, then 7.
    EXPECT_EQ(f.spawn->currentNumberOfFlag, 1 + 2 * shown);
    EXPECT_EQ(f.stock->text(), std::to_string(1 + 2 * shown));
    EXPECT_EQ(f.app.store().GetInt(ProfileKeys::kGuideClickToSave), shown);
    EXPECT_EQ(f.app.store().PendingChanges(), 0u) << "flushed";
    f.guide->CloseGuideSave();
    EXPECT_FALSE(f.guidePanel->activeSelf());
  }
  f.guide->OnStartGuideSave();
  EXPECT_FALSE(f.guidePanel->activeSelf()) << "a fourth time shows nothing";
  EXPECT_EQ(f.spawn->currentNumberOfFlag, 7);
  EXPECT_EQ(f.app.store().GetInt(ProfileKeys::kGuideClickToSave), 3);
}

TEST(GuideClickToSave, AProfileThatSawItThreeTimesNeverSeesItAgain) {
  FlagPanel f;
  // Stored before the first frame, so the count is in place when the guide starts.
  f.app.store().SetInt(ProfileKeys::kGuideClickToSave, 3);
  f.app.Frame(0.02);
  f.guide->OnStartGuideSave();
  EXPECT_FALSE(f.guidePanel->activeSelf());
  EXPECT_EQ(f.spawn->currentNumberOfFlag, 1);
}

TEST(ChangeSpawn, TheCheckpointChoiceStaysBetweenTheFirstAndTheFurthestFlag) {
  FlagPanel f;
  f.app.store().SetInt("scalePosBet", 2);
  f.app.Frame(0.02);
  f.spawn->OpenPanel();
  EXPECT_EQ(f.spawn->maxSpawn, 2);
  struct Step {
    int change;
    int expected;
  };
  // From 0 the choice climbs to 1 and 2, stays at 2 for another +1 and for +5, then goes down to 0
  // and stays there on a further -1.
  for (Step s : {Step{-1, 0}, Step{1, 1}, Step{1, 2}, Step{1, 2}, Step{5, 2}, Step{-1, 1},
                 Step{-1, 0}, Step{-1, 0}}) {
    f.spawn->ChangePos(s.change);
    EXPECT_EQ(f.spawn->currentSpawn, s.expected) << "change " << s.change;
  }
}

}  // namespace
}  // namespace romp::game
