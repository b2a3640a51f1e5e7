/*
 * Turns recipe XML into Recipe values and stops at the first fault with an exception that names
 * its place. readRecipeFile loads and parses the text, then hands each matching element to
 * readRecipe, which sends the children to readLayer or readModelView in document order and finally
 * hashes the element into its key. Numbers and colours go through a Reader, which applies
 * fallbacks and ranges and needs the very text that was parsed, since it turns node offsets into
 * line numbers. Attributes that nothing asks for are ignored without a message.
 */
#include "client/texture/Recipe.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/platform/FileSystem.h"

namespace client::texture {

namespace {

// Names match exactly, capitals included. <Model> has no entry because readRecipe takes it before
// readLayer looks here. A size above the number of entries would add an empty name paired with
// Fill.
constexpr std::array<std::pair<std::string_view, Pattern>, 9> kPatterns{{
    {"Fill", Pattern::Fill},
    {"Gradient", Pattern::Gradient},
    {"Noise", Pattern::Noise},
    {"Ridges", Pattern::Ridges},
    {"Cells", Pattern::Cells},
    {"Grain", Pattern::Grain},
    {"Disc", Pattern::Disc},
    {"Box", Pattern::Box},
    {"Polygon", Pattern::Polygon},
}};

constexpr int kLargestSide = 2048;

// The patterns that take stops, scale and noise settings in readLayer. Fill is not one: it has a
// single colour like the shapes, but shares `area` with the fields.
bool isField(Pattern pattern) {
    return pattern == Pattern::Gradient || pattern == Pattern::Noise ||
           pattern == Pattern::Ridges || pattern == Pattern::Cells || pattern == Pattern::Grain;
}

// Where in the file a node is, for messages.
class Reader {
public:
    Reader(const std::string& where, const std::string& text) : where_(where), text_(text) {}

    [[noreturn]] void fail(const pugi::xml_node& node, std::string_view attribute,
                           const std::string& why) const {
        std::string message =
            where_ + " line " + std::to_string(line(node)) + ": <" + node.name() + ">";
        if (!attribute.empty()) message += " " + std::string(attribute);
        throw std::runtime_error(message + ": " + why);
    }

    // Splits the value at white space and commas, so "1,2 3" gives three numbers. A missing or
    // blank attribute gives an empty list, not a failure; callers check the count.
    std::vector<float> numbers(const pugi::xml_node& node, const char* attribute) const {
        std::string value = node.attribute(attribute).as_string();
        std::replace(value.begin(), value.end(), ',', ' ');
        std::vector<float> found;
        std::istringstream in(value);
        std::string word;
        while (in >> word) {
            float number = 0;
            const auto [end, error] =
                std::from_chars(word.data(), word.data() + word.size(), number);
            // from_chars stops at the first character it can't use, so "4px" is caught by `end`
            // falling short of the word. It also accepts "nan", which would slip through range
            // checks written as `found[0] < low`.
            if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(number))
                fail(node, attribute, "'" + word + "' is not a number");
            found.push_back(number);
        }
        return found;
    }

    // The bounds are inclusive and apply to a written value only; the fallback is returned
    // unchecked. An attribute that is present but empty is not absent: it yields no numbers and
    // fails.
    float number(const pugi::xml_node& node, const char* attribute, float fallback, float low,
                 float high) const {
        if (!node.attribute(attribute)) return fallback;
        const std::vector<float> found = numbers(node, attribute);
        if (found.size() != 1 || found[0] < low || found[0] > high) {
            fail(node, attribute,
                 "'" + std::string(node.attribute(attribute).as_string()) +
                     "' is not one number from " + shown(low) + " to " + shown(high));
        }
        return found[0];
    }

    // Goes through float, which holds every whole number up to 2^24 exactly, so bounds have to
    // stay within that; the seeds use 1 << 24 as their top. "3.0" passes, "3.5" fails.
    int whole(const pugi::xml_node& node, const char* attribute, int fallback, int low,
              int high) const {
        const float value = number(node, attribute, static_cast<float>(fallback),
                                   static_cast<float>(low), static_cast<float>(high));
        if (value != std::floor(value)) {
            fail(node, attribute,
                 "'" + std::string(node.attribute(attribute).as_string()) +
                     "' is not a whole number");
        }
        return static_cast<int>(value);
    }

    // "N" for both or "X Y", whole numbers within the bounds.
    std::pair<int, int> wholePair(const pugi::xml_node& node, const char* attribute,
                                  std::pair<int, int> fallback, int low, int high) const {
        if (!node.attribute(attribute)) return fallback;
        const std::vector<float> found = numbers(node, attribute);
        const bool fits = (found.size() == 1 || found.size() == 2) &&
                          std::all_of(found.begin(), found.end(), [&](float v) {
                              return v >= static_cast<float>(low) &&
                                     v <= static_cast<float>(high) && v == std::floor(v);
                          });
        if (!fits) {
            fail(node, attribute,
                 "'" + std::string(node.attribute(attribute).as_string()) +
                     "' is not one or two whole numbers from " + std::to_string(low) + " to " +
                     std::to_string(high));
        }
        // With one number, front and back are the same element: "4" gives {4, 4}, "4 8" gives {4,
        // 8}. `fits` has already ruled out an empty list.
        return {static_cast<int>(found[0]), static_cast<int>(found.back())};
    }

