#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

// The game's data folder for a run: --data when given, else the installed game's
// (DUNMERE_DATA_FROM_BIN from the program's folder, "../share/dunmere"), else the build tree's
// (DUNMERE_DATA_DIR), so a program run from its build folder keeps working.
std::filesystem::path dataFolderFor(const Options& options);

// Empty when `folder` holds game data that can be read; else what is wrong, naming the folder.
std::string dataFolderProblem(const std::filesystem::path& folder);

}  // namespace app
