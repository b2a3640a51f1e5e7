#include <iostream>
#include <string_view>
#include <vector>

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
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << app::versionText() << '\n';
        return 0;
    }
    if (auto failed = app::handOverToWindowProgram(parsed.options, argv, std::cerr)) {
        return *failed;
    }
    return app::runApplication(parsed.options, std::cout, std::cerr);
}
