#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace romp::net::udp {

// The wire format of our reliable-UDP transport, one datagram at a time. Every field is
// little-endian. A datagram starts with its kind:
//   Hello     magic u32, nonce u32               client -> server, asks for a cookie
//   Challenge nonce u32, cookie u32              server -> client, the cookie for that address
//   Confirm   magic u32, nonce u32, cookie u32   client -> server, proves the address
//   Welcome   nonce u32, cookie u32              server -> client, the connection is up
//   Data      cookie u32, ackNext u32, ackBits u32, frames...
//   Close     cookie u32                         either way, the connection is over
// A Data datagram acknowledges every reliable frame below ackNext and, for bit i of
// ackBits, frame ackNext + 1 + i. Frames follow until the end of the datagram:
//   reliable   flags u8 (type 0), seq u32, length u16, bytes
//   unreliable flags u8 (type 1), length u16, bytes
// The cookie in every Data and Close datagram tells our connections apart (many may share
// one address) and drops strays of an older connection.
enum class DatagramKind : uint8_t { Hello = 1, Challenge, Confirm, Welcome, Data, Close };

constexpr uint32_t kMagic = 0x31554d52;     // "RMU1": the version of this format
constexpr size_t kMaxDatagramBytes = 1200;  // fits every path's MTU
constexpr size_t kDataHeaderBytes = 13;
constexpr size_t kReliableFrameHeaderBytes = 7;
constexpr size_t kUnreliableFrameHeaderBytes = 3;
// Largest piece of a message in one reliable frame; longer messages go in fragments.
constexpr size_t kMaxFragmentBytes =
    kMaxDatagramBytes - kDataHeaderBytes - kReliableFrameHeaderBytes;
constexpr size_t kMaxUnreliableBytes =
    kMaxDatagramBytes - kDataHeaderBytes - kUnreliableFrameHeaderBytes;

enum FrameFlags : uint8_t {
  kFrameUnreliable = 0x01,
  kFrameMoreFragments = 0x02,    // reliable: the message goes on in the next frame
  kFrameUnreliableOrigin = 0x04  // reliable: sent as unreliable, too long for one frame
};
constexpr uint8_t kKnownFrameFlags =
    kFrameUnreliable | kFrameMoreFragments | kFrameUnreliableOrigin;

struct Frame {
  uint8_t flags = 0;
  uint32_t seq = 0;  // reliable frames only
  std::span<const uint8_t> bytes;
  bool Reliable() const { return (flags & kFrameUnreliable) == 0; }
};

struct Datagram {
  DatagramKind kind = DatagramKind::Data;
  uint32_t nonce = 0;
  uint32_t cookie = 0;
  uint32_t ackNext = 0;
  uint32_t ackBits = 0;
  std::vector<Frame> frames;  // Data only; the spans point into the decoded buffer
};

// False for anything malformed: a wrong magic, a short field, a frame running past the end,
// unknown flags, an empty frame. The caller drops such a datagram whole.
bool DecodeDatagram(std::span<const uint8_t> in, Datagram& out);
// The cookie of a Data datagram from its header alone (no checks beyond the length), or 0.
inline uint32_t PeekDataCookie(std::span<const uint8_t> in) {
  if (in.size() < kDataHeaderBytes || in[0] != static_cast<uint8_t>(DatagramKind::Data)) return 0;
  return static_cast<uint32_t>(in[1]) | static_cast<uint32_t>(in[2]) << 8 |
         static_cast<uint32_t>(in[3]) << 16 | static_cast<uint32_t>(in[4]) << 24;
}

// Writes one datagram into a fixed buffer of kMaxDatagramBytes.
class DatagramWriter {
 public:
  explicit DatagramWriter(std::span<uint8_t, kMaxDatagramBytes> buffer) : buf_(buffer) {}

  void Hello(uint32_t nonce);
  void Challenge(uint32_t nonce, uint32_t cookie);
  void Confirm(uint32_t nonce, uint32_t cookie);
  void Welcome(uint32_t nonce, uint32_t cookie);
  void Close(uint32_t cookie);
  void BeginData(uint32_t cookie, uint32_t ackNext, uint32_t ackBits);
  // False (and nothing written) when the frame does not fit any more.
  bool AddReliable(uint8_t flags, uint32_t seq, std::span<const uint8_t> bytes);
  bool AddUnreliable(std::span<const uint8_t> bytes);

  size_t Size() const { return size_; }
  size_t Room() const { return kMaxDatagramBytes - size_; }
  int Frames() const { return frames_; }
  std::span<const uint8_t> Bytes() const { return {buf_.data(), size_}; }

 private:
  void U8(uint8_t v) { buf_[size_++] = v; }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void Raw(std::span<const uint8_t> bytes);
  void Start(DatagramKind kind);

  std::span<uint8_t, kMaxDatagramBytes> buf_;
  size_t size_ = 0;
  int frames_ = 0;
};

}  // namespace romp::net::udp
