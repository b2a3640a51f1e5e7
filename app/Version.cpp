/*
 * Builds the program's version text, adding the commit only when the build supplies a non-empty
 * one.
 */
#include "app/Version.h"

#include <string_view>

#include "BuildVersion.h"

namespace app {

std::string versionText() {
    std::string text = "dunmere " DUNMERE_VERSION;
    constexpr std::string_view commit = DUNMERE_COMMIT;
    if (!commit.empty()) text.append(" (commit ").append(commit).append(")");
    return text;
}

}  // namespace app
