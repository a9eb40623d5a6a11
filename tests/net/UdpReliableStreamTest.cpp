// The reliable channel of our UDP transport over a simulated lossy link, on a simulated
// clock: what goes in comes out once, whole and in order, whatever the link does.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <vector>

#include "net/udp/ReliableStream.h"

namespace romp::net::udp::test {
namespace {

constexpr int64_t kMs = 1'000'000;

struct LinkCase {
  const char* name;
  double loss;       // each datagram, both ways
  double duplicate;  // each datagram is delivered twice
  double reorder;    // each datagram is held back one step
};

// Sender A to receiver B, acknowledgements back, one step of 5 ms at a time.
class Link {
 public:
  Link(const LinkCase& k, uint32_t seed) : case_(k), rng_(seed) {}

  std::vector<std::vector<uint8_t>> delivered;
  std::vector<bool> deliveredUnreliable;
  int64_t now = 0;
  ReliableStream a, b;

  void Step() {
    now += 5 * kMs;
    // A sends what is due, in as many datagrams as it needs.
    for (bool more = true; more;) {
      std::array<uint8_t, kMaxDatagramBytes> buf{};
      DatagramWriter w(buf);
      w.BeginData(1, 0, 0);
      more = a.WriteFrames(w, now);
      if (w.Frames() == 0) break;
      Carry(toB_, {buf.begin(), buf.begin() + static_cast<ptrdiff_t>(w.Size())});
    }
    for (auto& d : Arrivals(toB_)) {
      Datagram in;
      ASSERT_TRUE(DecodeDatagram(d, in));
      for (const Frame& f : in.frames)
        ASSERT_TRUE(b.OnFrame(f, [&](std::span<const uint8_t> m, bool unreliable) {
          delivered.emplace_back(m.begin(), m.end());
          deliveredUnreliable.push_back(unreliable);
        }));
    }
    // B acknowledges every step.
    std::array<uint8_t, kMaxDatagramBytes> ack{};
    DatagramWriter w(ack);
    w.BeginData(1, b.AckNext(), b.AckBits());
    Carry(toA_, {ack.begin(), ack.begin() + static_cast<ptrdiff_t>(w.Size())});
    for (auto& d : Arrivals(toA_)) {
      Datagram in;
      ASSERT_TRUE(DecodeDatagram(d, in));
      a.OnAck(in.ackNext, in.ackBits, now);
    }
  }

 private:
  using Queue = std::deque<std::pair<int, std::vector<uint8_t>>>;  // steps to wait, bytes

  void Carry(Queue& q, std::vector<uint8_t> d) {
    std::uniform_real_distribution<double> u(0, 1);
    if (u(rng_) < case_.loss) return;
    int wait = u(rng_) < case_.reorder ? 1 : 0;
    if (u(rng_) < case_.duplicate) q.emplace_back(wait, d);
    q.emplace_back(wait, std::move(d));
  }
  std::vector<std::vector<uint8_t>> Arrivals(Queue& q) {
    std::vector<std::vector<uint8_t>> out;
    Queue later;
    for (auto& [wait, d] : q) {
      if (wait == 0)
        out.push_back(std::move(d));
      else
        later.emplace_back(wait - 1, std::move(d));
    }
    q.swap(later);
    return out;
  }

