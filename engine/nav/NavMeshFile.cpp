/*
 * Makes the key that names a built mesh, and packs its tile into a checked file image and back.
 * The key runs every build input through two hashes side by side. Reading goes from cheap to
 * costly checks: key, versions and size, then checksum, then validNavTile(), which tests the
 * header before it computes any offset from it and the offsets before it reads any part. Each step
 * relies on the one before, so their order matters.
 */
#include "engine/nav/NavMeshFile.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Fnv1a.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'D', 'U', 'N', 'N', 'A', 'V', 'M', '1'};
// Goes into the key as well as the header, so raising it changes every file name and also refuses
// older files.
constexpr std::uint32_t kFormatVersion = 1;
// Far beyond any layout's single tile; keeps the size arithmetic below far from overflow.
constexpr std::int64_t kMaxCount = 1 << 22;
// 256 MiB, which also fits the int sizes Detour takes.
constexpr std::size_t kMaxTileBytes = std::size_t{256} << 20;

// Copied to and from the file as raw memory, so field order and sizes are the format: 8 + 4 + 4 +
// 4 * 8 = 48 bytes without padding, in the machine's byte order. Any change here needs a new
// kFormatVersion.
struct FileHeader {
    char magic[8];
    std::uint32_t formatVersion;
    std::uint32_t detourVersion;
    std::uint64_t keyInput;
    std::uint64_t keyCheck;
    std::uint64_t size;
    std::uint64_t checksum;
};

// A second, unrelated hash: splitmix64 steps over the bytes taken eight at a time.
std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = 0;
        // A short last word is filled up with zeros: 10 bytes make one full word and one with 2
        // bytes of data. The size mixed in at the end tells such input from one that really ends
        // in zeros.
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
        hash += word + 0x9e3779b97f4a7c15ull;
        hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
        hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
        hash ^= hash >> 31;
    }
    return hash ^ size;
}

struct KeyHasher {
    std::uint64_t a = kFnv1aStart;
    std::uint64_t b = 0x2545f4914f6cdd1dull;
    void add(const void* data, std::size_t size) {
        a = fnv1a(a, data, size);
        // mix() folds in the size by itself, so only the other hash needs it added.
        b = mix(b, data, size);
        a = fnv1a(a, &size, sizeof size);  // so that the cuts between parts count too
    }
    // Hashes the value's bytes in memory, so T must have no padding, whose contents could differ
    // between equal values.
    template <class T>
    void addValue(const T& value) {
        add(&value, sizeof value);
    }
};

std::uint64_t checksumOf(std::span<const unsigned char> bytes) {
    return fnv1a(kFnv1aStart, bytes.data(), bytes.size());
}

// Coordinates this far out would overflow Detour's squared distances, which then never
// compare as nearest.
constexpr float kMaxCoordinate = 1e6f;

// The comparison is written negated so that NaN, which fails every comparison, is refused as well.
bool bounded(const float* values, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
    }
    return true;
}

// Reads in place, so the caller must have checked that the part lies inside the tile and that the
// tile's start is aligned.
template <class T>
const T* partAt(std::span<const unsigned char> tile, std::int64_t offset) {
    return reinterpret_cast<const T*>(tile.data() + offset);
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::int64_t align4(std::int64_t size) {
    return (size + 3) & ~std::int64_t{3};
}

// Byte offsets from the start of the tile; `end` is the size the whole tile must have.
struct TileLayout {
    std::int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, end;
};

// Offsets of the parts as dtCreateNavMeshData writes them and dtNavMesh reads them.
TileLayout layoutOf(const dtMeshHeader& h) {
    // Needs a header that passed validHeader(): with bounded counts the 64-bit sums can't
    // overflow. Each part starts where the one before ends, so 5 vertices of 12 bytes put polys 60
    // bytes after verts.
    TileLayout at{};
    at.verts = align4(sizeof(dtMeshHeader));
    at.polys = at.verts + align4(std::int64_t{sizeof(float)} * 3 * h.vertCount);
    at.links = at.polys + align4(std::int64_t{sizeof(dtPoly)} * h.polyCount);
    at.detailMeshes = at.links + align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
    at.detailVerts =
        at.detailMeshes + align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
    at.detailTris = at.detailVerts + align4(std::int64_t{sizeof(float)} * 3 * h.detailVertCount);
    at.bvTree = at.detailTris + align4(std::int64_t{4} * h.detailTriCount);
    at.end = at.bvTree + align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount) +
             align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    return at;
}

