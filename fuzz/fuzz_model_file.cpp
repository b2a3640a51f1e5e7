// The model reader on any bytes, as a dropped or cached .glb file would hand them over: a file
// is refused with an exception, never a crash, a hang or a leak; a file that reads is posed in
// each of its clips and its skin's joints worked out, as the window would draw it. A corpus
// folder that starts empty is seeded with the models the mesh descriptions make, skins and clips
// too (no binary is kept in the tree).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "client/MeshLibrary.h"
#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"

namespace {

namespace fs = std::filesystem;

void seed(const fs::path& corpus) {
    if (!fs::is_empty(corpus)) return;
    const client::MeshLibrary meshes =
        client::MeshLibrary::load(fs::path(DUNMERE_DATA_DIR) / "Meshes");
    for (const auto& [key, mesh] : meshes.meshes()) {
        std::ofstream(corpus / (key + ".glb"), std::ios::binary)
            << client::writeGlb(client::buildModel(mesh, meshes.poses()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        std::error_code error;
        if ((*argv)[i][0] != '-' && fs::is_directory((*argv)[i], error)) {
            seed((*argv)[i]);
            break;
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const client::Model model =
            client::readGlb(std::string_view(reinterpret_cast<const char*>(data), size));
        std::vector<client::Mat4> nodes, joints;
        for (const client::ModelClip& clip : model.clips) {
            for (const float time : {-1.0f, 0.0f, 0.37f, clip.length, clip.length * 3 + 1}) {
                const client::PlayedClip played[] = {{&clip, time, 0.6f}, {&clip, time * 2, 0.4f}};
                model.nodeMatrices(played, nodes);
                model.skinMatrices(nodes, joints);
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
