#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// 64-bit FNV-1a: the hash of the world state that replays compare (StateHash) and of the
// navigation mesh cache's keys and checksums. Recorded hashes and cached files depend on its
// exact values.
inline constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ULL;

// `hash` continued over the `size` bytes at `data`.
inline std::uint64_t fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace engine
