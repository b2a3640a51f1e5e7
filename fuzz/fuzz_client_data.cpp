// The window client's data readers on any text: the sound recipes, the meshes and poses of a
// mesh folder with the models the meshes make, the looks of the skies, and the picture recipes
// with the pictures small ones paint. Each input is written as every one of those files of a
// private folder; a reader reports a file it cannot read and goes on without it (the recipes'
// reader refuses it with its reason), never crashes, hangs or leaks.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/MeshLibrary.h"
#include "client/XmlFile.h"
#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "client/render/Looks.h"
#include "client/sound/SoundRecipe.h"
#include "client/sound/Synth.h"
#include "client/texture/Generator.h"
#include "client/texture/Recipe.h"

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
    for (const char* name : {"Sounds.xml", "Meshes.xml", "Poses.xml", "Looks.xml", "Sprites.xml"}) {
        write(folder() / name, data, size);
    }
    // Making a clip or a room of the longest length a recipe may ask for takes seconds under the
    // sanitizers: every one read is made short, which reaches every layer all the same.
    try {
        const client::XmlFile file(folder() / "Sounds.xml", "Sounds");
        client::sound::Recipes read = client::sound::readRecipes(file);
        for (auto& room : read.rooms) room.length = std::min(room.length, 0.05f);
        for (auto& clip : read.clips) {
            clip.length = std::min(clip.length, 0.05f);
            client::sound::render(clip, read.rooms);
        }
    } catch (const std::runtime_error&) {
        // A file that does not read is refused; the reader's message is what the game shows.
    }
    client::Looks::load(folder() / "Looks.xml");
    // Painting a picture of the largest size a recipe may ask for takes seconds: only small ones
    // are painted, which reach every layer all the same.
    constexpr int kPaintedPixels = 64 * 64;
    for (const auto& [root, element] :
         {std::pair{"Sprites", "Sprite"}, std::pair{"Textures", "Texture"}}) {
        try {
            for (const auto& recipe :
                 client::texture::readRecipeFile(folder() / "Sprites.xml", root, element)) {
                if (recipe.width * recipe.height <= kPaintedPixels)
                    client::texture::generate(recipe);
            }
        } catch (const std::runtime_error&) {
        }
    }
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
