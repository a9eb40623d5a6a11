// The flat index that finds a connection from a datagram's address and cookie: checked
// against std::map over random inserts and erases, which is where probe runs and the
// back-shifting on erase go wrong.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "net/udp/PeerIndex.h"

namespace romp::net::udp::test {
namespace {

struct KeyLess {
  bool operator()(const PeerKey& a, const PeerKey& b) const {
    return std::tie(a.ip, a.port, a.tag) < std::tie(b.ip, b.port, b.tag);
  }
};

TEST(UdpPeerIndex, AgreesWithAMapOverRandomInsertsAndErases) {
  std::vector<int> objects(300);
  PeerIndex<int> index;
  std::map<PeerKey, int*, KeyLess> model;
  std::mt19937 rng(7);
  // Few distinct addresses and tags, so keys collide and repeat.
  auto randomKey = [&] {
    return PeerKey{0x7f000001u, static_cast<uint16_t>(rng() % 20),
                   static_cast<uint32_t>(rng() % 40)};
  };
  for (int step = 0; step < 20000; ++step) {
    PeerKey key = randomKey();
    int* value = &objects[rng() % objects.size()];
    if (rng() % 3 != 0) {
      bool inserted = index.Insert(key, value);
      EXPECT_EQ(inserted, model.emplace(key, value).second);
    } else {
      auto it = model.find(key);
      // Erasing with the wrong value must change nothing.
      index.Erase(key, value);
      if (it != model.end() && it->second == value) model.erase(it);
    }
    ASSERT_EQ(index.Size(), model.size()) << "step " << step;
    if (step % 97 == 0) {
      for (uint16_t port = 0; port < 20; ++port)
        for (uint32_t tag = 0; tag < 40; ++tag) {
          PeerKey k{0x7f000001u, port, tag};
          auto it = model.find(k);
          ASSERT_EQ(index.Find(k), it == model.end() ? nullptr : it->second)
              << "step " << step << " port " << port << " tag " << tag;
        }
    }
  }
}

TEST(UdpPeerIndex, KeysDifferingInAnyFieldAreDistinct) {
  PeerIndex<int> index;
  int a = 0, b = 0, c = 0, d = 0;
  PeerKey base{0x0a000001u, 4000, 99};
  ASSERT_TRUE(index.Insert(base, &a));
  ASSERT_TRUE(index.Insert({0x0a000002u, 4000, 99}, &b));
  ASSERT_TRUE(index.Insert({0x0a000001u, 4001, 99}, &c));
  ASSERT_TRUE(index.Insert({0x0a000001u, 4000, 98}, &d));
  EXPECT_FALSE(index.Insert(base, &b)) << "a key is held by its first value";
  EXPECT_EQ(index.Find(base), &a);
  EXPECT_EQ(index.Find({0x0a000002u, 4000, 99}), &b);
  EXPECT_EQ(index.Find({0x0a000001u, 4001, 99}), &c);
  EXPECT_EQ(index.Find({0x0a000001u, 4000, 98}), &d);
  EXPECT_EQ(index.Find({0x0a000001u, 4000, 97}), nullptr);
}

}  // namespace
}  // namespace romp::net::udp::test
