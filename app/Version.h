#pragma once

#include <string>

namespace app {

// "dunmere 0.1.0 (commit 1a2b3c4d5e6f)": the project's version, and the commit it was built from
// when it was built from a checkout.
std::string versionText();

}  // namespace app
