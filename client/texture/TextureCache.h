#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "client/Picture.h"
#include "client/texture/Recipe.h"

namespace engine {
class Log;
}

namespace client::texture {

// Generated pictures kept as PNG files (in the user's cache folder), one per recipe, named by
// the recipe and its key: a changed recipe or generator finds no file of its key and makes the
// picture again, a damaged file is made again, and a file of an older key is removed when its
// successor is written. Without a usable folder every picture is generated, with one warning.
class TextureCache {
public:
    TextureCache(std::filesystem::path folder, engine::Log& log);

    // The recipe's pixels, from its file when that holds them, else generated (and stored).
    Picture picture(const Recipe& recipe);
    // The same for a picture made of more than its recipe (a model drawn over it): kept under
    // `key`, which follows everything it is made of, and made by `make` when no file holds it.
    Picture picture(const Recipe& recipe, std::uint64_t key, const std::function<Picture()>& make);

    // The file that holds `recipe`'s picture (of `key`).
    std::filesystem::path fileOf(const Recipe& recipe) const { return fileOf(recipe, recipe.key); }
    std::filesystem::path fileOf(const Recipe& recipe, std::uint64_t key) const;

    struct Counts {
        int read = 0;
        int generated = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    void store(const std::filesystem::path& file, const Recipe& recipe, const Picture& picture);

    std::filesystem::path folder_;
    engine::Log& log_;
    bool usable_ = true;
    Counts counts_;
};

}  // namespace client::texture
