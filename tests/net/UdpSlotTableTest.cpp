// The table that gives our UDP connections their ids: an id finds its object by index, and
// an id kept after its object is gone never finds the object that took the slot next.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "net/udp/SlotTable.h"

namespace romp::net::udp::test {
namespace {

struct Item {
  int value = 0;
};

std::unique_ptr<Item> MakeItem(int value) { return std::make_unique<Item>(Item{value}); }

TEST(UdpSlotTable, IdsFindTheirOwnObjectAndNoIdIsZero) {
  SlotTable<Item> table;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(table.Add(MakeItem(i)));
  std::set<uint32_t> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size());
  EXPECT_EQ(distinct.count(0u), 0u);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(table.Find(ids[static_cast<size_t>(i)]), nullptr);
    EXPECT_EQ(table.Find(ids[static_cast<size_t>(i)])->value, i);
  }
  EXPECT_EQ(table.Size(), 5u);
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(ids.back() + 1), nullptr) << "a slot never used";
}

TEST(UdpSlotTable, AnErasedIdFindsNothingEvenAfterItsSlotIsReused) {
  SlotTable<Item> table;
  uint32_t first = table.Add(MakeItem(1));
  uint32_t kept = table.Add(MakeItem(2));
  ASSERT_TRUE(table.Erase(first));
  EXPECT_FALSE(table.Erase(first)) << "erased twice";
  EXPECT_EQ(table.Find(first), nullptr);

  // Many reuses of the freed slot: none of them answers to an earlier id.
  std::vector<uint32_t> earlier{first};
  for (int round = 0; round < 100; ++round) {
    uint32_t next = table.Add(MakeItem(100 + round));
    EXPECT_EQ(next & 0xFFFF, first & 0xFFFF) << "the freed slot is taken again";
    for (uint32_t old : earlier) EXPECT_EQ(table.Find(old), nullptr);
    ASSERT_NE(table.Find(next), nullptr);
    EXPECT_EQ(table.Find(next)->value, 100 + round);
    ASSERT_TRUE(table.Erase(next));
    earlier.push_back(next);
  }
  ASSERT_NE(table.Find(kept), nullptr) << "the other object is untouched";
  EXPECT_EQ(table.Find(kept)->value, 2);
  EXPECT_EQ(table.Size(), 1u);
}

TEST(UdpSlotTable, ForEachVisitsExactlyTheLiveObjects) {
  SlotTable<Item> table;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(table.Add(MakeItem(i)));
  table.Erase(ids[1]);
  table.Erase(ids[4]);
  std::multiset<int> seen;
  table.ForEach([&](Item& item) { seen.insert(item.value); });
  EXPECT_EQ(seen, (std::multiset<int>{0, 2, 3, 5}));
}

TEST(UdpSlotTable, AFullTableRefusesWithIdZero) {
  SlotTable<Item> table;
  uint32_t last = 0;
  for (size_t i = 0; i < SlotTable<Item>::kMaxSlots; ++i) last = table.Add(MakeItem(1));
  ASSERT_NE(last, 0u);
  EXPECT_TRUE(table.Full());
  EXPECT_EQ(table.Add(MakeItem(2)), 0u);
  ASSERT_TRUE(table.Erase(last));
  EXPECT_FALSE(table.Full());
  EXPECT_NE(table.Add(MakeItem(3)), 0u);
}

}  // namespace
}  // namespace romp::net::udp::test
