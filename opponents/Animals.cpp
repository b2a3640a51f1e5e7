/*
 * Translates animal kinds to names and back through one table, so both directions agree.
 */
#include "opponents/Animals.h"

#include <array>
#include <utility>

namespace game {

namespace {
constexpr std::array<std::pair<Animals, std::string_view>, 4> kNames{{
    {Animals::Deer, "Deer"},
    {Animals::Bear, "Bear"},
    {Animals::Rhino, "Rhino"},
    {Animals::Rabit, "Rabbit"},
}};
}  // namespace

std::string_view animalName(Animals kind) {
    for (const auto& [value, name] : kNames) {
        if (value == kind) return name;
    }
    return "Deer";
}

// The match is exact: "Rabbit" gives Rabit, while "Rabit" or "deer" gives nullopt.
std::optional<Animals> animalFromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

}  // namespace game
