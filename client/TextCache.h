#pragma once

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace client {

// A rendered text: a white texture whose alpha is the glyphs, its size in pixels.
struct TextImage {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Rasterises texts with SDL_ttf, one texture per text, size and wrap width, kept while they are
// drawn and dropped a few frames after they stop being drawn.
class TextCache {
public:
    // Throws std::runtime_error when the font cannot be opened.
    explicit TextCache(std::filesystem::path font);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `wrapWidth` 0: one line per line break. Empty text gives an empty image.
    const TextImage& image(const std::string& text, int size, int wrapWidth);
    // The largest size from `size` down to `minSize` at which the text fits `width` x `height`
    // (wrapped at `wrapWidth` when it is above 0); remembered while it is asked for.
    int fittingSize(const std::string& text, int size, int minSize, int wrapWidth, int width,
                    int height);
    // Called once a frame: forgets what was not drawn lately.
    void endFrame();

private:
    TTF_Font* font(int size);
    std::pair<int, int> measure(const std::string& text, int size, int wrapWidth);

    struct Entry {
        TextImage image;
        std::int64_t lastUsed = 0;
    };
    std::filesystem::path fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    struct Fit {
        int size = 0;
        std::int64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int, int, int>, Fit> fits_;
    std::int64_t frame_ = 0;
};

}  // namespace client
