#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>

namespace engine {

// The runtime's one random generator; a fixed seed makes a whole run repeatable. The numbers
// are our own few lines over the 64-bit Mersenne Twister, whose output the C++ standard fixes;
// the standard's distributions are left alone because each standard library computes them its
// own way, and the same seed must give the same run whichever library built the game.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}

    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // A float in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::min(max, min + (max - min) * unit());
    }
    // An int in [min, maxExclusive); min itself when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min + 1) return min;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
    }
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // The generator's whole state, for the world hash of replays.
    friend std::ostream& operator<<(std::ostream& out, const Random& random) {
        return out << random.engine_;
    }

private:
    // [0, 1) in steps of 2^-24, the top 24 bits of a draw: every value is exact in a float.
    float unit() { return static_cast<float>(engine_() >> 40) * 0x1.0p-24f; }
    // Uniform in [0, span): the draws below 2^64 mod span are thrown away, so that every
    // remainder is left as often.
    std::uint64_t below(std::uint64_t span) {
        const std::uint64_t rejected = (std::uint64_t{0} - span) % span;
        std::uint64_t draw = engine_();
        while (draw < rejected) draw = engine_();
        return draw % span;
    }

    std::mt19937_64 engine_;
};

}  // namespace engine
