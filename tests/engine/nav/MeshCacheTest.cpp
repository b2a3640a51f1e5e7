/*
 * Checks that navigation meshes kept in memory or on disk stand in for freshly built ones, and
 * that unusable files are refused. A layout points its runtime's cache at a folder, rebuilds, and
 * sends an agent past a crate; where the agent ends up tells whether two meshes behave alike. The
 * file tests then count, damage or compare what the cache wrote, while the tile test calls the
 * validation and file functions directly.
 */
#include <DetourNavMesh.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/platform/FileSystem.h"
#include "tests/engine/nav/NavTestScene.h"
#include "tests/support/TempFolder.h"

namespace engine::nav_test {
namespace {

// A small layout (ground, one crate) whose cache keeps its meshes in `folder`.
struct CachedLayout : NavScene {
    explicit CachedLayout(const std::filesystem::path& folder) {
        // Set before any rebuild, since the cache looks up its folder from this state when a mesh
        // is needed.
        runtime.state<NavCacheSettings>().folder = folder;
        ground({0, 0, 0}, {20, 0.2f, 20});
        crate = &obstacle({3, 0, 0}, {2, 1, 2});
    }
    void TestBody() override {}

    // Where an agent sent past the crate is after two seconds: a fingerprint of the mesh.
    Vec3 walkPastTheCrate() {
        NavMeshAgent& walker = agent({0, 0, 0});
        world().rebuild();
        walker.setDestination({6, 0, 0});
        run(2);
        const Vec3 at = walker.transform().position();
        // The walker is taken away again so that a second call starts from the same scene and can
        // give exactly the same place.
        runtime.destroy(walker.object());
        runtime.step(kFrame);
        return at;
    }

    Object* crate = nullptr;
};

class MeshCache : public ::testing::Test {
protected:
    std::filesystem::path cacheFolder() const { return folder.path() / "navmesh"; }
    // The folder must exist, as directory_iterator throws otherwise, so call this only after a
    // mesh has been written.
    std::vector<std::filesystem::path> cacheFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(cacheFolder())) {
            found.push_back(entry.path());
        }
        return found;
    }

    support::TempFolder folder;
};

TEST_F(MeshCache, AMeshFromMemoryOrDiskWalksLikeTheOneBuilt) {
    CachedLayout first(cacheFolder());
    const Vec3 built = first.walkPastTheCrate();
    ASSERT_EQ(cacheFiles().size(), 1u);
    // The same runtime rebuilds an unchanged layout here; the fresh runtime that follows shares
    // nothing with it but the folder.
    EXPECT_EQ(first.walkPastTheCrate(), built);

    CachedLayout second(cacheFolder());
    EXPECT_EQ(second.walkPastTheCrate(), built);
    EXPECT_TRUE(second.runtime.log().lines().empty());
}

TEST_F(MeshCache, OtherGeometryOrSettingsGetTheirOwnMesh) {
    CachedLayout layout(cacheFolder());
    layout.world().rebuild();
    layout.crate->transform().setPosition({-3, 0, 0});
    layout.world().rebuild();
    NavBuildSettings finer = layout.world().buildSettings();
    finer.cellSize = 0.2f;
    layout.world().setBuildSettings(finer);
    layout.world().rebuild();
    // One file each for the first layout, the moved crate and the finer cells: an older mesh is
    // not overwritten by a newer one.
    EXPECT_EQ(cacheFiles().size(), 3u);
}

struct Damage {
    const char* name;
    void (*apply)(std::string& file);
};

class DamagedCacheFile : public MeshCache, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheFile, IsRefusedAndTheMeshBuiltAndWrittenAgain) {
    // The layout is a temporary, gone at the end of this line, so its runtime no longer exists
    // when the file is changed.
    const Vec3 built = CachedLayout(cacheFolder()).walkPastTheCrate();
    const std::filesystem::path path = cacheFiles().at(0);
    std::string file = *files::readAllText(path);
    const std::string good = file;
    GetParam().apply(file);
    ASSERT_TRUE(files::writeAllText(path, file));

    CachedLayout again(cacheFolder());
    EXPECT_EQ(again.walkPastTheCrate(), built);
    EXPECT_TRUE(again.runtime.log().contains(LogLevel::Warning, "damaged or out of date"));
    // The bad file has to be replaced by one equal byte for byte to the first, so building is
    // repeatable too.
    EXPECT_EQ(*files::readAllText(path), good);
}

// Truncated and Empty change the file's length; the other four keep it, so a length check alone
// would not notice them. The names become part of the test names, which allow no spaces.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCacheFile,
    ::testing::Values(Damage{"Truncated", [](std::string& f) { f.resize(f.size() / 2); }},
                      Damage{"Empty", [](std::string& f) { f.clear(); }},
                      Damage{"FlippedTileByte", [](std::string& f) { f[f.size() - 7] ^= 0x40; }},
                      Damage{"OtherKey", [](std::string& f) { f[17] ^= 1; }},
                      Damage{"OtherFormat", [](std::string& f) { f[8] = 9; }},
                      Damage{"Garbage", [](std::string& f) { f.assign(f.size(), 'x'); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A tile whose checksum was forged after its counts were changed must still be refused.
TEST_F(MeshCache, TileCountsThatLeaveTheTileAreRefusedWhateverTheChecksum) {
    CachedLayout layout({});
    layout.world().rebuild();
    const dtNavMesh& mesh = *layout.world().detourMesh();
    const dtMeshTile* tile = mesh.getTile(0);
    // Works on a copy of the tile's bytes, as the mesh still uses the original.
    NavTileData data(tile->data, tile->data + tile->dataSize);
    ASSERT_TRUE(validNavTile(data));
    for (std::size_t field : {offsetof(dtMeshHeader, polyCount), offsetof(dtMeshHeader, vertCount),
                              offsetof(dtMeshHeader, bvNodeCount)}) {
        NavTileData bad = data;
        // Changes the first byte of the count at that offset, so the header no longer agrees with
        // the data behind it.
        bad[field] += 1;
        EXPECT_FALSE(validNavTile(bad)) << field;
        // The same key is used for writing and reading, so a key mismatch cannot be the reason for
        // the refusal.
        const NavMeshKey key{1, 2};
        EXPECT_FALSE(readNavMeshFile(writeNavMeshFile(key, bad), key)) << field;
    }
}

}  // namespace
}  // namespace engine::nav_test
