// The generators write the same bytes in separate processes: nothing of one run (where its memory
// lies, what a fresh allocation held, the order a table hands out its entries) reaches the models
// and pictures they make, so a cache made by one start serves every later one.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "client/MeshLibrary.h"
#include "client/Png.h"
#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "client/texture/Generator.h"
#include "client/texture/Recipe.h"
#include "engine/platform/FileSystem.h"
#include "support/TempFolder.h"

extern char** environ;

namespace client {
namespace {

namespace fs = std::filesystem;

const fs::path kData = DUNMERE_DATA_DIR;
constexpr const char* kWriteInto = "DUNMERE_WRITE_GENERATED";

// A name as a file name: a mesh's key may hold '@'.
std::string fileName(std::string name) {
    for (char& c : name) {
        if (c == '/' || c == '@' || c == ' ') c = '_';
    }
    return name;
}

// Runs this test program on the writing case alone, into `folder`; malloc fills each fresh
// allocation with `fill`, so bytes written without being set differ from the other run's.
int writeInAnotherProcess(const fs::path& folder, int fill) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=GeneratedBytes.WriteEveryModelAndPicture";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    // Appended piece by piece: GCC 12 warns of a bound it imagines in a chain of string sums.
    std::string into = kWriteInto;
    into.append("=").append(folder.string());
    std::string perturb = "MALLOC_PERTURB_=";
    perturb.append(std::to_string(fill));
    std::vector<char*> env{into.data(), perturb.data()};
    for (char** entry = environ; *entry; ++entry) env.push_back(*entry);
    env.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] =
            engine::files::readAllText(entry.path()).value_or("");
    }
    return files;
}

// The writing half, run by the case below in a process of its own.
TEST(GeneratedBytes, WriteEveryModelAndPicture) {
    const char* folder = std::getenv(kWriteInto);
    if (!folder) GTEST_SKIP() << "run in a process of its own by TwoProcessesWriteTheSameBytes";
    const MeshLibrary meshes = MeshLibrary::load(kData / "Meshes");
    ASSERT_TRUE(meshes.damaged().empty());
    for (const auto& [key, mesh] : meshes.meshes()) {
        ASSERT_TRUE(engine::files::writeAllText(fs::path(folder) / (fileName(key) + ".glb"),
                                                writeGlb(buildModel(mesh))));
    }
    for (const auto& [file, root, element] :
         {std::tuple{"Sprites/Sprites.xml", "Sprites", "Sprite"},
          std::tuple{"Textures/Textures.xml", "Textures", "Texture"}}) {
        for (const texture::Recipe& recipe : texture::readRecipeFile(kData / file, root, element)) {
            std::string error;
            const std::string png = encodePng(texture::generate(recipe), error);
            ASSERT_FALSE(png.empty()) << recipe.name << ": " << error;
            ASSERT_TRUE(engine::files::writeAllText(
                fs::path(folder) / (std::string(root) + "-" + fileName(recipe.name) + ".png"),
                png));
        }
    }
}

TEST(GeneratedBytes, TwoProcessesWriteTheSameBytes) {
    support::TempFolder folder;
    const fs::path first = folder / "first", second = folder / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    ASSERT_EQ(writeInAnotherProcess(first, 0x55), 0);
    ASSERT_EQ(writeInAnotherProcess(second, 0xaa), 0);
    const auto a = filesOf(first), b = filesOf(second);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between the two runs";
    }
}

}  // namespace
}  // namespace client
