#pragma once

#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/Picture.h"
#include "client/texture/Recipe.h"

namespace client::texture {

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    // The picture's mean colour as the shader samples it (linear light when sampled as sRGB): a
    // surface divides by it to take the texture's grain and keep its own colour on average.
    std::array<float, 3> mean{1, 1, 1};
    float metres = 1;  // the span of a surface one repeat covers (Recipe::metres)
};

// How a set of textures is sampled.
struct Sampling {
    bool repeat = true;  // tiles across a surface (world textures); false clamps (UI pictures)
    // The pixels are sRGB colours: sampled as linear light where the GL has sRGB textures, for a
    // renderer that lights in linear light and writes to an sRGB framebuffer. False samples the
    // stored values as they are.
    bool srgb = false;
};

// The OpenGL textures of a set of recipes, by name: each picture as `paint` gives it (the
// cache's, or generated; a model drawn over it), uploaded once with its mipmaps, filtered
// trilinearly and anisotropically where the GL has the extension. Needs a current OpenGL
// context for its whole life.
class TextureLibrary {
public:
    using Painter = std::function<Picture(const Recipe&)>;
    TextureLibrary(const std::vector<Recipe>& recipes, const Painter& paint, Sampling sampling);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // nullptr when no recipe has the name.
    const Texture* find(std::string_view name) const;
    // Binds the named textures to the texture units from `firstUnit` on, one each in order (a
    // terrain's grass, dirt, rock and snow); an unknown name binds a plain white texture.
    void bind(std::initializer_list<std::string_view> names, int firstUnit) const;

    // A plain white texture, for what draws its colour alone.
    GLuint white() const { return white_.id; }
    // `name`'s texture, or the plain white one when no recipe has the name.
    const Texture& findOrWhite(std::string_view name) const;

    // What the GL offered when the library was made.
    float anisotropy() const { return anisotropy_; }
    bool srgb() const { return srgb_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Texture, NameHash, std::equal_to<>> textures_;
    Texture white_{0, 1, 1};
    float anisotropy_ = 1;
    bool srgb_ = false;
};

}  // namespace client::texture
