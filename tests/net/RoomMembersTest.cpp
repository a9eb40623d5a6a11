// A room's list of active members, which every relayed message walks: it must always match
// the seats, in number order, through joins, drops, rejoins and departures, in small rooms
// and in rooms bigger than the list keeps inline.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "net/server/Room.h"
#include "net/server/Session.h"

namespace romp::net::test {
namespace {

// The active members as the seat map says they are.
std::vector<std::pair<uint32_t, Session*>> FromSeats(const Room& room) {
  std::vector<std::pair<uint32_t, Session*>> out;
  for (const auto& [number, actor] : room.Actors())
    if (actor.Active()) out.emplace_back(number, actor.session);
  return out;
}

std::vector<std::pair<uint32_t, Session*>> FromPresent(const Room& room) {
  std::vector<std::pair<uint32_t, Session*>> out;
  for (const Room::Member& m : room.Present()) out.emplace_back(m.number, m.session);
  return out;
}

TEST(RoomMembers, FollowSeatsThroughJoinsDropsRejoinsAndDepartures) {
  for (uint32_t seats : {1u, 4u, 8u, 9u, 20u}) {
    SCOPED_TRACE("seats " + std::to_string(seats));
    Room room("r", 1, RoomOptions{});
    std::vector<Session> sessions(seats + 1);
    // Joined out of number order: the list is still by number.
    for (uint32_t n = seats; n >= 1; --n) room.AddSeat(n, &sessions[n]);
    EXPECT_EQ(FromPresent(room), FromSeats(room));
    EXPECT_EQ(room.ActiveCount(), seats);
    EXPECT_EQ(room.LowestActive(), 1u);

    // Every other seat goes inactive (kept for a rejoin).
    for (uint32_t n = 1; n <= seats; n += 2) room.SetSession(*room.FindActor(n), nullptr);
    EXPECT_EQ(FromPresent(room), FromSeats(room));
    EXPECT_EQ(room.ActiveCount(), seats / 2);
    EXPECT_EQ(room.LowestActive(), seats >= 2 ? 2u : 0u);
    EXPECT_EQ(room.HasInactive(), true);

    // Seat 1 comes back on a new session; the last seat leaves for good.
    Session back;
    room.SetSession(*room.FindActor(1), &back);
    room.EraseSeat(seats);
    EXPECT_EQ(FromPresent(room), FromSeats(room));
    if (seats == 1) {
      EXPECT_TRUE(room.Present().empty());
      continue;
    }
    EXPECT_EQ(room.LowestActive(), 1u);
    EXPECT_EQ(room.Present().front().session, &back);
  }
}

TEST(RoomMembers, AnEmptyRoomHasNoneAndNoHostCandidate) {
  Room room("r", 1, RoomOptions{});
  Session s;
  room.AddSeat(3, &s);
  room.EraseSeat(3);
  EXPECT_TRUE(room.Present().empty());
  EXPECT_EQ(room.ActiveCount(), 0u);
  EXPECT_EQ(room.LowestActive(), 0u);
}

}  // namespace
}  // namespace romp::net::test
