#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace support {

// A fixture with a journal that the test's components and callbacks write to, and the runtime
// they run in. The journal comes first so that it outlives the runtime, whose teardown still
// runs destruction hooks that write to it.
class RuntimeJournal : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    engine::Runtime runtime;
};

}  // namespace support
