#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/core/Fnv1a.h"
#include "engine/core/StateHash.h"
#include "engine/nav/NavMeshFile.h"

namespace engine {
namespace {

std::uint64_t of(std::string_view text) {
    return fnv1a(kFnv1aStart, text.data(), text.size());
}

// The published FNV-1a test values: a change to the hash would change every recorded replay
// hash and make every cached navigation mesh look stale.
TEST(Fnv1a, GivesThePublishedValues) {
    EXPECT_EQ(of(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(of("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(of("foobar"), 0x85944171f73967e8ULL);
    EXPECT_EQ(fnv1a(of("foo"), "bar", 3), of("foobar")) << "a hash continues over more bytes";
}

TEST(Fnv1a, AStateHashKeepsItsValue) {
    StateHash hash;
    hash.add(std::string_view("foobar"));
    hash.add(1.5f);
    hash.add(true);
    EXPECT_EQ(hash.value(), 0xeb9a045e6906421eULL);
}

// Cached meshes are found by this key: it keeps its value from one build of the game to the next.
TEST(Fnv1a, ANavigationMeshKeyKeepsItsValue) {
    NavBuildInput input;
    input.addTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10}, true);
    input.addTriangle({10, 0, 0}, {10, 0, 10}, {0, 0, 10}, false);
    const Vec3 crate[] = {{2, 0, 2}, {3, 0, 2}, {3, 1, 3}, {2, 1, 3}};
    input.addFootprint(crate);
    EXPECT_EQ(NavMeshKey::of(input, NavBuildSettings{}).text(), "0c1a0e289db6f9089cae41597dfccb0f");
}

}  // namespace
}  // namespace engine
