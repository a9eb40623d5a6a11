#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace romp::net::udp {

// A remote address plus a 32-bit tag (a cookie, or a nonce while connecting).
struct PeerKey {
  uint32_t ip = 0;
  uint16_t port = 0;
  uint32_t tag = 0;
  bool operator==(const PeerKey&) const = default;
};

inline uint64_t MixBits(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

inline uint64_t HashOf(const PeerKey& k) {
  return MixBits((static_cast<uint64_t>(k.ip) << 32) ^ (static_cast<uint64_t>(k.port) << 16) ^
                 k.tag);
}

// PeerKey -> pointer, in one flat array with linear probing: every datagram received looks
// up its connection here, and a probe reads the keys in place, one cache line, where a
// node-based map costs a miss for the bucket and another for the node. Null is not a value.
template <class T>
class PeerIndex {
 public:
  T* Find(const PeerKey& key) const {
    if (entries_.empty()) return nullptr;
    for (size_t i = HashOf(key) & mask_;; i = (i + 1) & mask_) {
      const Entry& e = entries_[i];
      if (!e.value) return nullptr;
      if (e.key == key) return e.value;
    }
  }

  // Loads the line where a lookup of the key starts.
  void Prefetch(const PeerKey& key) const {
    if (!entries_.empty()) __builtin_prefetch(&entries_[HashOf(key) & mask_]);
  }
  // False (and no change) when the key is already there.
  bool Insert(const PeerKey& key, T* value) {
    if ((size_ + 1) * 2 > entries_.size()) Grow();
    size_t i = HashOf(key) & mask_;
    for (; entries_[i].value; i = (i + 1) & mask_)
      if (entries_[i].key == key) return false;
    entries_[i] = {key, value};
    ++size_;
    return true;
  }

  // Removes the key if it maps to value (another connection may hold the key by now).
  void Erase(const PeerKey& key, const T* value) {
    if (entries_.empty()) return;
    size_t i = HashOf(key) & mask_;
    for (; entries_[i].value; i = (i + 1) & mask_)
      if (entries_[i].key == key) break;
    if (!entries_[i].value || entries_[i].value != value) return;
    // Shift later entries of the same probe run back, so no lookup stops at the hole.
    size_t hole = i;
    for (size_t j = (i + 1) & mask_; entries_[j].value; j = (j + 1) & mask_) {
      size_t home = HashOf(entries_[j].key) & mask_;
      // The entry at j stays when its home lies cyclically in (hole, j].
      bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (stays) continue;
      entries_[hole] = entries_[j];
      hole = j;
    }
    entries_[hole] = {};
    --size_;
  }

  size_t Size() const { return size_; }

 private:
  struct Entry {
    PeerKey key;
    T* value = nullptr;
  };
  void Grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
    mask_ = entries_.size() - 1;
    size_ = 0;
    for (const Entry& e : old)
      if (e.value) Insert(e.key, e.value);
  }
  std::vector<Entry> entries_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace romp::net::udp
