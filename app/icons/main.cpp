#include <filesystem>
#include <iostream>
#include <string>

#include "client/Icon.h"
#include "client/Png.h"

// Writes the game's icon at every size of the desktop's icon theme, as
// FOLDER/<N>x<N>/apps/com.dunmere.game.png; the build installs FOLDER as share/icons/hicolor.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dunmere-icons FOLDER\n";
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string named = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / named / "apps";
        std::filesystem::create_directories(folder);
        std::string error;
        if (!client::writePng(folder / "com.dunmere.game.png", client::drawIcon(size), error)) {
            std::cerr << "dunmere-icons: " << (folder / "com.dunmere.game.png").string() << ": "
                      << error << '\n';
            return 1;
        }
    }
    return 0;
}
