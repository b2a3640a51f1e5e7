/*
 * Caches fonts by size, rendered texts as GL textures, and the results of size fitting. Each
 * request stamps its entry with the current frame number, and `endFrame` advances that number and
 * drops entries left unused too long. A GL context must be current for drawing requests, for
 * `endFrame`, for destruction and even for fitting, since measuring may render. A returned image
 * reference should not be kept across frames.
 */
#include "client/TextCache.h"

#include <algorithm>
#include <stdexcept>

namespace client {

namespace {

constexpr std::int64_t kKeptFrames = 120;
constexpr int kMaxFontSize = 300;

}  // namespace

TextCache::TextCache(std::filesystem::path font) : fontPath_(std::move(font)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    // Opening one size now reports a bad font at construction; the opened font stays cached.
    if (!this->font(14)) {
        throw std::runtime_error("cannot open the font " + fontPath_.string() + ": " +
                                 TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

// Sizes above the maximum share one font. A failed open is not remembered, so the next call tries
// again.
TTF_Font* TextCache::font(int size) {
    size = std::clamp(size, 1, kMaxFontSize);
    auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), size);
    if (opened) fonts_[size] = opened;
    return opened;
}

std::pair<int, int> TextCache::measure(const std::string& text, int size, int wrapWidth) {
    TTF_Font* f = font(size);
    if (!f || text.empty()) return {0, 0};
    // A single unwrapped line can be measured without a texture. Other texts are rendered through
    // `image`, which leaves a cached texture for each size tried.
    if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        return {w, h};
    }
    const TextImage& rendered = image(text, size, wrapWidth);
    return {rendered.width, rendered.height};
}

int TextCache::fittingSize(const std::string& text, int size, int minSize, int wrapWidth, int width,
                           int height) {
    Fit& fit = fits_[{text, size, minSize, wrapWidth, width, height}];
    fit.lastUsed = frame_;
    // Size 0 marks a new entry, since a computed size is at least 1.
    if (fit.size) return fit.size;
    fit.size = std::max(1, size);
    // Steps down one size at a time. From 20 with a minimum of 12 it measures 20 to 13 and returns
    // 12 unmeasured, even if that does not fit. For wrapped text only the height is tested.
    while (fit.size > std::max(1, minSize)) {
        const auto [w, h] = measure(text, fit.size, wrapWidth);
        if (h <= height && (wrapWidth > 0 || w <= width)) break;
        --fit.size;
    }
    return fit.size;
}

const TextImage& TextCache::image(const std::string& text, int size, int wrapWidth) {
    static const TextImage kEmpty;
    if (text.empty()) return kEmpty;
    Entry& entry = entries_[{text, size, wrapWidth}];
    entry.lastUsed = frame_;
    // A failed attempt leaves texture 0 in the entry, so the next request renders again.
    if (entry.image.texture) return entry.image;
    TTF_Font* f = font(size);
    if (!f) return kEmpty;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!rendered) return kEmpty;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return kEmpty;
    glGenTextures(1, &entry.image.texture);
    glBindTexture(GL_TEXTURE_2D, entry.image.texture);
    // Surface rows may be padded, so GL is told the real row length in pixels, at 4 bytes each. It
    // is reset after the upload because the setting would affect later ones.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.image.width = rgba->w;
    entry.image.height = rgba->h;
    SDL_FreeSurface(rgba);
    return entry.image;
}

void TextCache::endFrame() {
    ++frame_;
    std::erase_if(fits_,
                  [this](const auto& fit) { return frame_ - fit.second.lastUsed > kKeptFrames; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 0 goes when the counter reaches 121. Its texture is deleted
        // first, as the entry holds the id.
        if (frame_ - it->second.lastUsed > kKeptFrames) {
            glDeleteTextures(1, &it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace client
