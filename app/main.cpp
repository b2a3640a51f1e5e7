/*
 * Parses the command line, settles the data folder, then either hands the run to the window
 * program or plays it in this process.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataFolder.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/Version.h"
#include "app/WindowProgram.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::ParsedOptions parsed = app::parseOptions(args);
    if (!parsed.ok()) {
        std::cerr << "dunmere: " << parsed.error << "\n"
                  << "try 'dunmere --help'\n";
        return app::kExitBadOptions;
    }
    // Help and version are answered before the data folder is checked, so they work without one.
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << app::versionText() << '\n';
        return 0;
    }
    app::Options options = parsed.options;
    options.dataDir = app::dataFolderFor(options);
    if (const std::string problem = app::dataFolderProblem(options.dataDir); !problem.empty()) {
        std::cerr << "dunmere: " << problem << '\n';
        return app::kExitBadOptions;
    }
    // A returned value is the exit code to end with; an empty result means the run continues here.
    if (auto failed = app::handOverToWindowProgram(options, argv, std::cerr)) return *failed;
    return app::runApplication(options, std::cout, std::cerr);
}