bool validHeader(const dtMeshHeader& h) {
    // Zero passes here for all of them; the polygon count is held above zero further down.
    const std::int64_t counts[] = {h.polyCount,       h.vertCount,       h.maxLinkCount,
                                   h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                                   h.bvNodeCount};
    for (std::int64_t count : counts) {
        if (count < 0 || count > kMaxCount) return false;
    }
    const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    // One detail mesh per polygon lets validPolys() use the same index for both. The bounds may be
    // flat in height but need some extent in x and z.
    return h.magic == DT_NAVMESH_MAGIC && h.version == DT_NAVMESH_VERSION && h.polyCount > 0 &&
           h.offMeshConCount == 0 && h.offMeshBase == h.polyCount &&
           h.detailMeshCount == h.polyCount && bounded(h.bmin, 3) && bounded(h.bmax, 3) &&
           bounded(scalars, 4) && h.bmin[0] < h.bmax[0] && h.bmin[1] <= h.bmax[1] &&
           h.bmin[2] < h.bmax[2] && h.bvQuantFactor > 0;
}

bool validPolys(std::span<const unsigned char> tile, const dtMeshHeader& h, const TileLayout& at) {
    const auto* polys = partAt<dtPoly>(tile, at.polys);
    const auto* details = partAt<dtPolyDetail>(tile, at.detailMeshes);
    const auto* tris = partAt<unsigned char>(tile, at.detailTris);
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = polys[p];
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        if (poly.getType() != DT_POLYTYPE_GROUND) return false;
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return false;
            // Zero means no neighbour and DT_EXT_LINK marks a tile border; otherwise it is a
            // polygon's index plus one. With 10 polygons, 10 is thus the last valid value and 11
            // is refused.
            const unsigned short nei = poly.neis[v];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount) return false;
        }
        const dtPolyDetail& detail = details[p];
        // Widened before adding: in 32 bits a vertBase of 0xffffffff plus 1 would wrap to 0 and
        // pass.
        if (std::int64_t{detail.vertBase} + detail.vertCount > h.detailVertCount) return false;
        if (std::int64_t{detail.triBase} + detail.triCount > h.detailTriCount) return false;
        // The closest point of a point outside is found on the edges flagged as the
        // polygon's outline, so there must be one.
        bool outlined = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = tris + 4 * (std::int64_t{detail.triBase} + t);
            for (int k = 0; k < 3; ++k) {
                // Indices count the polygon's own vertices first and its detail vertices after
                // them: with 4 and 2, valid ones are 0 to 5.
                if (tri[k] >= poly.vertCount + detail.vertCount) return false;
                // The fourth byte holds two flag bits per edge, so a value of 4 flags edge 1, as 4
                // >> 2 is 1.
                outlined = outlined || ((tri[3] >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        // This also refuses a polygon without detail triangles, since the loop then flags nothing.
        if (!outlined) return false;
    }
    return true;
}

// Detour walks the tree by skipping escape spans, so every span must stay inside the tree.
bool validTree(std::span<const unsigned char> tile, const dtMeshHeader& h, const TileLayout& at) {
    const auto* nodes = partAt<dtBVNode>(tile, at.bvTree);
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // A leaf holds a polygon index, an inner node the negated number of nodes to skip. In a
        // tree of 10, node 3 may skip up to 7, which lands just past the end. The value is widened
        // before negating because the lowest int has no positive counterpart.
        const int index = nodes[n].i;
        if (index >= 0 ? index >= h.polyCount
                       : -static_cast<std::int64_t>(index) > h.bvNodeCount - n) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Everything that shapes the mesh has to be hashed here, always in the same order. A build setting
// left out would give two different meshes the same key.
NavMeshKey NavMeshKey::of(const NavBuildInput& input, const NavBuildSettings& settings) {
    KeyHasher hasher;
    hasher.addValue(kFormatVersion);
    hasher.addValue(DT_NAVMESH_VERSION);
    const NavBuildSettings& s = settings;
    // Gathered into an array so that only the values are hashed, with no padding from the settings
    // struct.
    const float floats[] = {s.cellSize,
                            s.cellHeight,
                            s.agentHeight,
                            s.agentRadius,
                            s.agentMaxClimb,
                            s.agentMaxSlope,
                            s.edgeMaxLength,
                            s.edgeMaxError,
                            s.detailSampleDistance,
                            s.detailSampleMaxError};
    hasher.add(floats, sizeof floats);
    const int ints[] = {s.regionMinSize, s.regionMergeSize};
    hasher.add(ints, sizeof ints);
    hasher.add(input.vertices().data(), input.vertices().size() * sizeof(float));
    hasher.add(input.indices().data(), input.indices().size() * sizeof(int));
    // Copied to one byte per entry, so there is a contiguous block to hash.
    std::vector<unsigned char> walkable(input.walkable().begin(), input.walkable().end());
    hasher.add(walkable.data(), walkable.size());
    for (const NavFootprint& footprint : input.footprints()) {
        hasher.add(footprint.outline.data(), footprint.outline.size() * sizeof(float));
        hasher.addValue(footprint.minY);
        hasher.addValue(footprint.maxY);
    }
    return {hasher.a, hasher.b};
}

// Highest digit first with leading zeros kept, so the length is fixed: an `input` of 0x2a starts
// the text with fourteen zeros and then 2a.
std::string NavMeshKey::text() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint64_t part : {input, check}) {
        for (int shift = 60; shift >= 0; shift -= 4) text += kDigits[(part >> shift) & 0xf];
    }
    return text;
}