  LinkCase case_;
  std::mt19937 rng_;
  Queue toB_, toA_;
};

std::vector<uint8_t> Message(uint32_t index, size_t size) {
  std::vector<uint8_t> m(size);
  for (size_t i = 0; i < size; ++i) m[i] = static_cast<uint8_t>(index * 31 + i);
  return m;
}

class ReliableOverLossyLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ReliableOverLossyLink, EverythingArrivesOnceWholeAndInOrder) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    Link link(GetParam(), seed);
    // Small messages, some across several fragments, one far over a whole window.
    std::vector<std::vector<uint8_t>> sent;
    for (uint32_t i = 0; i < 400; ++i) {
      size_t size = i % 50 == 7 ? 5000 : i == 123 ? 700'000 : 1 + (i * 37) % 300;
      sent.push_back(Message(i, size));
      link.a.Queue(sent.back(), i % 3 == 0);
    }
    for (int step = 0; step < 20000 && !link.a.AllAcknowledged(); ++step) {
      link.Step();
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(link.a.AllAcknowledged());
    ASSERT_EQ(link.delivered.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      ASSERT_EQ(link.delivered[i], sent[i]) << "message " << i;
      EXPECT_EQ(link.deliveredUnreliable[i], i % 3 == 0);
    }
    if (GetParam().loss == 0) {
      EXPECT_EQ(link.a.Resends(), 0u) << "no loss, no resend";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Links, ReliableOverLossyLink,
                         ::testing::Values(LinkCase{"clean", 0, 0, 0}, LinkCase{"lossy", 0.2, 0, 0},
                                           LinkCase{"very_lossy", 0.5, 0, 0},
                                           LinkCase{"duplicating", 0, 0.3, 0},
                                           LinkCase{"reordering", 0.05, 0.1, 0.3}),
                         [](const ::testing::TestParamInfo<LinkCase>& param) {
                           return std::string(param.param.name);
                         });

// Writes what the stream has due into one datagram and decodes it back.
Datagram Written(ReliableStream& s, int64_t now, std::array<uint8_t, kMaxDatagramBytes>& buf) {
  DatagramWriter w(buf);
  w.BeginData(1, 0, 0);
  s.WriteFrames(w, now);
  Datagram d;
  EXPECT_TRUE(DecodeDatagram(w.Bytes(), d));
  return d;
}

// Frames 0..3 go out together; frame 1 is lost; the receiver reports the gap.
TEST(ReliableStream, AReportedGapIsResentBeforeTheTimeOut) {
  ReliableStream a, b;
  std::vector<uint32_t> order;
  auto deliver = [&](std::span<const uint8_t> m, bool) { order.push_back(m[0]); };
  for (uint8_t i = 0; i < 4; ++i) a.Queue(std::vector<uint8_t>{i}, false);
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  Datagram first = Written(a, 0, buf);
  ASSERT_EQ(first.frames.size(), 4u);
  for (const Frame& f : first.frames) {
    if (f.seq != 1) {
      ASSERT_TRUE(b.OnFrame(f, deliver));
    }
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{0}));
  EXPECT_EQ(b.AckNext(), 1u);
  EXPECT_EQ(b.AckBits(), 0b11u);  // frames 2 and 3 are held
  int64_t now = 20 * kMs;         // far below any time-out
  a.OnAck(b.AckNext(), b.AckBits(), now);
  EXPECT_FALSE(a.HasDue(now)) << "sent together with the held frames: not lost yet";
  // Sent again later, with frame 2 after it in a later datagram, the gap is a loss.
  ReliableStream c, d;
  order.clear();
  for (uint8_t i = 0; i < 3; ++i) {
    c.Queue(std::vector<uint8_t>{i}, false);
    Datagram one = Written(c, i * kMs, buf);
    ASSERT_EQ(one.frames.size(), 1u);
    if (i != 1) {
      ASSERT_TRUE(d.OnFrame(one.frames[0], deliver));
    }
  }
  c.OnAck(d.AckNext(), d.AckBits(), now);
  EXPECT_TRUE(c.HasDue(now));
  Datagram resent = Written(c, now, buf);
  ASSERT_EQ(resent.frames.size(), 1u);
  EXPECT_EQ(resent.frames[0].seq, 1u);
  ASSERT_TRUE(d.OnFrame(resent.frames[0], deliver));
  EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2}));
  c.OnAck(d.AckNext(), d.AckBits(), now);
  EXPECT_TRUE(c.AllAcknowledged());
  EXPECT_EQ(c.Resends(), 1u);
}

TEST(ReliableStream, AnAcknowledgementOfFramesNeverSentIsIgnored) {
  ReliableStream a;
  a.Queue(std::vector<uint8_t>{1}, false);
  a.Queue(std::vector<uint8_t>{2}, false);
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  DatagramWriter w(buf);
  w.BeginData(1, 0, 0);
  a.WriteFrames(w, 0);
  a.OnAck(1000, 0xffffffffu, kMs);  // a forgery: nothing that far was sent
  EXPECT_FALSE(a.AllAcknowledged());
  a.OnAck(2, 0, kMs);
  EXPECT_TRUE(a.AllAcknowledged());
}

TEST(ReliableStream, AMessageOverTheLimitBreaksTheStream) {
  ReliableSettings small;
  small.maxMessageBytes = 3000;
  ReliableStream a, b(small);
  a.Queue(std::vector<uint8_t>(5000, 9), false);
  bool ok = true;
  int delivered = 0;
  for (bool more = true; more;) {
    std::array<uint8_t, kMaxDatagramBytes> buf{};
    DatagramWriter w(buf);
    w.BeginData(1, 0, 0);
    more = a.WriteFrames(w, 0);
    Datagram d;
    ASSERT_TRUE(DecodeDatagram(w.Bytes(), d));
    for (const Frame& f : d.frames)
      ok = ok && b.OnFrame(f, [&](std::span<const uint8_t>, bool) { ++delivered; });
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace romp::net::udp::test
