#pragma once

#include <cstdint>

namespace engine {

// splitmix64: a small stream of numbers of its own, for what must not draw from the game's
// random generator (a scatter of trees or plants), so that it moves nothing else. The numbers
// depend only on `state`: layouts and replays rely on them.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t state) : state_(state) {}
    // In [0, 1), 24 bits.
    float next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
