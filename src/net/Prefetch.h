#pragma once

#include <cstddef>

namespace romp::net {

// Asks for the cache lines of an object before it is used. A loop over thousands of peers
// misses the cache on nearly every object it touches; asking for the next objects first lets
// those misses overlap instead of coming one after another.
inline void PrefetchLines(const void* p, size_t bytes = 64) {
  const char* c = static_cast<const char*>(p);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at, 1, 3);
}

}  // namespace romp::net
