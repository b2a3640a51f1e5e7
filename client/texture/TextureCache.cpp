/*
 * Answers a request for a recipe's picture from a PNG on disk when one matches, and otherwise
 * makes it and saves it for the next run. The file name carries the recipe's name and key, so a
 * file's presence is the test for being up to date. After a successful write, store deletes the
 * recipe's files of other keys, so a recipe asked for under two keys in turn keeps only the last
 * one written.
 */
#include "client/texture/TextureCache.h"

#include <cstdio>
#include <system_error>

#include "client/Png.h"
#include "client/texture/Generator.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace client::texture {

namespace {

// A recipe's name as a file name: letters, digits, '-' and '_' only, so no name leaves the folder.
std::string fileStem(const std::string& name) {
    std::string stem = name;
    for (char& c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return stem;
}

// Pads to 16 digits, so 255 becomes 00000000000000ff; store counts on that fixed length to
// recognise its files.
std::string hex(std::uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path folder, engine::Log& log)
    : folder_(std::move(folder)), log_(log) {
    if (folder_.empty() || !engine::files::ensureFolder(folder_)) {
        usable_ = false;
        log_.warning("textures: the cache folder '" + folder_.string() +
                     "' cannot be made; every picture is generated at start-up");
    }
}

std::filesystem::path TextureCache::fileOf(const Recipe& recipe, std::uint64_t key) const {
    return folder_ / (fileStem(recipe.name) + "." + hex(key) + ".png");
}

Picture TextureCache::picture(const Recipe& recipe) {
    return picture(recipe, recipe.key, [&] { return generate(recipe); });
}

Picture TextureCache::picture(const Recipe& recipe, std::uint64_t key,
                              const std::function<Picture()>& make) {
    const std::filesystem::path file = fileOf(recipe, key);
    if (usable_ && engine::files::exists(file)) {
        std::string error;
        std::optional<Picture> cached = readPng(file, error, std::max(recipe.width, recipe.height));
        // A file that decodes but has another size than the recipe counts as damaged too: control
        // falls through to `make`, and store writes over it under the same name.
        if (cached && cached->width == recipe.width && cached->height == recipe.height) {
            ++counts_.read;
            return std::move(*cached);
        }
        log_.warning("textures: the cached '" + file.filename().string() + "' is damaged (" +
                     (cached ? std::string("another size") : error) + "); it is made again");
    }
    Picture made = make();
    ++counts_.generated;
    if (usable_) store(file, recipe, made);
    return made;
}

void TextureCache::store(const std::filesystem::path& file, const Recipe& recipe,
                         const Picture& picture) {
    std::string error;
    const std::string bytes = encodePng(picture, error);
    // Returning from here also skips the removal below, so a failed write leaves the older
    // pictures in place.
    if (bytes.empty() || !engine::files::writeAllText(file, bytes)) {
        log_.warning("textures: '" + file.string() + "' cannot be written" +
                     (error.empty() ? "" : " (" + error + ")"));
        return;
    }
    // The same recipe's pictures of other keys are out of date.
    const std::string prefix = fileStem(recipe.name) + ".";
    // With an error code, a folder that can't be opened or a file that can't be removed doesn't
    // throw.
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, failed)) {
        const std::string name = entry.path().filename().string();
        // The key's 16 digits and 4 for ".png": the prefix "Grass." has 6 characters, so only
        // names of 26 match.
        const bool sameRecipe = name.size() == prefix.size() + 16 + 4 &&
                                name.compare(0, prefix.size(), prefix) == 0 &&
                                name.ends_with(".png");
        if (sameRecipe && entry.path() != file) std::filesystem::remove(entry.path(), failed);
    }
}

}  // namespace client::texture
