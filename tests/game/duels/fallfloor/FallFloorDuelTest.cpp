/*
 * Checks the falling-floor duel, from reading its layout string to breaking tiles and reaching the
 * finish. A layout has one character for each of the 14 tiles: 1 holds, 0 breaks when stepped on,
 * and 2 has already fallen. The first two tests call the static readers without a scene; the
 * others open the duel and call StartWith first, since it fills the pointers and lays a known
 * floor. From there a test moves the character or changes the room's layout, runs frames, and
 * looks at the score, the tiles and the shared string. A broken tile is written back to that
 * string as a 2, and a 2 arriving from the room drops its tile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WalkingDuelFixture.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/RoomValues.h"
#include "game/core/Tags.h"
#include "game/duels/fallfloor/Mechanics_SpawnFloor.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

constexpr int kFallFloor = 8;
// Seven pairs of "10", so an even index is a holding tile and an odd one a breaking tile. The
// tests below pick tiles 4, 6 and 3 on that basis.
constexpr const char* kPairsOf10 = "10101010101010";

TEST(FallFloorLayout, OnlyFourteenTilesOfZeroToTwoAreALayout) {
  struct Case {
    net::Value value;
    bool ok;
  };
  // Length, characters and type are each broken in turn. A number is refused even when its digits
  // would suit a layout, and so are an empty value and a null pointer.
  const std::vector<Case> cases{
      {net::Value(std::string(kPairsOf10)), true},
      {net::Value(std::string("01102210011001")), true},
      {net::Value(std::string("1010101010101")), false},    // 13
      {net::Value(std::string("101010101010102")), false},  // 15: a tile 14 does not exist
      {net::Value(std::string("1010101010101x")), false},
      {net::Value(std::string("10101010101013")), false},
      {net::Value(int32_t{10101010}), false},
      {net::Value(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mechanics_SpawnFloor::CheckedFloors(&c.value).has_value(), c.ok)
        << c.value.ToString();
  EXPECT_FALSE(Mechanics_SpawnFloor::CheckedFloors(nullptr).has_value());
}

TEST(FallFloorTiles, ATileNumberIsItsNameInDecimalDigits) {
  struct Case {
    const char* name;
    bool ok;
    int number;
  };
  // Leading zeros are accepted, so "07" is 7. A sign, a letter or an empty name is refused, and so
  // is "99999", although it is all digits.
  for (const Case& c : std::vector<Case>{{"0", true, 0},
                                         {"13", true, 13},
                                         {"07", true, 7},
                                         {"", false, 0},
                                         {"-1", false, 0},
                                         {"1a", false, 0},
                                         {"Tile3", false, 0},
                                         {"99999", false, 0}}) {
    // Starts at a value no tile has, so a reader that reports success without writing the number
    // is caught. After a refusal the number is not looked at.
    int n = -1;
    EXPECT_EQ(TriggerControllerInPers::ReadTileNumber(c.name, n), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.name;
    }
  }
}

class FallFloorDuel : public ::testing::Test {
 public:
  // Only opens the duel. Starting it is left to StartWith, because each test brings its own
  // layout.
  void SetUp() override { ASSERT_TRUE(duel.Open(kFallFloor)); }
  // The duel's start, then `layout` as the floor's, laid afresh as when the duel comes on.
  void StartWith(const std::string& layout) {
    walker = duel.StartWalking();
    ASSERT_NE(walker, nullptr);
    triggers = walker->GetComponent<TriggerControllerInPers>();
    floor = duel.block->GetComponentInChildren<Mechanics_SpawnFloor>();
    ASSERT_NE(floor, nullptr);
    // The layout must be in the room before the floor is switched off and on, since coming on is
    // what lays the tiles from it.
    duel.session->client().SetRoomProperties({{RoomKeys::kFallFoorsSync, net::Value(layout)}});
    floor->gameObject().SetActive(false);
    floor->gameObject().SetActive(true);
    duel.Frames(1);
    ASSERT_EQ(floor->blocks.size(), 14u);
  }
  std::string RoomFloors() {
    return StringOr(CurrentRoom(*duel.app)->properties, RoomKeys::kFallFoorsSync, "");
  }
  // Drops the character from just above tile i.
  void DropOnto(int i) {
    const Vector3 c = Mechanics_SpawnFloor::TileCentre(i);
    walker->transform().SetPosition({c.x, c.y + 0.3f, c.z});
    // Clears the speed left from an earlier fall, so each landing starts from rest 0.3 above the
    // tile.
    walker->GetComponent<Rigidbody>()->SetVelocity({});
  }
  bool InStartArea() {
    const Vector3 p = walker->transform().position();
    // More than 1 short of the first row of tiles, above the -129 that marks a fall, and within
    // 1.5 of the middle line.
    return p.z < Mechanics_SpawnFloor::kFirstRowZ - 1 && p.y > -129 && std::abs(p.x) <= 1.5f;
  }

  test_duels::WalkingDuelScene duel;
  ControllerPersFreeWalk* walker = nullptr;
  TriggerControllerInPers* triggers = nullptr;
  Mechanics_SpawnFloor* floor = nullptr;
};

TEST_F(FallFloorDuel, InALayoutOfTenPairsTheEvenTilesHoldAndTheOddOnesBreak) {
  StartWith(kPairsOf10);
  for (int i = 0; i < 14; ++i) {
    GameObject* tile = floor->blocks[static_cast<size_t>(i)].Get();
    ASSERT_NE(tile, nullptr);
    // The name has to be the plain index, the form ReadTileNumber turns back into a tile number.
    EXPECT_EQ(tile->name(), std::to_string(i));
    EXPECT_EQ(tile->tag(), i % 2 == 0 ? Tags::kScore10 : Tags::kEnd) << i;
  }
}

TEST_F(FallFloorDuel, AHoldingTileScoresTenOnceHoweverOftenItIsSteppedOn) {
  StartWith(kPairsOf10);
  for (int landing = 0; landing < 3; ++landing) {
    DropOnto(4);
    duel.Seconds(0.5f);
  }
  EXPECT_EQ(duel.scores->score, 10);
  // Losing its scoring tag is what keeps the tile from paying again: three landings give 10, not
  // 30.
  EXPECT_EQ(floor->blocks[4]->tag(), Tags::kUntagged);
  DropOnto(6);
  duel.Seconds(0.5f);
  EXPECT_EQ(duel.scores->score, 20) << "another holding tile";
}

TEST_F(FallFloorDuel, ABreakingTileFallsIsSharedAndTheCharacterComesBackToTheStartArea) {
  StartWith(kPairsOf10);
  DropOnto(3);
  duel.Seconds(0.3f);
  GameObject* tile = floor->blocks[3].Get();
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->GetComponent<Rigidbody>()->isKinematic()) << "it falls";
  // Only the character at index 3 has changed, from 0 to 2.
  EXPECT_EQ(RoomFloors(), "10121010101010");
  EXPECT_EQ(duel.scores->score, 0);
  bool fell = false, back = false;
  for (int i = 0; i < 250 && !back; ++i) {
    duel.Frames(1);
    // Remembered once seen, because the character is soon lifted back above -129. The return
    // counts only after the fall, so standing in the start area beforehand cannot pass for it.
    fell = fell || walker->transform().position().y < -129;
    back = fell && InStartArea();
  }
  EXPECT_TRUE(fell) << "below -129";
  EXPECT_TRUE(back) << "put back at the start, not out of the duel";
  duel.Seconds(3);
  EXPECT_EQ(floor->blocks[3].Get(), nullptr) << "destroyed 3 s after it broke";
}

TEST_F(FallFloorDuel, AMalformedLayoutFromTheRoomIsIgnoredAndNeverIndexesPastTheTiles) {
  StartWith(kPairsOf10);
  // The first is longer than the floor, the second shorter, and the third has the right length but
  // ends in a letter. Had the 2s been obeyed, tiles would have dropped, and the first string would
  // have reached past tile 13.
  for (const char* bad : {"2222222222222222222", "22222", "1010101010101z"}) {
    duel.session->client().SetRoomProperties(
        {{RoomKeys::kFallFoorsSync, net::Value(std::string(bad))}});
    duel.Frames(2);
  }
  // One count for each refused string; the valid layout set by StartWith adds none.
  EXPECT_EQ(floor->droppedLayouts, 3);
  for (auto& tile : floor->blocks) {
    ASSERT_NE(tile.Get(), nullptr);
    // Still kinematic means still standing, as a tile is released to physics when it breaks.
    EXPECT_TRUE(tile->GetComponent<Rigidbody>()->isKinematic());
  }
  // A good one again drops the tiles it marks.
  duel.session->client().SetRoomProperties(
      {{RoomKeys::kFallFoorsSync, net::Value(std::string("10101010101012"))}});
  duel.Frames(2);
  EXPECT_FALSE(floor->blocks[13]->GetComponent<Rigidbody>()->isKinematic());
  // Marking a tile the layout does not have writes nothing.
  walker->FallFloorChangeValue(14);
  // 14 and -1 are the numbers just outside the valid 0 to 13.
  walker->FallFloorChangeValue(-1);
  duel.Frames(2);
  EXPECT_EQ(RoomFloors(), "10101010101012");
}

TEST_F(FallFloorDuel, TheFinishGivesFiftyToTheFirstInAndCountsOnce) {
  StartWith(kPairsOf10);
  Transform* at = duel.block->transform().Find("FallFloorArena/FallFloorFinish");
  ASSERT_NE(at, nullptr);
  auto* box = at->gameObject().GetComponent<BoxCollider>();
  // The trigger is called directly instead of walking the character there. The second call stands
  // for entering again, and the score must stay 50 rather than become 100.
  triggers->TriggerEnter1(*box);
  triggers->TriggerEnter1(*box);
  duel.Frames(1);
  EXPECT_EQ(duel.scores->score, 50);
  EXPECT_TRUE(BoolOr(CurrentRoom(*duel.app)->Local()->properties, PlayerKeys::kFinish, false));
}

}  // namespace
}  // namespace romp::game
