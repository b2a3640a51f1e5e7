#include <fstream>
#include <iostream>

#include "app/ManPage.h"

// Writes the manual page to the file named by its one argument (the build's dunmere.6).
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dunmere-manpage FILE\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << app::manPage();
    out.close();
    return out ? 0 : 1;
}
