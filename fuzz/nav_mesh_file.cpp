// libFuzzer target for the reader of the navigation-mesh cache files: whatever the bytes, the
// reader refuses them or hands back a tile that Detour can take and be queried on safely.
// The input is read both as a whole cache file (under the key its own header claims, so the
// fuzzer gets past the key) and as a bare tile.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavMeshFile.h"

namespace {

// Takes the tile as the cache does and asks the mesh a few questions.
void useTile(std::span<const unsigned char> tile) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) return;
    std::memcpy(data, tile.data(), tile.size());
    engine::NavMeshPtr mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return;
    }
    engine::NavQueryPtr query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), 256))) return;
    const dtNavMesh& built = *mesh;
    const dtMeshHeader& header = *built.getTile(0)->header;
    float middle[3];
    for (int i = 0; i < 3; ++i) middle[i] = (header.bmin[i] + header.bmax[i]) / 2;
    const float extents[3] = {header.bmax[0] - header.bmin[0], 10, header.bmax[2] - header.bmin[2]};
    dtQueryFilter filter;
    dtPolyRef start = 0;
    float nearest[3];
    query->findNearestPoly(middle, extents, &filter, &start, nearest);
    if (!start) return;
    dtPolyRef path[16];
    int count = 0;
    query->findPath(start, start, nearest, nearest, &filter, path, &count, 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(bytes), size);
    if (auto key = engine::navMeshFileKey(file)) {
        if (auto tile = engine::readNavMeshFile(file, *key)) useTile(*tile);
    }
    const std::span<const unsigned char> tile(bytes, size);
    if (engine::validNavTile(tile)) useTile(tile);
    return 0;
}
