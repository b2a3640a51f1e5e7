#pragma once

#include <memory>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// Detour objects come from its own allocators and must go back through its own free functions.
struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtCrowd* crowd) const;
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine
