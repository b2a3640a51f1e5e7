#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace client::texture {

// What a layer's value is at each point of the picture: a field (0..1, coloured by the layer's
// stops) or a shape (its coverage, in the layer's colour).
enum class Pattern {
    Fill,      // one colour
    Gradient,  // from the top (0) to the bottom (1), or from the left with direction="right"
    Noise,     // octaves of gradient noise
    Ridges,    // one less the folded noise: sharp crests (rock, bark)
    Cells,     // the distance to the nearest of scattered points (stones, leaves, scales)
    Grain,     // bands down the picture (or side by side), bent by noise: wood, ruled lines
    Disc,      // shapes, in the picture's units: x and y 0..1, a radius in picture heights
    Box,
    Polygon,
};

// How a layer's colour lands on what is below it.
enum class Blend {
    Mix,       // painted over, by the colour's alpha and the layer's opacity
    Multiply,  // darkens (or tints) what is below
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

struct Stop {
    float at = 0;
    Rgba color;
};

struct Layer {
    Pattern pattern = Pattern::Fill;
    Blend blend = Blend::Mix;
    float opacity = 1;
    std::vector<Stop> stops;  // the colour by value, `at` ascending; a shape has one
    // Fields: lattice cells across the picture (whole numbers, so the texture tiles), octaves
    // and their gain, how far noise bends the grain, and the layer's own seed.
    int scaleX = 4, scaleY = 4;
    int octaves = 1;
    float gain = 0.5f;
    float warp = 0;
    std::uint32_t seed = 0;
    bool horizontal = false;  // a gradient from the left edge, grain bands side by side
    // The part of the picture a field or fill paints: x, y, width, height (0..1).
    float area[4] = {0, 0, 1, 1};
    // Shapes: the points of a polygon, or a disc's centre (first) and radius, or a box's
    // corner (first) and size (second).
    std::vector<float> points;
    float radius = 0;
};

// A model drawn over the painted layers, lit, as the menus show a gun or an animal
// (client/texture/ModelPictures): a mesh of data/Meshes by name, turned `yaw` degrees about the
// vertical (0 shows its front, 90 its left side, the front to the left) and seen from `pitch`
// degrees above, as large as `fill` of the picture's width and height lets it be.
struct ModelView {
    std::string mesh;
    float yaw = 0;
    float pitch = 10;
    float fill = 0.85f;
};

// A picture made from layers, bottom first. `key` changes with every change of the recipe's
// text or of the generator, so a cached picture made from another recipe is never used.
struct Recipe {
    std::string name;
    int width = 256;
    int height = 256;
    std::vector<Layer> layers;
    std::uint64_t key = 0;
    // A world texture: the span of a surface, in metres, one repeat of the picture covers.
    float metres = 1;
    // A menu picture of a model: drawn over the layers, which are its background.
    std::optional<ModelView> model;
};

// The generator's version: raise it when the same recipe should give other pixels.
inline constexpr int kGeneratorVersion = 1;

// Reads a recipe from `element` (its name, size="W H", seed, metres and layers, and a last
// <Model mesh yaw pitch fill/>). `where` names the
// file; `text` is the file's content, to name lines. Throws std::runtime_error naming the file, the
// line, the element and the attribute at fault.
Recipe readRecipe(const pugi::xml_node& element, const std::string& where, const std::string& text);

// Every `element` under the `root` of a recipe file: the <Texture>s of <Textures> in
// data/Textures/Textures.xml, the <Sprite>s of <Sprites> in data/Sprites/Sprites.xml. Throws
// std::runtime_error when the file is missing or a recipe is malformed.
std::vector<Recipe> readRecipeFile(const std::filesystem::path& file, const char* root,
                                   const char* element);

}  // namespace client::texture
