#pragma once

namespace engine {

// How the navigation mesh is cut from the scene's geometry. The agent values describe the
// largest agent the mesh must carry; the defaults suit a person-sized character.
struct NavBuildSettings {
    float cellSize = 0.3f;           // metres per ground cell
    float cellHeight = 0.2f;         // metres per height step
    float agentHeight = 2.0f;        // clearance needed above the ground, metres
    float agentRadius = 0.5f;        // walls and obstacles are kept this far away, metres
    float agentMaxClimb = 0.4f;      // highest step walked up or down, metres
    float agentMaxSlope = 45.0f;     // steepest walkable ground, degrees
    int regionMinSize = 8;           // islands narrower than this many cells are dropped
    int regionMergeSize = 20;        // regions smaller than this many cells are merged
    float edgeMaxLength = 12.0f;     // metres
    float edgeMaxError = 1.3f;       // cells the outline may stray from the walkable border
    float detailSampleDistance = 6;  // cells between height samples of the surface
    float detailSampleMaxError = 1;  // height steps the surface may stray
};

// Every walkable polygon gets area 0; an area mask selects areas by bit, so mask 1 is this one.
inline constexpr unsigned char kWalkableNavArea = 0;

}  // namespace engine
