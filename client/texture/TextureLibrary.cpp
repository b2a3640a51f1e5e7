#include "client/texture/TextureLibrary.h"

#include <algorithm>

#include "client/texture/TextureCache.h"

namespace client::texture {

namespace {

// Sharper slanted ground than trilinear filtering alone; more costs a software renderer much.
constexpr float kLargestAnisotropy = 8;

float availableAnisotropy() {
    if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
        !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        return 1;
    }
    GLfloat largest = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    return std::clamp(largest, 1.0f, kLargestAnisotropy);
}

}  // namespace

TextureLibrary::TextureLibrary(const std::vector<Recipe>& recipes, TextureCache& cache,
                               Sampling sampling)
    : anisotropy_(availableAnisotropy()),
      srgb_(sampling.srgb &&
            (epoxy_gl_version() >= 21 || epoxy_has_gl_extension("GL_EXT_texture_sRGB"))) {
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Recipe& recipe : recipes) {
        const Picture picture = cache.picture(recipe);
        Texture texture{0, picture.width, picture.height};
        glGenTextures(1, &texture.id);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb_ ? GL_SRGB8_ALPHA8 : GL_RGBA8, picture.width,
                     picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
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
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TextureLibrary::~TextureLibrary() {
    for (const auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_);
}

const Texture* TextureLibrary::find(std::string_view name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : &found->second;
}

void TextureLibrary::bind(std::initializer_list<std::string_view> names, int firstUnit) const {
    int unit = firstUnit;
    for (std::string_view name : names) {
        const Texture* texture = find(name);
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit++));
        glBindTexture(GL_TEXTURE_2D, texture ? texture->id : white_);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace client::texture
