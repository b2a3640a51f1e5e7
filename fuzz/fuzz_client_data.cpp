// The window client's data readers on any text: the sound recipes, and the meshes and poses of
// a mesh folder, with the models the meshes make. Each input is written as all three files of a
// private folder; a reader reports a file it cannot read and goes on without it, never throws,
// crashes, hangs or leaks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "client/MeshLibrary.h"
#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "client/sound/SoundBank.h"

namespace {

namespace fs = std::filesystem;

// One private folder for the whole run, removed when it ends.
const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "dunmere-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return fs::path(pattern);
    }();
    return made;
}

void write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* name : {"Sounds.xml", "Meshes.xml", "Poses.xml"}) {
        write(folder() / name, data, size);
    }
    client::SoundBank::load(folder() / "Sounds.xml");
    // Whatever the descriptions say, the models they make are written and read back; only the
    // reader may refuse a file.
    const client::MeshLibrary meshes = client::MeshLibrary::load(folder());
    for (const auto& [key, mesh] : meshes.meshes()) {
        try {
            client::readGlb(client::writeGlb(client::buildModel(mesh)));
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
