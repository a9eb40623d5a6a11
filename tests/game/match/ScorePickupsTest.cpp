/*
 * Drives two score counters and a one-time pickup spawner frame by frame in a quiet test app. The
 * counter tests wire up a fake sound player, and in one case a label, then write a streak, run one
 * frame and read back what was shown or sounded. The spawner tests lay box floors through Course,
 * hang a spawner above them and read where its children stand after a single frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/match/PlayersScore.h"
#include "game/match/ScoreTest.h"
#include "game/match/SpawnScoresOneTime.h"
#include "physics/BoxCollider.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Counts the one-shots a score counter asks of the character's sound player.
class CoinCounter : public Component {
 public:
  int coins = 0;
  void Coin() { ++coins; }
  const OperationTable* Operations() const override {
    // Function-local static: one table serves all instances, and the returned pointer stays valid.
    static const OperationTable table{OperationTable::Op("Coin", &CoinCounter::Coin)};
    return &table;
  }
};

TEST(ScoreTest, ShowsTheStreakAgainstTheBestAndSoundsOnlyOnARise) {
  App app(test::QuietApp("scoretest"));
  GameObject* o = app.CreateObject("Score");
  auto* counter = o->AddComponent<ScoreTest>();
  auto* label = app.CreateObject("Label")->AddComponent<Text>();
  auto* sound = app.CreateObject("Sound")->AddComponent<CoinCounter>();
  counter->textScore = label;
  counter->_soundControl_1 = sound;
  // A frame at the starting streak must stay silent, because the first row expects a total of
  // exactly 1.
  app.Frame(1.0 / 60);
  struct Row {
    int streak;
    const char* shown;
    int sounds;
  };
  // Row order matters, since best and sound count carry over. The fall from 3 to 0 keeps the best
  // at 3 and adds no sound; 0 to 1 sounds again although 1 is below the best.
  const Row rows[] = {{1, "1/1", 1}, {2, "2/2", 2}, {3, "3/3", 3},
                      {0, "0/3", 3}, {1, "1/3", 4}, {4, "4/4", 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.streak);
    counter->score = r.streak;
    app.Frame(1.0 / 60);
    EXPECT_EQ(label->text(), r.shown);
    EXPECT_EQ(sound->coins, r.sounds);
  }
  EXPECT_EQ(counter->scoreBestInt, 4);
}

TEST(PlayersScore, EveryRiseOfTheStreakSoundsTheCoinOnce) {
  App app(test::QuietApp("coinsound"));
  auto* counter = app.CreateObject("Score")->AddComponent<PlayersScore>();
  auto* sound = app.CreateObject("Sound")->AddComponent<CoinCounter>();
  counter->_soundControl_1 = sound;
  app.Frame(1.0 / 60);
  // The rises are 0 to 1, 1 to 2 and 0 to 1, hence three sounds; the drop to 0 and the repeated 1
  // are silent. The 4 coins equal 1 + 2 + 1, the streaks those rises reached.
  for (int streak : {1, 2, 0, 1, 1}) {
    counter->score = streak;
    app.Frame(1.0 / 60);
  }
  EXPECT_EQ(sound->coins, 3);
  EXPECT_EQ(counter->coins, 4);
}

// A course of boxes along z with the top at y = 0, and a pickup template that marks itself.
struct Course {
  App app{test::QuietApp("pickups")};
  Course() {
    app.templates().Register("Pickup", [](GameObject&) {});
  }
  void Floor(float fromZ, float toZ) {
    GameObject* o = app.CreateObject("Floor");
    o->transform().SetPosition({0, -0.5f, (fromZ + toZ) / 2});
    // For Floor(20.5, 30) the centre is z 25.25 and the length 9.5.
    o->AddComponent<BoxCollider>()->SetSize({4, 1, toZ - fromZ});
  }
  std::vector<Vector3> Place(Vector3 from) {
    GameObject* o = app.CreateObject("Spawner");
    o->transform().SetPosition(from);
    auto* spawner = o->AddComponent<SpawnScoresOneTime>();
    spawner->spawn = "Pickup";
    app.Frame(1.0 / 60);
    std::vector<Vector3> at;
    for (const auto& child : o->children()) at.push_back(child->transform().position());
    return at;
  }
};

TEST(SpawnScoresOneTime, PutsAPickupEveryThirteenUnitsWhereTheCourseIs) {
  Course course;
  course.Floor(0, 60);
  std::vector<Vector3> at = course.Place({0, 5, 2});
  // z = 2, 15, 28, 41, 54: five hits, then 67 is off the course and the creeping finds nothing.
  ASSERT_EQ(at.size(), 5u);
  for (size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(at[i].z, 2 + 13.0f * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(at[i].y, -0.05f, 1e-3f) << "just below the surface";
    EXPECT_NEAR(at[i].x, 0, 1e-3f);
  }
}

TEST(SpawnScoresOneTime, OverAGapItCreepsForwardToWhereTheCourseComesBack) {
  Course course;
  course.Floor(0, 10);
  // Starting at 20.5 makes z 20 the last miss and 21 the first hit of the one-unit steps.
  course.Floor(20.5f, 30);
  std::vector<Vector3> at = course.Place({0, 5, 5});
  // 5 hits; 18 misses, so it creeps 19, 20, 21 and lands at 21; then 34 misses for good.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0].z, 5, 1e-3f);
  EXPECT_NEAR(at[1].z, 21, 1e-3f);
}

}  // namespace
}  // namespace romp::game
