/*
 * Decodes received bytes into a Datagram and writes outgoing ones into a fixed buffer, a byte at a
 * time for integers, so the host's byte order does not matter. DecodeDatagram reads the kind and
 * its fields through a bounds-checked Cursor, and Data goes on to the frames. When writing, each
 * datagram method restarts the buffer through Start, so frames are added after BeginData.
 */
#include "net/udp/Datagram.h"

#include <cstring>

namespace romp::net::udp {

namespace {

// Each read checks the remaining length first and moves at_ only on success, so at_ never passes
// the end and Left cannot wrap below zero.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> in) : in_(in) {}
  bool U8(uint8_t& v) {
    if (Left() < 1) return false;
    v = in_[at_++];
    return true;
  }
  bool U16(uint16_t& v) {
    if (Left() < 2) return false;
    v = static_cast<uint16_t>(in_[at_] | (in_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    // Widened before shifting: a byte promoted to int and shifted by 24 could reach the sign bit.
    v = static_cast<uint32_t>(in_[at_]) | (static_cast<uint32_t>(in_[at_ + 1]) << 8) |
        (static_cast<uint32_t>(in_[at_ + 2]) << 16) | (static_cast<uint32_t>(in_[at_ + 3]) << 24);
    at_ += 4;
    return true;
  }
  bool Bytes(size_t n, std::span<const uint8_t>& out) {
    if (Left() < n) return false;
    out = in_.subspan(at_, n);
    at_ += n;
    return true;
  }
  size_t Left() const { return in_.size() - at_; }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

bool DecodeFrames(Cursor& c, Datagram& out) {
  // No bytes left at the start is valid too: such a Data datagram carries only acknowledgements.
  while (c.Left() > 0) {
    Frame f;
    uint16_t length = 0;
    if (!c.U8(f.flags) || (f.flags & ~kKnownFrameFlags) != 0) return false;
    if (f.Reliable()) {
      if (!c.U32(f.seq)) return false;
    } else if ((f.flags & (kFrameMoreFragments | kFrameUnreliableOrigin)) != 0) {
      return false;  // unreliable frames are never split
    }
    if (!c.U16(length) || length == 0 || !c.Bytes(length, f.bytes)) return false;
    out.frames.push_back(f);
  }
  return true;
}

}  // namespace

bool DecodeDatagram(std::span<const uint8_t> in, Datagram& out) {
  // A reused Datagram must not keep old frames. Fields the new kind lacks keep their earlier
  // values, and a failed decode can leave out partly filled.
  out.frames.clear();
  if (in.size() > kMaxDatagramBytes) return false;
  Cursor c(in);
  uint8_t kind = 0;
  if (!c.U8(kind)) return false;
  out.kind = static_cast<DatagramKind>(kind);
  uint32_t magic = 0;
  bool ok = false;
  switch (out.kind) {
    case DatagramKind::Hello:
      ok = c.U32(magic) && magic == kMagic && c.U32(out.nonce);
      break;
    case DatagramKind::Challenge:
    case DatagramKind::Welcome:
      ok = c.U32(out.nonce) && c.U32(out.cookie);
      break;
    case DatagramKind::Confirm:
      ok = c.U32(magic) && magic == kMagic && c.U32(out.nonce) && c.U32(out.cookie);
      break;
    case DatagramKind::Close:
      ok = c.U32(out.cookie);
      break;
    case DatagramKind::Data:
      // Returns directly because DecodeFrames succeeds only once the input is used up; the other
      // kinds need the check for leftover bytes below.
      return c.U32(out.cookie) && c.U32(out.ackNext) && c.U32(out.ackBits) && DecodeFrames(c, out);
    default:
      return false;
  }
  return ok && c.Left() == 0;
}

void DatagramWriter::U16(uint16_t v) {
  U8(static_cast<uint8_t>(v));
  U8(static_cast<uint8_t>(v >> 8));
}

void DatagramWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void DatagramWriter::Raw(std::span<const uint8_t> bytes) {
  // No bounds check here: the Add methods compare the whole frame with Room before writing any of
  // it.
  std::memcpy(buf_.data() + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void DatagramWriter::Start(DatagramKind kind) {
  size_ = 0;
  frames_ = 0;
  U8(static_cast<uint8_t>(kind));
}

void DatagramWriter::Hello(uint32_t nonce) {
  Start(DatagramKind::Hello);
  U32(kMagic);
  U32(nonce);
}

void DatagramWriter::Challenge(uint32_t nonce, uint32_t cookie) {
  Start(DatagramKind::Challenge);
  U32(nonce);
  U32(cookie);
}

void DatagramWriter::Confirm(uint32_t nonce, uint32_t cookie) {
  Start(DatagramKind::Confirm);
  U32(kMagic);
  U32(nonce);
  U32(cookie);
}

void DatagramWriter::Welcome(uint32_t nonce, uint32_t cookie) {
  Start(DatagramKind::Welcome);
  U32(nonce);
  U32(cookie);
}

void DatagramWriter::Close(uint32_t cookie) {
  Start(DatagramKind::Close);
  U32(cookie);
}

void DatagramWriter::BeginData(uint32_t cookie, uint32_t ackNext, uint32_t ackBits) {
  Start(DatagramKind::Data);
  U32(cookie);
  U32(ackNext);
  U32(ackBits);
}

bool DatagramWriter::AddReliable(uint8_t flags, uint32_t seq, std::span<const uint8_t> bytes) {
  // After BeginData 1200 - 13 = 1187 bytes are left, so a full fragment of 1180 plus its 7-byte
  // header fits exactly.
  if (bytes.empty() || bytes.size() > kMaxFragmentBytes ||
      Room() < kReliableFrameHeaderBytes + bytes.size())
    return false;
  // With the unreliable bit set, the decoder would expect no sequence number and misread the
  // frame.
  U8(flags & ~kFrameUnreliable);
  U32(seq);
  U16(static_cast<uint16_t>(bytes.size()));
  Raw(bytes);
  ++frames_;
  return true;
}

bool DatagramWriter::AddUnreliable(std::span<const uint8_t> bytes) {
  // Room is at most 1200, so the length fits its 16-bit field without a separate limit.
  if (bytes.empty() || Room() < kUnreliableFrameHeaderBytes + bytes.size()) return false;
  U8(kFrameUnreliable);
  U16(static_cast<uint16_t>(bytes.size()));
  Raw(bytes);
  ++frames_;
  return true;
}

}  // namespace romp::net::udp
