// Navigation through the engine beside the same work done directly on Recast, Detour and
// DetourCrowd in the same run. The engine's layer should stay within 1.25x of the direct calls;
// the build is timed from an empty cache, and the cached rebuild is reported beside it.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Figures.h"
#include "engine/core/Runtime.h"
#include "engine/nav/DetourHandles.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"

namespace {

using engine::Vec3;

// Crowd steps use a fixed 1/60 s, so the 600 frames of a run cover 10 simulated seconds however
// fast the machine is.
constexpr float kFrame = 1.0f / 60;
constexpr float kGroundSize = 200;
constexpr int kObstacles = 50;
// Frames per crowd run: fixed, so both sides walk exactly the same frames from the same start.
constexpr int kCrowdFrames = 600;

struct Box {
    Vec3 center;
    Vec3 size;
};

// A ring of boxes scattered over the ground, the same in every run.
std::vector<Box> obstacleBoxes() {
    std::vector<Box> boxes;
    for (int i = 0; i < kObstacles; ++i) {
        // Position and size follow from the index alone, with no random source. The square root
        // spreads the boxes evenly by area: box 0 lies at 10 + 80 * sqrt(0.01) = 18 from the
        // middle and box 49 at about 89.6, still on ground that reaches 100 each way.
        float angle = i * 2.39996f;
        float radius = 10 + 80 * std::sqrt((i + 0.5f) / kObstacles);
        Vec3 size{2.0f + i % 4, 2, 1.5f + i % 3};
        // Centre height 1 with height 2 stands each box on y = 0, the top face of the ground slab.
        boxes.push_back({{radius * std::cos(angle), 1, radius * std::sin(angle)}, size});
    }
    return boxes;
}

Box groundBox() {
    return {{0, -0.1f, 0}, {kGroundSize, 0.2f, kGroundSize}};
}

struct Scene {
    engine::Runtime runtime;
    // Refers into the runtime above, so the runtime must stay declared first.
    engine::NavigationWorld& world = runtime.system<engine::NavigationWorld>();