    // "r g b" or "r g b a", each 0..255.
    Rgba color(const pugi::xml_node& node, const char* attribute) const {
        if (!node.attribute(attribute)) fail(node, attribute, "is missing");
        const std::vector<float> found = numbers(node, attribute);
        const bool fits =
            (found.size() == 3 || found.size() == 4) &&
            std::all_of(found.begin(), found.end(), [](float v) { return v >= 0 && v <= 255; });
        if (!fits) {
            fail(node, attribute,
                 "'" + std::string(node.attribute(attribute).as_string()) +
                     "' is not three or four numbers from 0 to 255 (red green blue alpha)");
        }
        return {found[0] / 255, found[1] / 255, found[2] / 255,
                found.size() == 4 ? found[3] / 255 : 1.0f};
    }

    // A flat list, x y x y, of at least `least` pairs. Callers that need an exact count or a range
    // test for it themselves.
    std::vector<float> points(const pugi::xml_node& node, const char* attribute,
                              std::size_t least) const {
        if (!node.attribute(attribute)) fail(node, attribute, "is missing");
        std::vector<float> found = numbers(node, attribute);
        if (found.size() % 2 != 0 || found.size() < 2 * least) {
            fail(node, attribute,
                 "wants at least " + std::to_string(least) + " points of two numbers each");
        }
        return found;
    }

private:
    static std::string shown(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    std::size_t line(const pugi::xml_node& node) const {
        const auto offset =
            std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)),
                     text_.size());
        return 1 + static_cast<std::size_t>(std::count(
                       text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }

    // References, so a Reader must not outlive the strings it was made from; readRecipe keeps it
    // as a local.
    const std::string& where_;
    const std::string& text_;
};

// Hashes the element as parsed and printed again, not its bytes in the file. pugixml's default
// parsing and the raw format leave out indentation and XML comments, so reindenting a recipe keeps
// its key, while reordering attributes does not. The version goes in first, so raising it changes
// the keys of untouched recipes too.
std::uint64_t keyOf(const pugi::xml_node& element) {
    std::ostringstream printed;
    printed << "generator " << kGeneratorVersion << '\n';
    element.print(printed, "", pugi::format_raw);
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : printed.str()) {
        // Through unsigned char, so a byte above 127 hashes alike whether the platform's char is
        // signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Upholds the ascending `at` that Layer::stops promises. Equal positions pass: 0, 0.5, 0.5 is
// accepted, 0, 0.5, 0.4 is not. A stop without `at` counts as 0.
std::vector<Stop> readStops(const Reader& reader, const pugi::xml_node& node) {
    std::vector<Stop> stops;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "Stop") reader.fail(child, "", "is not a <Stop>");
        const float at = reader.number(child, "at", 0, 0, 1);
        if (!stops.empty() && at < stops.back().at) {
            reader.fail(child, "at", "comes before the stop above it; stops go in rising order");
        }
        stops.push_back({at, reader.color(child, "color")});
    }
    if (stops.empty()) reader.fail(node, "", "needs at least one <Stop at=\"..\" color=\"..\"/>");
    return stops;
}

