#pragma once

#include <cstdint>
#include <ostream>
#include <random>

namespace engine {

// The runtime's one random generator; a fixed seed makes a whole run repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}

    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // A float in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    // An int in [min, maxExclusive); min itself when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min + 1) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // The generator's whole state, for the world hash of replays.
    friend std::ostream& operator<<(std::ostream& out, const Random& random) {
        return out << random.engine_;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
