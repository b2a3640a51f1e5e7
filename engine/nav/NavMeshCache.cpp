/*
 * Looks a mesh tile up in memory first and on disk second, and turns it into a fresh dtNavMesh for
 * the caller. What is kept is the tile's bytes, not the mesh, so the meshes handed out share no
 * data with the cache or with each other. When find() gives null the mesh has to be built and
 * passed to store(), which fills memory and, with a folder set, the disk.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

NavMeshPtr meshOf(const NavTileData& tile) {
    // Under DT_TILE_FREE_DATA the mesh frees the tile with Detour's own allocator, so the copy
    // must come from dtAlloc. Until init succeeds the copy is still ours, hence the dtFree on
    // failure.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, tile.data(), tile.size());
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh ||
        dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavMeshPtr NavMeshCache::find(const NavMeshKey& key) {
    auto kept = std::find_if(memory_.begin(), memory_.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (kept != memory_.end()) return meshOf(kept->second);
    std::optional<NavTileData> tile = readFile(key);
    if (!tile) return nullptr;
    NavMeshPtr mesh = meshOf(*tile);
    // Only a tile that Detour accepted is kept, and it is moved away only after meshOf has read
    // it.
    if (mesh) remember(key, std::move(*tile));
    return mesh;
}

void NavMeshCache::store(const NavMeshKey& key, const dtNavMesh& mesh) {
    const dtMeshTile* built = mesh.getTile(0);
    if (!built || !built->data || built->dataSize <= 0) return;
    NavTileData tile(built->data, built->data + built->dataSize);
    // The file is written first because remember() takes the tile away. A failed write only warns:
    // the tile still goes into memory.
    if (!folder_.empty()) {
        files::ensureFolder(folder_);
        const std::string file = writeNavMeshFile(key, tile);
        if (!files::writeAllText(fileFor(key), file)) {
            log_.warning("Navigation mesh cache not written to " + fileFor(key).string());
        }
    }
    remember(key, std::move(tile));
}

std::filesystem::path NavMeshCache::fileFor(const NavMeshKey& key) const {
    return folder_ / (key.text() + ".navmesh");
}

std::optional<NavTileData> NavMeshCache::readFile(const NavMeshKey& key) {
    if (folder_.empty()) return std::nullopt;
    const std::filesystem::path path = fileFor(key);
    // A missing file is an ordinary miss and stays silent; only one that exists but can't be used
    // is logged.
    if (!files::exists(path)) return std::nullopt;
    const std::optional<std::string> file = files::readAllText(path);
    std::optional<NavTileData> tile = file ? readNavMeshFile(*file, key) : std::nullopt;
    if (!tile) {
        log_.warning("Navigation mesh cache " + path.string() + " is damaged or out of date; " +
                     "building the mesh again");
    }
    return tile;
}

void NavMeshCache::remember(const NavMeshKey& key, NavTileData tile) {
    memory_.emplace_front(key, std::move(tile));
    // Tiles leave in the order they were added, as a hit in find() doesn't move one forward: the
    // fifth pushes out the first.
    if (memory_.size() > kMemoryEntries) memory_.pop_back();
}

}  // namespace engine
