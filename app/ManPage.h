#pragma once

#include <string>

namespace app {

// The manual page dunmere(6) in roff, its options from the table --help prints.
std::string manPage();

}  // namespace app