Layer readLayer(const Reader& reader, const pugi::xml_node& node, std::uint32_t seed) {
    const auto found = std::find_if(kPatterns.begin(), kPatterns.end(),
                                    [&](const auto& entry) { return entry.first == node.name(); });
    if (found == kPatterns.end()) {
        reader.fail(node, "",
                    "is not a layer (Fill, Gradient, Noise, Ridges, Cells, Grain, Disc, Box, "
                    "Polygon, Model)");
    }
    Layer layer;
    layer.pattern = found->second;
    const std::string_view blend = node.attribute("blend").as_string("mix");
    if (blend == "multiply") {
        layer.blend = Blend::Multiply;
    } else if (blend != "mix") {
        reader.fail(node, "blend", "'" + std::string(blend) + "' is not mix or multiply");
    }
    layer.opacity = reader.number(node, "opacity", 1, 0, 1);
    // The fallback is cut to its low 24 bits so that it fits the range and survives the trip
    // through float in `whole` unchanged.
    layer.seed = static_cast<std::uint32_t>(
        reader.whole(node, "seed", static_cast<int>(seed & 0xFFFFFFu), 0, 1 << 24));
    if (layer.pattern == Pattern::Fill || isField(layer.pattern)) {
        if (node.attribute("area")) {
            const std::vector<float> area = reader.points(node, "area", 2);
            const bool fits =
                area.size() == 4 &&
                std::all_of(area.begin(), area.end(), [](float v) { return v >= 0 && v <= 1; });
            if (!fits) reader.fail(node, "area", "wants x y width height, each 0 to 1");
            std::copy(area.begin(), area.end(), layer.area);
        }
    }
    if (isField(layer.pattern)) {
        layer.stops = readStops(reader, node);
        std::tie(layer.scaleX, layer.scaleY) = reader.wholePair(node, "scale", {4, 4}, 1, 1024);
        layer.octaves = reader.whole(node, "octaves", 1, 1, 8);
        layer.gain = reader.number(node, "gain", 0.5f, 0, 1);
        layer.warp = reader.number(node, "warp", 0, 0, 16);
        const std::string_view direction = node.attribute("direction").as_string("down");
        if (direction != "down" && direction != "right")
            reader.fail(node, "direction", "'" + std::string(direction) + "' is not down or right");
        layer.horizontal = direction == "right";
        return layer;
    }
    layer.stops = {{0, reader.color(node, "color")}};
    switch (layer.pattern) {
        case Pattern::Disc:
            layer.points = reader.points(node, "center", 1);
            if (layer.points.size() != 2) reader.fail(node, "center", "wants one point: x y");
            // Both the range and the fallback include 0, so a missing radius gets as far as the
            // next test and is refused there, like a written 0.
            layer.radius = reader.number(node, "radius", 0, 0, 4);
            if (layer.radius <= 0) reader.fail(node, "radius", "wants a radius above 0");
            break;
        case Pattern::Box:
            layer.points = reader.points(node, "at", 1);
            if (layer.points.size() != 2) reader.fail(node, "at", "wants one point: x y");
            // Appended after the corner: at="0.1 0.2" and size="0.5 0.3" give {0.1, 0.2, 0.5,
            // 0.3}. A total of 4 therefore means that size held exactly one pair.
            for (float v : reader.points(node, "size", 1)) layer.points.push_back(v);
            if (layer.points.size() != 4) reader.fail(node, "size", "wants two numbers: w h");
            break;
        case Pattern::Polygon:
            layer.points = reader.points(node, "points", 3);
            break;
        default:
            break;
    }
    return layer;
}

// Each fallback is the field's own default, so ModelView alone decides them. The mesh is only
// checked for having a name, not for existing.
ModelView readModelView(const Reader& reader, const pugi::xml_node& node) {
    ModelView view;
    view.mesh = node.attribute("mesh").as_string();
    if (view.mesh.empty()) reader.fail(node, "mesh", "is missing");
    view.yaw = reader.number(node, "yaw", view.yaw, -360, 360);
    view.pitch = reader.number(node, "pitch", view.pitch, -89, 89);
    view.fill = reader.number(node, "fill", view.fill, 0.1f, 1);
    return view;
}

}  // namespace

Recipe readRecipe(const pugi::xml_node& element, const std::string& where,
                  const std::string& text) {
    const Reader reader(where, text);
    Recipe recipe;
    recipe.name = element.attribute("name").as_string();
    if (recipe.name.empty()) reader.fail(element, "name", "is missing");
    std::tie(recipe.width, recipe.height) =
        reader.wholePair(element, "size", {256, 256}, 1, kLargestSide);
    const auto seed = static_cast<std::uint32_t>(reader.whole(element, "seed", 1, 0, 1 << 24));
    recipe.metres = reader.number(element, "metres", recipe.metres, 0.01f, 1000);
    std::uint32_t index = 0;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // Tested before the child's name, so a second <Model> fails here just as a layer after the
        // first does.
        if (recipe.model) reader.fail(child, "", "comes after the <Model>, which is drawn last");
        if (std::string_view(child.name()) == "Model") {
            recipe.model = readModelView(reader, child);
            continue;
        }
        // Gives each layer a fallback seed of its own: recipe seed 1 yields 32, 33, 34. It follows
        // the layer's position, so inserting a layer shifts the fallback seeds of those after it.
        recipe.layers.push_back(readLayer(reader, child, seed * 31u + ++index));
    }
    if (recipe.layers.empty()) reader.fail(element, "", "has no layers");
    recipe.key = keyOf(element);
    return recipe;
}

// One malformed recipe fails the whole file. A root without matching elements gives an empty list,
// other elements under it are passed over, and recipes that share a name are all returned.
std::vector<Recipe> readRecipeFile(const std::filesystem::path& file, const char* root,
                                   const char* element) {
    const std::optional<std::string> text = engine::files::readAllText(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    pugi::xml_document document;
    // load_buffer parses a copy, so `text` stays as it was read and its newlines still match the
    // offsets.
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        const auto end = static_cast<std::ptrdiff_t>(std::min(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text->size()));
        const auto line = 1 + std::count(text->begin(), text->begin() + end, '\n');
        throw std::runtime_error(file.string() + ", line " + std::to_string(line) + ": " +
                                 parsed.description());
    }
    std::vector<Recipe> recipes;
    if (!document.child(root)) {
        throw std::runtime_error(file.string() + ", line 1: no <" + root + ">");
    }
    for (const pugi::xml_node node : document.child(root).children(element)) {
        recipes.push_back(readRecipe(node, file.string(), *text));
    }
    return recipes;
}

}  // namespace client::texture
