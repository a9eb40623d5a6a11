#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace romp::net::udp {

// Owns objects under 32-bit ids that find them by index: the low 16 bits are a slot, the
// high 16 bits count the slot's reuses, so an id kept after its object is gone finds
// nothing (until the count wraps, 65,536 reuses of the same slot later). No id is 0.
// Walking the table touches a compact array of pointers, not the nodes of a hash map.
template <class T>
class SlotTable {
 public:
  static constexpr size_t kMaxSlots = 0xFFFF;

  bool Full() const { return freeSlots_.empty() && slots_.size() >= kMaxSlots; }
  size_t Size() const { return live_; }

  // The new object's id; 0 when every slot is taken.
  uint32_t Add(std::unique_ptr<T> object) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    // Reuse count 0 would make the first id of slot 0 be 0.
    if (++s.reuses == 0) s.reuses = 1;
    s.object = std::move(object);
    ++live_;
    return (static_cast<uint32_t>(s.reuses) << 16) | slot;
  }

  T* Find(uint32_t id) const {
    uint32_t slot = id & 0xFFFF;
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.object && s.reuses == (id >> 16) ? s.object.get() : nullptr;
  }

  // Destroys the object; false when the id is not (or no longer) in the table.
  bool Erase(uint32_t id) {
    if (!Find(id)) return false;
    uint32_t slot = id & 0xFFFF;
    slots_[slot].object.reset();
    freeSlots_.push_back(slot);
    --live_;
    return true;
  }

  // visit(T&) for every object. visit must not add or erase.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& s : slots_)
      if (s.object) visit(*s.object);
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    uint16_t reuses = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t live_ = 0;
};

}  // namespace romp::net::udp
