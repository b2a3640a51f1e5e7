#include "client/texture/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace client::texture {

namespace {

// Sharper slanted ground than trilinear filtering alone; more costs a software renderer much.
constexpr float kLargestAnisotropy = 8;

// A software renderer (Mesa's llvmpipe, softpipe) filters anisotropically at many times the cost
// of a trilinear sample: a textured field then takes most of a second a frame.
bool softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

float availableAnisotropy() {
    if (softwareRenderer()) return 1;
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        return 1;
    }
    GLfloat largest = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    return std::clamp(largest, 1.0f, kLargestAnisotropy);
}

// The next smaller mipmap level: each pixel the mean of the 2x2 block above it (a last odd row
// or column is folded into its neighbour's block).
Picture halved(const Picture& above) {
    Picture below;
    below.width = std::max(1, above.width / 2);
    below.height = std::max(1, above.height / 2);
    below.rgba.resize(static_cast<std::size_t>(below.width) * below.height * 4);
    auto at = [&](int x, int y, int channel) {
        x = std::min(x, above.width - 1);
        y = std::min(y, above.height - 1);
        return static_cast<int>(
            above.rgba[(static_cast<std::size_t>(y) * above.width + x) * 4 + channel]);
    };
    for (int y = 0; y < below.height; ++y) {
        for (int x = 0; x < below.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                below.rgba[(static_cast<std::size_t>(y) * below.width + x) * 4 + channel] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return below;
}

// Every level from the picture down to one pixel. Made here rather than by glGenerateMipmap,
// which a software renderer runs as a draw of its own per level, tens of milliseconds at the
// first of each size.
void uploadLevels(const Picture& picture, GLint format) {
    Picture level = picture;
    for (GLint index = 0;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, format, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
        if (level.width == 1 && level.height == 1) break;
        level = halved(level);
    }
}

// The picture's mean colour as a shader meets it: the mean of the stored values, decoded to
// linear light when `srgb`. Taken before decoding, a surface divided by it keeps the brightness
// a person sees of its own colour (the mean of decoded values is lighter than the decoded mean).
std::array<float, 3> meanOf(const Picture& picture, bool srgb) {
    std::array<double, 3> sum{};
    const std::size_t pixels = picture.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            sum[channel] += picture.rgba[i * 4 + channel] / 255.0;
        }
    }
    std::array<float, 3> mean{1, 1, 1};
    if (pixels == 0) return mean;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const double value = sum[channel] / static_cast<double>(pixels);
        // A channel black throughout is divided by one, not by nothing.
        if (value > 0) mean[channel] = static_cast<float>(srgb ? std::pow(value, 2.2) : value);
    }
    return mean;
}

}  // namespace

TextureLibrary::TextureLibrary(const std::vector<Recipe>& recipes, const Painter& paint,
                               Sampling sampling)
    : anisotropy_(availableAnisotropy()),
      srgb_(sampling.srgb &&
            (epoxy_gl_version() >= 21 || epoxy_has_gl_extension("GL_EXT_texture_sRGB"))) {
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Recipe& recipe : recipes) {
        const Picture picture = paint(recipe);
        Texture texture{0, picture.width, picture.height, meanOf(picture, srgb_), recipe.metres};
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        uploadLevels(picture, srgb_ ? GL_SRGB8_ALPHA8 : GL_RGBA8);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (anisotropy_ > 1) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
        }
        if (const auto old = textures_.find(recipe.name); old != textures_.end()) {
            glDeleteTextures(1, &old->second.id);
        }
        textures_[recipe.name] = texture;
    }
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_.id);
    glBindTexture(GL_TEXTURE_2D, white_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TextureLibrary::~TextureLibrary() {
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_.id);
}

const Texture* TextureLibrary::find(std::string_view name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : &found->second;
}

const Texture& TextureLibrary::findOrWhite(std::string_view name) const {
    const Texture* texture = find(name);
    return texture ? *texture : white_;
}

void TextureLibrary::bind(std::initializer_list<std::string_view> names, int firstUnit) const {
    int unit = firstUnit;
    for (std::string_view name : names) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit++));
        glBindTexture(GL_TEXTURE_2D, findOrWhite(name).id);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace client::texture
