#pragma once

#include <cstddef>
#include <cstdint>

namespace romp::net {

// Asks for the cache lines of an object before it is used. A loop over thousands of peers
// misses the cache on nearly every object it touches; asking for the next objects first lets
// those misses overlap instead of coming one after another.
// Every line of [p, p + bytes) is asked for.
inline void PrefetchLines(const void* p, size_t bytes = 64) {
  constexpr uintptr_t kLine = 64;
  uintptr_t at = reinterpret_cast<uintptr_t>(p) & ~(kLine - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
  for (; at < end; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at), 1, 3);
}

}  // namespace romp::net
