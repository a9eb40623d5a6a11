// The datagram format of our UDP transport: what the writer makes the decoder reads back,
// and anything malformed is refused whole.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "net/udp/Datagram.h"

namespace romp::net::udp::test {
namespace {

// Copies the bytes out, because the writer starts over in the same buffer with the next datagram.
std::vector<uint8_t> Bytes(const DatagramWriter& w) { return {w.Bytes().begin(), w.Bytes().end()}; }

// One writer and one Datagram serve all three kinds in turn, so each start must replace what the
// one before left in the buffer.
TEST(UdpDatagram, WhatIsWrittenDecodesToTheSame) {
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  DatagramWriter w(buf);
  Datagram d;
  w.Hello(0xa1b2c3d4);
  ASSERT_TRUE(DecodeDatagram(w.Bytes(), d));
  EXPECT_EQ(d.kind, DatagramKind::Hello);
  EXPECT_EQ(d.nonce, 0xa1b2c3d4u);
  w.Confirm(5, 0xfeedbeef);
  ASSERT_TRUE(DecodeDatagram(w.Bytes(), d));
  EXPECT_EQ(d.kind, DatagramKind::Confirm);
  EXPECT_EQ(d.nonce, 5u);
  EXPECT_EQ(d.cookie, 0xfeedbeefu);

  // The acknowledgement bits have the highest and the lowest bit set, so a field cut short at
  // either end would show.
  w.BeginData(77, 1000, 0x80000001u);
  std::vector<uint8_t> big(kMaxFragmentBytes, 3), small{1, 2, 3};
  ASSERT_TRUE(w.AddReliable(kFrameMoreFragments, 41, small));
  ASSERT_TRUE(w.AddUnreliable(small));
  EXPECT_FALSE(w.AddReliable(0, 42, big)) << "does not fit any more";
  // The refused frame must leave no trace: the datagram still decodes, with just the two frames
  // added before it.
  ASSERT_TRUE(DecodeDatagram(w.Bytes(), d));
  EXPECT_EQ(d.kind, DatagramKind::Data);
  EXPECT_EQ(d.cookie, 77u);
  EXPECT_EQ(d.ackNext, 1000u);
  EXPECT_EQ(d.ackBits, 0x80000001u);
  ASSERT_EQ(d.frames.size(), 2u);
  EXPECT_TRUE(d.frames[0].Reliable());
  EXPECT_EQ(d.frames[0].seq, 41u);
  EXPECT_EQ(d.frames[0].flags, kFrameMoreFragments);
  EXPECT_FALSE(d.frames[1].Reliable());
  EXPECT_EQ(std::vector<uint8_t>(d.frames[1].bytes.begin(), d.frames[1].bytes.end()), small);
  // A whole fragment fits an empty datagram exactly.
  w.BeginData(1, 0, 0);
  EXPECT_TRUE(w.AddReliable(0, 1, big));
  EXPECT_EQ(w.Size(), kMaxDatagramBytes);
}

TEST(UdpDatagram, MalformedDatagramsAreRefused) {
  std::array<uint8_t, kMaxDatagramBytes> buf{};
  DatagramWriter w(buf);
  w.Hello(9);
  std::vector<uint8_t> hello = Bytes(w);
  w.BeginData(1, 2, 3);
  std::vector<uint8_t> small{7, 7};
  w.AddReliable(0, 5, small);
  std::vector<uint8_t> data = Bytes(w);

  // The helpers take their bytes by value, so hello and data stay intact for the next case.
  auto with = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  auto cut = [](std::vector<uint8_t> b, size_t n) {
    b.resize(b.size() - n);
    return b;
  };
  auto plus = [](std::vector<uint8_t> b, std::vector<uint8_t> more) {
    b.insert(b.end(), more.begin(), more.end());
    return b;
  };
  // Counted from here, the flags are at +0 and the two length bytes at +5 and +6, which the empty
  // frame case sets to zero.
  const size_t frame = kDataHeaderBytes;  // first frame's flags
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Cutting one byte off data leaves one payload byte where the length still says two. The
  // unreliable and more-fragments flags are each accepted alone in the test above, but not
  // together.
  const Case cases[] = {
      {"empty", {}},
      {"unknown kind", with(hello, 0, 0)},
      {"kind past the last", with(hello, 0, 7)},
      {"wrong magic", with(hello, 1, 0)},
      {"short hello", cut(hello, 1)},
      {"hello with trailing bytes", plus(hello, {0})},
      {"short data header", std::vector<uint8_t>(data.begin(), data.begin() + 12)},
      {"frame past the end", cut(data, 1)},
      {"unknown frame flags", with(data, frame, 0x40)},
      {"unreliable fragment", with(data, frame, kFrameUnreliable | kFrameMoreFragments)},
      {"empty frame", with(with(data, frame + 5, 0), frame + 6, 0)},
      {"half a frame header", plus(data, {0, 1})},
      {"over the datagram size", std::vector<uint8_t>(kMaxDatagramBytes + 1, 5)},
  };
  Datagram d;
  // The unchanged originals must decode first, or a refusal below could come from something other
  // than the change made.
  ASSERT_TRUE(DecodeDatagram(hello, d));
  ASSERT_TRUE(DecodeDatagram(data, d));
  for (const Case& k : cases) EXPECT_FALSE(DecodeDatagram(k.bytes, d)) << k.what;
}

}  // namespace
}  // namespace romp::net::udp::test
