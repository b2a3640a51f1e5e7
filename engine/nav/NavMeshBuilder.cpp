/*
 * Turns world-space triangles and footprints into a one-tile Detour mesh. build takes the settings
 * through makeConfig and then runs the Recast stages in a fixed order: solid heightfield, compact
 * heightfield, regions, contours, polygons, surface detail, Detour data. Each stage reads what an
 * earlier one produced, and the RecastPtr locals free the intermediate results on every early
 * return. A null result with an empty error_ means there was nothing to walk on, while a failed
 * stage leaves its message there through fail.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// A single tile addresses its vertices with 16 bits; this keeps the grid well inside that.
constexpr long kMaxGridCells = 4096L * 4096L;

// Recast objects come from Recast's own allocator, so each must go back through its matching
// rcFree function. The overloads let one deleter serve all five types.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

rcConfig makeConfig(const NavBuildSettings& s, const NavBuildInput& input) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent, so that cells never make it smaller or more able than it
    // is. With cells of 0.25, a height of 1.9 becomes 8 cells, a climb of 0.6 becomes 2 and a
    // radius of 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are given as the side of a square in cells, and Recast wants the cell count: 8
    // becomes 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    Vec3 lo = input.boundsMin();
    // Room above the highest surface, so clearance up there is measured like anywhere else.
    Vec3 hi = input.boundsMax() + Vec3{0, s.agentHeight, 0};
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    // Recast lifts a surface to the top of its height cell. Starting half a cell below a whole
    // multiple puts every level that is such a multiple in the middle of a cell, so the lift is
    // half a cell there, which surfaceOffset takes off again.
    cfg.bmin[1] = std::floor(lo.y / cfg.ch) * cfg.ch - cfg.ch / 2;
    // Runs after the bounds are final. The size comes from the x and z extents, so cfg.height
    // counts cells along z and has nothing to do with elevation.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Either winding counts: scene meshes do not agree on one.
std::vector<unsigned char> triangleAreas(const NavBuildInput& input, float maxSlopeDegrees) {
    // The y of a unit normal is the cosine of the slope, so a smaller slope gives a larger value.
    // With a limit of 60 degrees minUp is 0.5, and a 45 degree triangle passes with about 0.71.
    const float minUp = std::cos(maxSlopeDegrees * kDegToRad);
    const std::vector<float>& v = input.vertices();
    const std::vector<int>& idx = input.indices();
    std::vector<unsigned char> areas(input.triangleCount(), RC_NULL_AREA);
    for (int t = 0; t < input.triangleCount(); ++t) {
        // A skipped triangle keeps RC_NULL_AREA but is still rasterized, so it takes up space and
        // blocks the ground under and around it.
        if (!input.walkable()[t]) continue;
        auto at = [&](int corner) {
            const auto vertex = static_cast<std::size_t>(idx[std::size_t{3} * t + corner]);
            const float* p = &v[3 * vertex];
            return Vec3{p[0], p[1], p[2]};
        };
        Vec3 normal = cross(at(1) - at(0), at(2) - at(0)).normalized();
        if (std::abs(normal.y) > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

bool rasterize(rcContext& ctx, const rcConfig& cfg, const NavBuildInput& input,
               const NavBuildSettings& settings, rcHeightfield& solid) {
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        return false;
    }
    std::vector<unsigned char> areas = triangleAreas(input, settings.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, input.vertices().data(), input.vertexCount(),
                              input.indices().data(), areas.data(), input.triangleCount(), solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // This filter can make spans walkable again, so it has to come before the ledge filter, whose
    // result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return true;
}

// Footprints are cut before the erosion, so the agent radius is kept around them too. They
// reach a step below the obstacle, for the ground it stands on, and a cell above its top,
// where Recast puts that top.
bool partition(rcContext& ctx, const rcConfig& cfg, const NavBuildInput& input,
               rcCompactHeightfield& chf) {
    // The outline holds three floats per corner, so 12 floats make a four-cornered convex polygon.
    for (const NavFootprint& f : input.footprints()) {
        rcMarkConvexPolyArea(&ctx, f.outline.data(), static_cast<int>(f.outline.size() / 3),
                             f.minY - cfg.walkableClimb * cfg.ch, f.maxY + cfg.ch, RC_NULL_AREA,
                             chf);
    }
    // The order matters: erosion changes which cells are walkable, the distance field is measured
    // over what remains, and the regions grow from that field. The border size is 0 because no
    // neighbouring tile has to be matched.
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) && rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

// The polygon corners sit at the tops of their cells and the detail heights one cell higher
// still; both come down to where the surface is.
void lowerToSurface(const rcConfig& cfg, dtNavMeshCreateParams& params, rcPolyMeshDetail& detail) {
    // With ch 0.5 and a grid bottom of 0.75, a floor at 1.0 is lifted to 1.25. The corners come
    // down by 0.25 and the detail heights, at 1.75, by 0.75, so both end at 1.0.
    const float surfaceOffset = cfg.ch / 2;
    for (int i = 0; i < detail.nverts; ++i) detail.verts[3 * i + 1] -= cfg.ch + surfaceOffset;
    // Polygon corners are stored as whole cells counted from bmin, so moving the bounds moves them
    // all. Detail vertices hold world coordinates and had to be moved one by one.
    params.bmin[1] -= surfaceOffset;
    params.bmax[1] -= surfaceOffset;
}

NavMeshPtr makeDetourMesh(const rcConfig& cfg, const NavBuildSettings& s, rcPolyMesh& poly,
                          rcPolyMeshDetail& detail) {
    // The flag is the bit of the area number, which is what lets NavigationWorld::samplePosition
    // use its area mask directly as Detour's include flags.
    std::vector<unsigned short> flags(poly.npolys, 1u << kWalkableNavArea);
    for (int i = 0; i < poly.npolys; ++i) {
        if (poly.areas[i] == RC_WALKABLE_AREA) poly.areas[i] = kWalkableNavArea;
    }
    dtNavMeshCreateParams params{};
    params.verts = poly.verts;
    params.vertCount = poly.nverts;
    params.polys = poly.polys;
    params.polyAreas = poly.areas;
    params.polyFlags = flags.data();
    params.polyCount = poly.npolys;
    params.nvp = poly.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes the agent's sizes in world units, so they come from the settings and not from
    // the rounded cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly.bmin);
    rcVcopy(params.bmax, poly.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Has to come before dtCreateNavMeshData, which copies the vertices and bounds into the tile.
    // The detail heights are changed in place, and params already points at them.
    lowerToSurface(cfg, params, detail);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the data to the mesh only when init succeeds. Until then it belongs
    // to this function, which has to free it.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavMeshPtr NavMeshBuilder::build(const NavBuildInput& input) {
    error_.clear();
    if (input.empty()) return nullptr;
    rcConfig cfg = makeConfig(settings_, input);
    // Only the product counts, and it is tested before any heightfield is allocated: 5000 by 3000
    // cells pass, 5000 by 4000 do not.
    if (static_cast<long>(cfg.width) * cfg.height > kMaxGridCells) {
        return fail("navigation area is too large for one tile");
    }
    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rasterize(ctx, cfg, input, settings_, *solid)) return fail("rasterizing failed");
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return fail("compacting the heightfield failed");
    }
    // The compact heightfield holds what the later stages need, so the solid one is released now
    // to lower the peak memory use.
    solid.reset();
    if (!partition(ctx, cfg, input, *chf)) return fail("building regions failed");
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("tracing contours failed");
    }
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        return fail("building polygons failed");
    }
    // Ground that is too steep, too narrow or too small can leave no polygons. That is not a
    // failure, so error_ stays empty.
    if (poly->npolys == 0) return nullptr;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail("building the surface detail failed");
    }
    NavMeshPtr mesh = makeDetourMesh(cfg, settings_, *poly, *detail);
    return mesh ? std::move(mesh) : fail("creating the Detour mesh failed (too many vertices?)");
}

NavMeshPtr NavMeshBuilder::fail(std::string message) {
    error_ = std::move(message);
    return nullptr;
}

}  // namespace engine
