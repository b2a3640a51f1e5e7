#pragma once

#include <cstddef>

namespace engine {

// How many places ahead a loop over scattered objects asks for the next ones: far enough for a
// read from memory to arrive while the objects before it are worked on. With thousands of
// enemies, the frame's loops over components, agents and colliders find next to nothing in
// the cache; overlapping those waits is most of what the cache cannot give.
inline constexpr std::size_t kPrefetchAhead = 4;

// Asks for the memory at `address` without waiting for it: a hint that can never fault.
inline void prefetch(const void* address) {
    __builtin_prefetch(address);
}

// Calls visit(item) for each pointer in `items`, in order, each asked for a few places ahead.
template <class Items, class Visit>
void visitPrefetched(const Items& items, Visit&& visit) {
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) prefetch(items[i + kPrefetchAhead]);
        visit(items[i]);
    }
}

}  // namespace engine
