#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavMeshFile.h"

class dtNavMesh;

namespace engine {

class Log;

// Where a runtime keeps its navigation meshes on disk: runtime.state<NavCacheSettings>(), read
// at every build. Empty (the default): in memory only, so tests write nothing.
struct NavCacheSettings {
    std::filesystem::path folder;
};

// Built navigation meshes by what they were built from, so a layout builds its mesh once: the
// last few stay in memory (a reload of the same layout), and with a folder each is also kept
// on disk as "<key>.navmesh" (a later start). A file is written atomically and read back only
// when its header, key, checksum and tile all check out; anything else is ignored, and the
// mesh built anew replaces it.
class NavMeshCache {
public:
    static constexpr std::size_t kMemoryEntries = 4;

    explicit NavMeshCache(Log& log) : log_(log) {}

    // Empty: memory only.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // A mesh of the kept tile for `key`; null when none is kept or a kept file is bad.
    NavMeshPtr find(const NavMeshKey& key);
    // Keeps the tile of the single-tile `mesh`, just built for `key`.
    void store(const NavMeshKey& key, const dtNavMesh& mesh);

    std::filesystem::path fileFor(const NavMeshKey& key) const;

private:
    std::optional<NavTileData> readFile(const NavMeshKey& key);
    void remember(const NavMeshKey& key, NavTileData tile);

    Log& log_;
    std::filesystem::path folder_;
    std::deque<std::pair<NavMeshKey, NavTileData>> memory_;  // most recent first
};

}  // namespace engine
