/*
 * Hands a Detour object back to the dtFree function for its type, picked by overload when its
 * smart pointer lets go.
 */
#include "engine/nav/DetourHandles.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

void DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

void DetourDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

}  // namespace engine
