#include "net/udp/ReliableStream.h"

#include <algorithm>

namespace romp::net::udp {

ReliableStream::ReliableStream(const ReliableSettings& settings)
    : rtoNs_(settings.initialRtoNs), settings_(settings) {}

uint64_t ReliableStream::Widen(uint32_t seq, uint64_t reference) {
  int32_t delta = static_cast<int32_t>(seq - static_cast<uint32_t>(reference));
  if (delta < 0 && static_cast<uint64_t>(-static_cast<int64_t>(delta)) > reference) return 0;
  return reference + static_cast<uint64_t>(static_cast<int64_t>(delta));
}

void ReliableStream::Queue(std::span<const uint8_t> message, bool unreliableOrigin) {
  uint8_t origin = unreliableOrigin ? kFrameUnreliableOrigin : 0;
  while (!message.empty()) {
    size_t n = std::min(message.size(), kMaxFragmentBytes);
    Outgoing& o = outgoing_.emplace_back();
    o.flags = static_cast<uint8_t>(origin | (n < message.size() ? kFrameMoreFragments : 0));
    o.size = static_cast<uint16_t>(n);
    if (n <= kInlineBytes)
      std::copy_n(message.begin(), n, o.small.begin());
    else
      o.large.assign(message.begin(), message.begin() + static_cast<ptrdiff_t>(n));
    message = message.subspan(n);
  }
}

void ReliableStream::PopFront() {
  if (++head_ == outgoing_.size()) {
    // Keep a little room for the usual few frames; give back what a burst took.
    if (outgoing_.capacity() > 16)
      outgoing_ = {};
    else
      outgoing_.clear();
    head_ = 0;
  } else if (head_ >= 64 && head_ * 2 >= outgoing_.size()) {
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + static_cast<ptrdiff_t>(head_));
    head_ = 0;
  }
}

void ReliableStream::Sent(Outgoing& o, int64_t nowNs) {
  if (o.sends > 0) ++resends_;
  ++o.sends;
  o.sentNs = nowNs;
  o.fastResent = false;
  // Back off on every resend of the same frame.
  int shift = std::min<int>(o.sends - 1, 4);
  o.dueNs = nowNs + std::min(rtoNs_ << shift, settings_.maxRtoNs);
  nextDueNs_ = std::min(nextDueNs_, o.dueNs);
}

bool ReliableStream::WriteFrames(DatagramWriter& writer, int64_t nowNs) {
  if (nextDueNs_ <= nowNs) {
    // Resends; the bound is worked out again from what stays in flight.
    nextDueNs_ = INT64_MAX;
    for (size_t i = 0; i < firstUnsent_; ++i) {
      Outgoing& o = At(i);
      if (o.acked) continue;
      if (o.dueNs <= nowNs) {
        if (!writer.AddReliable(o.flags, static_cast<uint32_t>(sendBase_ + i), o.Bytes())) {
          nextDueNs_ = nowNs;  // the rest of the scan did not happen
          return true;
        }
        Sent(o, nowNs);
      }
      nextDueNs_ = std::min(nextDueNs_, o.dueNs);
    }
  }
  while (firstUnsent_ < Count() && firstUnsent_ < settings_.maxInFlight) {
    Outgoing& o = At(firstUnsent_);
    if (!writer.AddReliable(o.flags, static_cast<uint32_t>(sendBase_ + firstUnsent_), o.Bytes()))
      return true;
    Sent(o, nowNs);
    ++firstUnsent_;
  }
  return false;
}

bool ReliableStream::HasDue(int64_t nowNs) const {
  if (firstUnsent_ < Count() && firstUnsent_ < settings_.maxInFlight) return true;
  if (nextDueNs_ > nowNs) return false;
  for (size_t i = 0; i < firstUnsent_; ++i)
    if (!At(i).acked && At(i).dueNs <= nowNs) return true;
  return false;
}

void ReliableStream::SampleRtt(int64_t rttNs) {
  if (srttNs_ == 0) {
    srttNs_ = rttNs;
    rttvarNs_ = rttNs / 2;
  } else {
    rttvarNs_ = (3 * rttvarNs_ + std::abs(srttNs_ - rttNs)) / 4;
    srttNs_ = (7 * srttNs_ + rttNs) / 8;
  }
  rtoNs_ = std::clamp(srttNs_ + 4 * rttvarNs_, settings_.minRtoNs, settings_.maxRtoNs);
}

void ReliableStream::OnAck(uint32_t ackNext, uint32_t ackBits, int64_t nowNs) {
  uint64_t sentEnd = sendBase_ + firstUnsent_;
  uint64_t next = Widen(ackNext, sendBase_);
  // An acknowledgement of frames never sent is a stray or a forgery.
  if (next > sentEnd) return;
  int64_t rttSample = -1;
  auto acknowledge = [&](Outgoing& o) {
    if (o.acked) return;
    o.acked = true;
    // Only frames sent once give a clean round trip.
    if (o.sends == 1) rttSample = nowNs - o.sentNs;
  };
  for (uint64_t seq = sendBase_; seq < next; ++seq) acknowledge(At(seq - sendBase_));
  // Selective bits: frames past a gap arrived, so the gap's frames sent before them are
  // most likely lost; resend each once now rather than after a whole time-out.
  int64_t newestSelectiveSentNs = -1;
  uint64_t highestSelective = next;
  for (int bit = 0; bit < 32 && ackBits != 0; ++bit) {
    if ((ackBits & (1u << bit)) == 0) continue;
    uint64_t seq = next + 1 + static_cast<uint64_t>(bit);
    if (seq >= sentEnd) break;
    Outgoing& o = At(seq - sendBase_);
    newestSelectiveSentNs = std::max(newestSelectiveSentNs, o.sentNs);
    highestSelective = seq;
    acknowledge(o);
  }
  if (newestSelectiveSentNs >= 0) {
    for (uint64_t seq = next; seq < highestSelective; ++seq) {
      Outgoing& o = At(seq - sendBase_);
      if (o.acked || o.fastResent || o.sentNs >= newestSelectiveSentNs) continue;
      o.fastResent = true;
      o.dueNs = nowNs;
      nextDueNs_ = nowNs;
    }
  }
  if (rttSample >= 0) SampleRtt(std::max<int64_t>(rttSample, 1));
  while (Count() > 0 && At(0).acked) {
    PopFront();
    ++sendBase_;
    --firstUnsent_;
  }
}

uint32_t ReliableStream::AckBits() const {
  uint32_t bits = 0;
  for (const auto& [seq, early] : early_) {
    uint64_t bit = seq - expected_ - 1;
    if (bit >= 32) break;
    bits |= 1u << bit;
  }
  return bits;
}

}  // namespace romp::net::udp
