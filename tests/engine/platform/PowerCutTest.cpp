#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "engine/platform/SqlitePreferenceStore.h"
#include "support/PowerCutVfs.h"
#include "support/RawProfile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How many cuts each run makes: DUNMERE_POWER_CUTS, or a slice that keeps the test quick
// (`make power-cuts` runs the full thousand).
int cutCount() {
    const char* wanted = std::getenv("DUNMERE_POWER_CUTS");
    return wanted ? std::max(1, std::atoi(wanted)) : 200;
}

struct Figures {
    int cuts = 0;
    int lostCommits = 0;  // cuts after which a frame whose commit returned was missing
    int torn = 0;         // frames found in part, or a failed integrity check
    long commits = 0;     // frames committed in all
};

// Frame `frame` sets several keys derived from its number, so a frame that reached the file in
// part shows as keys that disagree; the padding makes the file and the WAL grow over many pages.
void writeFrame(SqlitePreferenceStore& store, int frame) {
    store.beginFrame();
    store.setInt("frame", frame);
    store.setInt("triple", 3 * frame);
    store.setString("text", "frame " + std::to_string(frame));
    store.setString("pad" + std::to_string(frame % 40), std::string(1500, 'a' + frame % 26));
    store.endFrame();
}

// Opens the profile through the cutting VFS and writes frames until the power goes; then reboots
// and checks what the file holds.
Figures cutRepeatedly(const std::string& synchronous, std::uint64_t seed) {
    support::TempFolder folder;
    const fs::path path = folder / "profile.db";
    test::PowerCutVfs vfs;
    std::mt19937_64 random(seed);
    SqliteSettings settings;
    settings.vfs = test::PowerCutVfs::kName;
    settings.synchronous = synchronous;
    settings.quitPause = std::chrono::milliseconds(0);
    Figures figures;
    int nextFrame = 1;
    for (int cut = 0; cut < cutCount(); ++cut) {
        int committed = nextFrame - 1;
        vfs.armCut(std::uniform_int_distribution<long>(1, 400)(random));
        {
            SqlitePreferenceStore store(
                path, [](std::string_view) {}, settings);
            while (!vfs.cut()) {
                writeFrame(store, nextFrame);
                if (!vfs.cut() && store.unsavedChanges() == 0) {
                    committed = nextFrame;
                    ++figures.commits;
                }
                ++nextFrame;
            }
        }
        vfs.applyCut(random);
        std::error_code ignored;
        fs::remove(path.string() + "-shm", ignored);
        ++figures.cuts;

        test::RawProfile file(path);
        const int found = std::stoi(file.value("frame").value_or("0"));
        if (found < committed) ++figures.lostCommits;
        const bool whole = file.integrity() == "ok" &&
                           (found == 0 || (file.value("triple") == std::to_string(3 * found) &&
                                           file.value("text") == "frame " + std::to_string(found)));
        if (!whole) ++figures.torn;
        nextFrame = std::max(found, committed) + 1;
    }
    std::cout << "power cuts (synchronous " << synchronous << "): " << figures.cuts << " cuts, "
              << figures.commits << " commits, " << figures.lostCommits << " cuts lost a commit, "
              << figures.torn << " torn\n";
    return figures;
}

// With synchronous FULL no cut, wherever it falls, costs a commit that returned or leaves a
// frame in part.
TEST(PowerCut, FullSynchronousLosesNoCommit) {
    const Figures figures = cutRepeatedly("FULL", 11);
    EXPECT_EQ(figures.lostCommits, 0);
    EXPECT_EQ(figures.torn, 0);
    EXPECT_GT(figures.commits, figures.cuts) << "the cuts must fall between many commits";
}

// The negative control: with NORMAL the WAL is not synced at each commit, and the same harness
// must catch the commits a cut takes; otherwise it could not tell safe from unsafe.
TEST(PowerCut, NormalSynchronousLosesCommits) {
    const Figures figures = cutRepeatedly("NORMAL", 11);
    EXPECT_GT(figures.lostCommits, 0);
    EXPECT_EQ(figures.torn, 0) << "the WAL's checksums still keep frames whole";
}

}  // namespace
}  // namespace engine
