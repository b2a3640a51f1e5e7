#pragma once

#include <stdexcept>

namespace app {

// A console line that cannot be carried out; the message says why, without the line number.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace app
