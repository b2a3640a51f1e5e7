/*
 * Checks a list of fixed capacity that drops its oldest entries as new ones arrive, both through
 * push() and by filling the slot that next() hands out.
 */
#include "engine/core/KeptList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<int> contents(const KeptList<int>& list) {
    return {list.begin(), list.end()};
}

TEST(KeptListTest, KeepsTheNewestInTheOrderTheyCame) {
    KeptList<int> list(3);
    EXPECT_TRUE(list.empty());
    for (int i = 1; i <= 2; ++i) list.push(i);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 2}));
    for (int i = 3; i <= 7; ++i) list.push(i);
    // With room for three, pushing 3 to 7 onto 1, 2 pushes out 1 to 4. Index 0 is then the oldest
    // entry, 5.
    EXPECT_EQ(contents(list), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list.front(), 5);
    EXPECT_EQ(list.back(), 7);
    EXPECT_EQ(list[1], 6);
    list.clear();
    list.push(8);
    EXPECT_EQ(contents(list), (std::vector<int>{8}));
}

// A full list hands out its oldest slot, so a string written into it keeps its buffer.
TEST(KeptListTest, AFullListFillsItsOldestSlotInPlace) {
    KeptList<std::string> list(2);
    // A hundred characters exceed the usual small-string buffer, so the pointer comparison follows
    // a heap allocation.
    list.push(std::string(100, 'a'));
    list.push("b");
    const char* buffer = list.front().data();
    std::string& slot = list.next();
    EXPECT_EQ(slot.data(), buffer);
    slot.assign("c");
    EXPECT_EQ(slot.data(), buffer);
    EXPECT_EQ(list.front(), "b");
    EXPECT_EQ(list.back(), "c");
}

}  // namespace
}  // namespace engine
