#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace romp::game {

// The score tables' sort: descending by `values`, carrying the parallel lists along. Every
// table of the game (live scores, both podiums) orders its rows with this one exchange
// procedure, so that equal scores come out in the same order on every client and in every
// table. It is not stable; keep it exactly as it is rather than swapping in a library sort,
// or ties would be listed differently from the other tables.
template <class... Lists>
void Sortirovka(std::vector<int>& values, Lists&... lists) {
  const size_t n = values.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      if (values[j] < values[i]) {
        std::swap(values[i], values[j]);
        // A shorter list (a player left between two reads) keeps what it has.
        ((i < lists.size() && j < lists.size() ? std::swap(lists[i], lists[j]) : void()), ...);
      }
    }
  }
}

}  // namespace romp::game