    // Only places geometry; the mesh is left to the caller, so that a benchmark can time rebuild()
    // by itself.
    Scene() {
        place(groundBox(), engine::NavGeometryKind::Walkable);
        for (const Box& box : obstacleBoxes()) place(box, engine::NavGeometryKind::Obstacle);
    }
    void place(const Box& box, engine::NavGeometryKind kind) {
        engine::Object& object = runtime.createObject("Geometry");
        object.transform().setPosition(box.center);
        object.addComponent<engine::NavGeometry>(kind, Vec3::zero(), box.size);
    }
};

// Keeps goals 5 m inside the ground's edge at 100. Each axis is clamped apart, so a goal at x =
// 164 moves to 95 while its z stays.
float clampToGround(float v) {
    return std::fmax(-95.0f, std::fmin(95.0f, v));
}

// Agents on a grid, each sent up to 80 m in its own direction, so none arrives within the run
// and their ways cross.
struct CrowdScene : Scene {
    explicit CrowdScene(int count) {
        // The mesh has to exist before the agents are added and given destinations on it.
        world.rebuild();
        // The smallest square grid that holds the count: 30 agents give side 6 and spacing 30,
        // 1000 give side 32 and spacing 5.625. Starts run from -90 and stay below 90, because the
        // last column is side - 1.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        float spacing = 180.0f / side;
        for (int i = 0; i < count; ++i) {
            Vec3 start{-90 + (i % side) * spacing, 0, -90 + (i / side) * spacing};
            engine::Object& object = runtime.createObject("Agent");
            object.transform().setPosition(start);
            auto& agent = object.addComponent<engine::NavMeshAgent>();
            float angle = i * 2.39996f;
            Vec3 goal = start + Vec3{std::cos(angle), 0, std::sin(angle)} * 80;
            if (agent.setDestination({clampToGround(goal.x), 0, clampToGround(goal.z)})) {
                ++walking;
            }
        }
    }
    // Set to zero before the constructor's body runs, although declared after it. It counts the
    // destinations accepted at setup and does not fall later.
    int walking = 0;
};

// The scene is built before the loop and so is not timed. Items are agent updates: 600 frames of
// 300 agents make 180000.
void CrowdThroughWorld(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.advance(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["walking"] = scene.walking;
}

void CrowdDirect(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    // Same setup as CrowdThroughWorld, but the loop steps the world's own dtCrowd directly, so the
    // difference between the two is what advance() adds. The null argument means no debug info is
    // collected.
    dtCrowd& crowd = scene.world.crowd()->native();
    for (auto _ : state) crowd.update(kFrame, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["walking"] = scene.walking;
}

// A build through the world, every time: each run's scene is new, so its cache is empty.
void BuildThroughWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that reset() can destroy the scene while the clock is paused; a plain
        // local would be destroyed after timing resumes.
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->world.rebuild();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// The same rebuild answered by the world's cache of meshes: what a reload of a layout costs.
void BuildCachedThroughWorld(benchmark::State& state) {
    Scene scene;
    // Fills the cache before timing; the geometry does not change afterwards.
    scene.world.rebuild();
    for (auto _ : state) scene.world.rebuild();
}

// The same boxes as triangles, for the direct build.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    void add(const Box& box) {
        // Taken before the corners are pushed, so the indices point at this box's own eight
        // vertices: 0 for the first box, 8 for the second.
        int base = static_cast<int>(verts.size() / 3);
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the sides: 1 for x, 2 for y, 4 for z. Corner 5 is therefore +x,
            // -y, +z.
            verts.push_back(box.center.x + box.size.x * (i & 1 ? 0.5f : -0.5f));
            verts.push_back(box.center.y + box.size.y * (i & 2 ? 0.5f : -0.5f));
            verts.push_back(box.center.z + box.size.z * (i & 4 ? 0.5f : -0.5f));
        }
        // Two triangles a face, wound so that normals point outwards. Recast judges slope by the
        // normal, so only the top pair (2,6,3 and 3,6,7) can pass as walkable; reversing the order
        // would lose the ground.
        static constexpr std::array<int, 36> kFaces{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6,
                                                    0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7,
                                                    0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (int corner : kFaces) tris.push_back(base + corner);
    }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

rcConfig directConfig(const engine::NavBuildSettings& s, const Soup& soup) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these limits in whole cells. Height and radius round up and climb rounds down,
    // so the agent is never given more room or reach than it has: a radius of 0.5 on 0.2 cells
    // would become 3 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side length in cells, while Recast wants an area, hence the square.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // The bounds must come before the grid size, which is computed from them.
    rcCalcBounds(soup.verts.data(), soup.vertexCount(), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Recast's pipeline as its own sample runs it, then a Detour mesh, query and crowd as the
// world keeps them. Returns the polygon count, so nothing is optimised away.
int buildDirect(const Soup& soup, const std::vector<Box>& obstacles) {
    engine::NavBuildSettings s;
    rcConfig cfg = directConfig(s, soup);
    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    std::vector<unsigned char> areas(soup.triangleCount(), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), soup.vertexCount(),
                            soup.tris.data(), soup.triangleCount(), areas.data());
    // The first 12 triangles are the ground, so the soup must start with it. The rest belong to
    // boxes, whose flat tops would otherwise count as walkable.
    for (int t = 12; t < soup.triangleCount(); ++t) areas[t] = RC_NULL_AREA;
    rcRasterizeTriangles(&ctx, soup.verts.data(), soup.vertexCount(), soup.tris.data(),
                         areas.data(), soup.triangleCount(), *solid, cfg.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    for (const Box& box : obstacles) {
        Vec3 lo = box.center - box.size / 2;
        Vec3 hi = box.center + box.size / 2;
        float outline[12] = {lo.x, lo.y, lo.z, hi.x, lo.y, lo.z,
                             hi.x, lo.y, hi.z, lo.x, lo.y, hi.z};
        // Clears the ground under each box too, reaching one climb below its base. This must
        // precede the erosion, which then keeps the agent's radius away from the boxes as well.
        rcMarkConvexPolyArea(&ctx, outline, 4, lo.y - s.agentMaxClimb, hi.y + cfg.ch, RC_NULL_AREA,
                             *chf);
    }
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // The watershed regions below are grown from this distance field, so it has to be built after
    // the last change to the areas.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* contours = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly);
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                          *detail);
    // Detour's default filter passes over polygons without flags, so each gets one. The areas are
    // reset to 0 because Detour reads them as indices into its area costs.
    std::vector<unsigned short> flags(poly->npolys, 1);
    for (int i = 0; i < poly->npolys; ++i) poly->areas[i] = 0;
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = flags.data();
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, not the cell counts held in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs everything into a new buffer of its own, so the Recast structures can be freed
    // afterwards; the polygon count is read before that.
    dtCreateNavMeshData(&params, &data, &size);
    int polygons = poly->npolys;
    rcFreePolyMeshDetail(detail);
    rcFreePolyMesh(poly);
    rcFreeContourSet(contours);
    rcFreeCompactHeightfield(chf);
    engine::NavMeshPtr mesh(dtAllocNavMesh());
    // The flag hands the buffer to the mesh, which frees it. Query and crowd are declared after
    // the mesh they point to, so they are destroyed before it.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    engine::NavQueryPtr query(dtAllocNavMeshQuery());
    query->init(mesh.get(), 4096);
    engine::CrowdPtr crowd(dtAllocCrowd());
    crowd->init(64, s.agentRadius, mesh.get());
    return polygons;
}

void BuildDirect(benchmark::State& state) {
    Soup soup;
    // The ground goes in first, as buildDirect relies on. Soup and obstacles are prepared outside
    // the timing.
    soup.add(groundBox());
    std::vector<Box> obstacles = obstacleBoxes();
    for (const Box& box : obstacles) soup.add(box);
    for (auto _ : state) benchmark::DoNotOptimize(buildDirect(soup, obstacles));
}

BENCHMARK(CrowdThroughWorld)->Arg(30)->Arg(300)->Arg(1000)->Iterations(kCrowdFrames);
BENCHMARK(CrowdDirect)->Arg(30)->Arg(300)->Arg(1000)->Iterations(kCrowdFrames);
BENCHMARK(BuildThroughWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCachedThroughWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
