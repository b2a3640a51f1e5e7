#pragma once

#include <array>
#include <exception>
#include <initializer_list>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "opponents/Animals.h"
#include "opponents/EnemyRank.h"
#include "profile/ParseError.h"

// Attribute readers of the level documents: each reads one attribute of an element, keeps the
// value when the attribute is absent, and throws a ParseError naming the element and the
// attribute when its text does not parse or its value is out of its bounds.
namespace scenes {

template <class E>
struct Named {
    std::string_view name;
    E value;
};

inline constexpr const auto& kRanks = game::kEnemyRankNames;

// "<Level name="X"> attribute", for messages.
std::string where(const pugi::xml_node& node, std::string_view attribute);

template <class T, class F>
void read(const pugi::xml_node& node, std::string_view attribute, T& value, F&& parse) {
    const pugi::xml_attribute found = node.attribute(std::string(attribute).c_str());
    if (!found) return;
    try {
        value = parse(std::string_view(found.value()));
    } catch (const std::exception& error) {
        throw game::ParseError(where(node, attribute) + ": " + error.what());
    }
}

// The values a number may take, both ends included.
struct Bounds {
    float least = -std::numeric_limits<float>::infinity();
    float most = std::numeric_limits<float>::infinity();
};
inline constexpr Bounds kAnyNumber{};
inline constexpr Bounds kNotNegative{0};

// Throws naming the first of `attributes` the element lacks.
void requireAttributes(const pugi::xml_node& node,
                       std::initializer_list<std::string_view> attributes);

void readFloat(const pugi::xml_node& node, std::string_view attribute, float& value,
               Bounds bounds = kAnyNumber);
void readInt(const pugi::xml_node& node, std::string_view attribute, int& value,
             Bounds bounds = kAnyNumber);
void readBool(const pugi::xml_node& node, std::string_view attribute, bool& value);
void readText(const pugi::xml_node& node, std::string_view attribute, std::string& value);
engine::Vec3 parseVec3(std::string_view text);
// Each of the three numbers within `bounds`.
void readVec3(const pugi::xml_node& node, std::string_view attribute, engine::Vec3& value,
              Bounds bounds = kAnyNumber);
// Points separated by ';': "0 0 -10; 5 0 -10".
std::vector<engine::Vec3> parsePoints(std::string_view text);

// `names` holds entries with a `name` and a `value`.
template <class E, class Entry, std::size_t N>
void readEnum(const pugi::xml_node& node, std::string_view attribute, E& value,
              const std::array<Entry, N>& names) {
    read(node, attribute, value, [&](std::string_view text) {
        for (const auto& named : names) {
            if (named.name == text) return named.value;
        }
        throw game::ParseError("'" + std::string(text) + "' is not a known name");
    });
}

// An animal kind by its name: "Deer", "Bear", "Rhino", "Rabbit".
void readAnimal(const pugi::xml_node& node, std::string_view attribute, game::Animals& value);

}  // namespace scenes
