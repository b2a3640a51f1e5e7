#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace game {

// One entry of the Tasks or the Achievements document: a goal, its title and its reward.
struct RewardEntry {
    std::string title;
    std::string task_type;
    std::string reward_type;
    int task_target = 0;
    int reward_value = 0;

    // The child elements of `list`, in document order, each read by its children's names in
    // any order (other names are ignored). A number that does not parse throws ParseError.
    static std::vector<RewardEntry> readAll(pugi::xml_node list);
};

// The entries of a list as the task and achievement lists keep them: one array per field,
// entry i at index i of each.
struct RewardColumns {
    std::vector<std::string> task_type;
    std::vector<std::string> reward_type;
    std::vector<int> task_target;
    std::vector<std::string> title;
    std::vector<int> reward_value;

    void assign(const std::vector<RewardEntry>& entries);
    // Entries present in every array (the arrays are the lists' public fields).
    std::size_t entries() const;
};

}  // namespace game
