/*
 * Turns attribute text into numbers, flags, text, vectors and boxes. The typed readers hand a
 * parser to the shared read template, which skips absent attributes and puts where's text in front
 * of a parser's error, so a parser need only describe the bad value.
 */
#include "scenes/LayoutAttributes.h"

#include <sstream>

#include "profile/XmlText.h"

namespace scenes {

using game::ParseError;

std::string where(const pugi::xml_node& node, std::string_view attribute) {
    std::string text = "<";
    text.append(node.name());
    if (const char* name = node.attribute("name").as_string(nullptr)) {
        text.append(" name=\"").append(name).append("\"");
    }
    text.append("> ").append(attribute);
    return text;
}

void readFloat(const pugi::xml_node& node, std::string_view attribute, float& value) {
    read(node, attribute, value, game::xml::parseFloat);
}

void readInt(const pugi::xml_node& node, std::string_view attribute, int& value) {
    read(node, attribute, value, game::xml::parseInt);
}

namespace {

// Case matters and numbers are refused: "True" or "1" throws.
bool parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw ParseError("'" + std::string(text) + "' is neither true nor false");
}

}  // namespace

void readBool(const pugi::xml_node& node, std::string_view attribute, bool& value) {
    read(node, attribute, value, parseBool);
}

void readText(const pugi::xml_node& node, std::string_view attribute, std::string& value) {
    read(node, attribute, value, [](std::string_view text) { return std::string(text); });
}

engine::Vec3 parseVec3(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::array<std::string, 3> parts;
    std::string extra;
    // The read into extra catches a fourth word: "1 2" and "1 2 3 4" both throw.
    if (!(words >> parts[0] >> parts[1] >> parts[2]) || (words >> extra)) {
        throw ParseError("'" + std::string(text) + "' is not three numbers");
    }
    return {game::xml::parseFloat(parts[0]), game::xml::parseFloat(parts[1]),
            game::xml::parseFloat(parts[2])};
}

void readVec3(const pugi::xml_node& node, std::string_view attribute, engine::Vec3& value) {
    read(node, attribute, value, parseVec3);
}

std::vector<engine::Vec3> parsePoints(std::string_view text) {
    std::vector<engine::Vec3> points;
    // Empty text gives no points, and a final ';' adds none.
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        points.push_back(parseVec3(text.substr(0, end)));
        // For "0 0 -10; 5 0 -10" the first end is 7 and eight characters go; the next search finds
        // nothing. Without this break npos + 1 would wrap to 0, remove nothing and loop forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return points;
}

LayoutBox readBox(const pugi::xml_node& node) {
    LayoutBox box;
    readText(node, "name", box.name);
    readVec3(node, "center", box.center);
    readVec3(node, "size", box.size);
    box.walkable = std::string_view(node.name()) == "Ground";
    return box;
}

}  // namespace scenes
