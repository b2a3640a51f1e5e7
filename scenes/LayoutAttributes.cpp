/*
 * Turns the attribute texts of level documents into numbers, flags, vectors, animal kinds and
 * lists of points. Most readers hand a small parser to the header's `read`, which skips absent
 * attributes and puts the element and attribute before the parser's message, so the parsers only
 * say what is wrong with the text. The value is assigned after parsing and range checks have
 * passed, so a failed read leaves the caller's value as it was.
 */
#include "scenes/LayoutAttributes.h"

#include <sstream>

#include "profile/XmlText.h"

namespace scenes {

using game::ParseError;

std::string where(const pugi::xml_node& node, std::string_view attribute) {
    std::string text = "<";
    text.append(node.name());
    // The null default tells an absent name from a present one; without a name the text is like
    // "<Briefing> view".
    if (const char* name = node.attribute("name").as_string(nullptr)) {
        text.append(" name=\"").append(name).append("\"");
    }
    text.append("> ").append(attribute);
    return text;
}

void requireAttributes(const pugi::xml_node& node,
                       std::initializer_list<std::string_view> attributes) {
    for (const std::string_view attribute : attributes) {
        // Only presence counts: an attribute with empty text passes.
        if (!node.attribute(std::string(attribute).c_str())) {
            throw ParseError(where(node, attribute) + ": is missing");
        }
    }
}

namespace {

float within(float value, Bounds bounds) {
    // A NaN fails this test whatever the bounds. For -3 and kNotNegative the message is "-3 is out
    // of range: less than 0".
    if (value >= bounds.least && value <= bounds.most) return value;
    std::ostringstream text;
    text << value << " is out of range: ";
    if (value < bounds.least) {
        text << "less than " << bounds.least;
    } else {
        text << "more than " << bounds.most;
    }
    throw ParseError(text.str());
}

}  // namespace

void readFloat(const pugi::xml_node& node, std::string_view attribute, float& value,
               Bounds bounds) {
    read(node, attribute, value,
         [bounds](std::string_view text) { return within(game::xml::parseFloat(text), bounds); });
}

void readInt(const pugi::xml_node& node, std::string_view attribute, int& value, Bounds bounds) {
    read(node, attribute, value, [bounds](std::string_view text) {
        const int number = game::xml::parseInt(text);
        // Called only for its throw. The parsed int is returned itself, because a float cannot
        // hold every int: 16777217 would come back as 16777216.
        within(static_cast<float>(number), bounds);
        return number;
    });
}

namespace {

bool parseBool(std::string_view text) {
    // Exact, lower-case words only: "True" and "1" are refused.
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
    // The fourth read must fail, so "1 2" and "1 2 3 4" are both refused. Whether each word is a
    // number is left to parseFloat.
    if (!(words >> parts[0] >> parts[1] >> parts[2]) || (words >> extra)) {
        throw ParseError("'" + std::string(text) + "' is not three numbers");
    }
    return {game::xml::parseFloat(parts[0]), game::xml::parseFloat(parts[1]),
            game::xml::parseFloat(parts[2])};
}

void readVec3(const pugi::xml_node& node, std::string_view attribute, engine::Vec3& value,
              Bounds bounds) {
    read(node, attribute, value, [bounds](std::string_view text) {
        const engine::Vec3 parsed = parseVec3(text);
        for (const float number : {parsed.x, parsed.y, parsed.z}) within(number, bounds);
        return parsed;
    });
}

void readAnimal(const pugi::xml_node& node, std::string_view attribute, game::Animals& value) {
    read(node, attribute, value, [](std::string_view text) {
        if (const auto kind = game::animalFromName(text)) return *kind;
        throw ParseError("'" + std::string(text) + "' is not a known name");
    });
}

std::vector<engine::Vec3> parsePoints(std::string_view text) {
    std::vector<engine::Vec3> points;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        // In "0 0 -10; 5 0 -10" the first ';' is at 7, so 7 characters are parsed and 8 removed;
        // the space left in front is skipped by parseVec3. Without a ';' the rest is taken whole.
        points.push_back(parseVec3(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        // A ';' at the very end leaves nothing and ends the loop, but an empty point between two
        // of them makes parseVec3 throw. Empty text gives an empty list.
        text.remove_prefix(end + 1);
    }
    return points;
}

}  // namespace scenes
