#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/Fnv1a.h"

namespace engine {

// FNV-1a (engine/core/Fnv1a.h) over exact bits: two worlds hash alike only when every value fed in
// is bit for bit the same, so a replay that drifts by one float ulp shows.
class StateHash {
public:
    void add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        for (char c : text) byte(static_cast<unsigned char>(c));
    }
    void add(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            byte(static_cast<unsigned char>(value >> shift));
    }
    void add(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void add(bool value) { byte(value ? 1 : 0); }
    void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }

    std::uint64_t value() const { return hash_; }

private:
    void byte(unsigned char b) { hash_ = fnv1a(hash_, &b, 1); }
    std::uint64_t hash_ = kFnv1aStart;
};

}  // namespace engine
