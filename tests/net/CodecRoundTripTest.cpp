/*
 * Checks that values and protocol messages survive encoding and decoding unchanged, and that the
 * encoder refuses values outside the limits. The samples come from shared lists, and each round
 * trip test also proves that its list covers every type, so a newly added type without a sample
 * fails. Single messages are tested first, in both directions, and then all server messages are
 * packed into one batch and read back frame by frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "SampleMessages.h"
#include "net/MessageCodec.h"
#include "net/PacketBuilder.h"
#include "net/PacketReader.h"

namespace romp::net::test {
namespace {

// One set of limits serves the encoder, the measuring functions and the decoder, so a sample that
// encodes must also decode.
const WireLimits kLimits;

TEST(ValueCodec, EveryValueTypeRoundTrips) {
  std::set<ValueType> covered;
  for (const auto& [name, value] : SampleValues()) {
    SCOPED_TRACE(name);
    covered.insert(value.Type());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeValue(value, bytes, kLimits));
    // The measured size must match the bytes really written, or anything that relies on measuring
    // first would be wrong.
    EXPECT_EQ(bytes.size(), MeasureValueBytes(value));
    Value back;
    const char* why = nullptr;
    ASSERT_TRUE(DecodeValue(bytes, kLimits, back, &why)) << why;
    EXPECT_EQ(back, value) << back.ToString() << " vs " << value.ToString();
    // Checked apart from equality, so that a value coming back as another type is reported as
    // such.
    EXPECT_EQ(back.Type(), value.Type());
  }
  EXPECT_EQ(covered.size(), kValueTypeCount) << "a value type has no sample";
}

TEST(ValueCodec, WriterRefusesWhatAReaderWould) {
  struct Case {
    const char* name;
    Value value;
  };
  ValueTable dup;
  dup.push_back({"k", Value(1)});
  dup.push_back({"k", Value(2)});
  Value deep(1);
  // The loop runs maxDepth + 1 times, wrapping the number in one array more than the limit each
  // time it completes.
  for (uint32_t i = 0; i <= kLimits.maxDepth; ++i) deep = Value(ValueArray{deep});
  const Case cases[] = {
      {"nan", Value(std::numeric_limits<float>::quiet_NaN())},
      {"infinity in a vector", Value(Vector3{0, std::numeric_limits<float>::infinity(), 0})},
      {"string over the limit", Value(std::string(kLimits.maxStringBytes + 1, 'x'))},
      {"duplicate table key", Value(dup)},
      {"too deep", deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(EncodeValue(c.value, bytes, kLimits));
  }
}

template <class Variant>
void CheckAllAlternativesPresent(const std::vector<Variant>& samples) {
  // A set of variant indices ignores repeated samples, so its size equals the number of
  // alternatives only if each one occurs.
  std::set<size_t> indices;
  for (const auto& m : samples) indices.insert(m.index());
  EXPECT_EQ(indices.size(), std::variant_size_v<Variant>) << "a message type has no sample";
}

TEST(ProtocolRoundTrip, EveryClientMessage) {
  auto samples = SampleClientMessages();
  CheckAllAlternativesPresent(samples);
  for (const ClientMessage& msg : samples) {
    // A fatal assertion inside the lambda leaves only the lambda, so the remaining messages are
    // still tested.
    std::visit(
        [&](const auto& m) {
          SCOPED_TRACE(static_cast<int>(m.kType));
          std::vector<uint8_t> bytes;
          const char* why = nullptr;
          ASSERT_TRUE(EncodeMessage(m, bytes, kLimits, &why)) << why;
          EXPECT_EQ(bytes.size(), MeasureMessage(m, kLimits));
          // The first byte on the wire carries the message type, which is what a decoder has to go
          // by.
          EXPECT_EQ(bytes[0], static_cast<uint8_t>(m.kType));
          ClientMessage back;
          ASSERT_TRUE(DecodeClientMessage(bytes, kLimits, back, &why)) << why;
          ASSERT_EQ(back.index(), msg.index());
          using M = std::decay_t<decltype(m)>;
          EXPECT_TRUE(std::get<M>(back) == m);
          // The other direction's decoder does not know it.
          ServerMessage wrong;
          EXPECT_FALSE(DecodeServerMessage(bytes, kLimits, wrong));
        },
        msg);
  }
}

TEST(ProtocolRoundTrip, EveryServerMessage) {
  auto samples = SampleServerMessages();
  CheckAllAlternativesPresent(samples);
  for (const ServerMessage& msg : samples) {
    std::visit(
        [&](const auto& m) {
          SCOPED_TRACE(static_cast<int>(m.kType));
          std::vector<uint8_t> bytes;
          const char* why = nullptr;
          ASSERT_TRUE(EncodeMessage(m, bytes, kLimits, &why)) << why;
          EXPECT_EQ(bytes.size(), MeasureMessage(m, kLimits));
          ServerMessage back;
          ASSERT_TRUE(DecodeServerMessage(bytes, kLimits, back, &why)) << why;
          ASSERT_EQ(back.index(), msg.index());
          using M = std::decay_t<decltype(m)>;
          EXPECT_TRUE(std::get<M>(back) == m);
          ClientMessage wrong;
          EXPECT_FALSE(DecodeClientMessage(bytes, kLimits, wrong));
        },
        msg);
  }
}

TEST(ProtocolRoundTrip, BatchOfEveryServerMessageKeepsOrder) {
  PacketBuilder batch;
  auto samples = SampleServerMessages();
  for (const auto& msg : samples)
    std::visit([&](const auto& m) { ASSERT_TRUE(batch.Add(m, kLimits)); }, msg);
  EXPECT_EQ(batch.Count(), samples.size());
  PacketReader reader(batch.Data(), kLimits.maxServerMessageBytes);
  std::span<const uint8_t> frame;
  size_t i = 0;
  while (reader.Next(frame)) {
    ServerMessage back;
    ASSERT_TRUE(DecodeServerMessage(frame, kLimits, back));
    // Guards the index into samples in case the reader yields more frames than were added.
    ASSERT_LT(i, samples.size());
    EXPECT_EQ(back.index(), samples[i].index());
    ++i;
  }
  // Next ends the loop for a damaged batch as well as a finished one, so both this flag and the
  // frame count are needed.
  EXPECT_FALSE(reader.Broken());
  EXPECT_EQ(i, samples.size());
}

}  // namespace
}  // namespace romp::net::test
