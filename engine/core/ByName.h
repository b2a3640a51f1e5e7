#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A table keyed by name that is looked up with the name as given, so that a name read or set
// every frame builds no string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// The entry of `name` in a map with lookup by string_view (ByName, or a std::map with
// std::less<>), made on its first use only.
template <class Table>
typename Table::mapped_type& entryNamed(Table& table, std::string_view name) {
    auto it = table.find(name);
    if (it == table.end())
        it = table.emplace(std::string(name), typename Table::mapped_type{}).first;
    return it->second;
}

}  // namespace engine
