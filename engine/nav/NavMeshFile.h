#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// What a navigation mesh was built from: two independent 64-bit hashes of the build input and
// of every build setting. Equal keys mean the same mesh.
struct NavMeshKey {
    std::uint64_t input = 0;
    std::uint64_t check = 0;

    static NavMeshKey of(const NavBuildInput& input, const NavBuildSettings& settings);
    // 32 hexadecimal digits, for a file name.
    std::string text() const;
    bool operator==(const NavMeshKey&) const = default;
};

// The single Detour tile of a built mesh, as dtCreateNavMeshData lays it out.
using NavTileData = std::vector<unsigned char>;

// True when `tile` is a Detour tile of this library's format whose every count, index and
// offset stays inside it, so that dtNavMesh may take it and walk it safely. Our meshes have no
// off-mesh connections, so a tile with any is refused.
bool validNavTile(std::span<const unsigned char> tile);

// A cache file: a header (magic, format version, the key and the payload's size and checksum)
// followed by the tile.
std::string writeNavMeshFile(const NavMeshKey& key, std::span<const unsigned char> tile);
// The tile of a cache file, or nullopt when the file is damaged, of another format, for
// another key, or its tile is not valid.
std::optional<NavTileData> readNavMeshFile(std::string_view file, const NavMeshKey& expected);
// The key a cache file claims, or nullopt when its header is not readable (for tools).
std::optional<NavMeshKey> navMeshFileKey(std::string_view file);

}  // namespace engine
