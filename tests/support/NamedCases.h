#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace support {

// A case of a parameterized test that carries its own `name`.
template <class Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.name);
};

// Failure messages show a named case by its name. A test file brings this in with
// `using support::PrintTo;` in the namespace of its cases, where the printer looks.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for named cases: the case's name.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace support