bool validNavTile(std::span<const unsigned char> tile) {
    if (tile.size() < sizeof(dtMeshHeader) || tile.size() > kMaxTileBytes) return false;
    dtMeshHeader header;
    // Copied out because the tile's start may not be aligned yet.
    std::memcpy(&header, tile.data(), sizeof header);
    if (!validHeader(header)) return false;
    const TileLayout at = layoutOf(header);
    // An exact match, so a tile cut short and one with extra bytes are both refused.
    if (at.end != static_cast<std::int64_t>(tile.size())) return false;
    if (reinterpret_cast<std::uintptr_t>(tile.data()) % alignof(dtMeshHeader) != 0) {
        // The parts are read in place below; an unaligned copy gets checked aligned.
        std::vector<unsigned char> aligned(tile.begin(), tile.end());
        // The vector's storage is suitably aligned, so this recursion goes one level deep.
        return validNavTile(aligned);
    }
    return bounded(partAt<float>(tile, at.verts), std::int64_t{3} * header.vertCount) &&
           bounded(partAt<float>(tile, at.detailVerts), std::int64_t{3} * header.detailVertCount) &&
           validPolys(tile, header, at) && validTree(tile, header, at);
}

std::string writeNavMeshFile(const NavMeshKey& key, std::span<const unsigned char> tile) {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.formatVersion = kFormatVersion;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.keyInput = key.input;
    header.keyCheck = key.check;
    header.size = tile.size();
    header.checksum = checksumOf(tile);
    std::string file(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    return file;
}

// Leaves the versions unchecked, so the key of a file in another format version can still be read.
std::optional<NavMeshKey> navMeshFileKey(std::string_view file) {
    FileHeader header;
    if (file.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    return NavMeshKey{header.keyInput, header.keyCheck};
}

std::optional<NavTileData> readNavMeshFile(std::string_view file, const NavMeshKey& expected) {
    FileHeader header;
    // A file that is too short or has the wrong magic gives nullopt, which also differs from
    // `expected`. Past this line the file holds a whole header, so the copy and the size
    // subtraction below stay in range.
    if (navMeshFileKey(file) != expected) return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.formatVersion != kFormatVersion || header.detourVersion != DT_NAVMESH_VERSION ||
        header.size != file.size() - sizeof header) {
        return std::nullopt;
    }
    NavTileData tile(file.begin() + sizeof header, file.end());
    // A matching checksum only shows that the bytes are those once written; whether Detour can
    // walk them is for validNavTile() to say.
    if (checksumOf(tile) != header.checksum || !validNavTile(tile)) return std::nullopt;
    return tile;
}

}  // namespace engine
