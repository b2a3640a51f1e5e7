/*
 * Reads a list of XML elements into reward entries and spreads them over parallel arrays, one per
 * field. readAll makes one entry per child element through readOne, and RewardColumns::assign
 * copies such a list into its columns.
 */
#include "menus/RewardEntry.h"

#include <algorithm>
#include <string_view>

#include "profile/XmlText.h"

namespace game {

namespace {

// An absent child leaves the field at its default, an empty string or 0; a repeated one overwrites
// the earlier value.
RewardEntry readOne(pugi::xml_node element) {
    RewardEntry entry;
    for (pugi::xml_node field : element.children()) {
        const std::string_view name = field.name();
        if (name == "title") {
            entry.title = xml::innerText(field);
        } else if (name == "task_type") {
            entry.task_type = xml::innerText(field);
        } else if (name == "reward_type") {
            entry.reward_type = xml::innerText(field);
        } else if (name == "task_target") {
            entry.task_target = xml::intOf(field);
        } else if (name == "reward_value") {
            entry.reward_value = xml::intOf(field);
        }
    }
    return entry;
}

}  // namespace

std::vector<RewardEntry> RewardEntry::readAll(pugi::xml_node list) {
    std::vector<RewardEntry> entries;
    for (pugi::xml_node element : list.children()) {
        // Comments and text can be child nodes too, and without this test they would become blank
        // entries.
        if (element.type() == pugi::node_element) entries.push_back(readOne(element));
    }
    return entries;
}

void RewardColumns::assign(const std::vector<RewardEntry>& entries) {
    // Clearing first makes a second assign replace the old list instead of adding to it.
    task_type.clear();
    reward_type.clear();
    task_target.clear();
    title.clear();
    reward_value.clear();
    for (const RewardEntry& entry : entries) {
        task_type.push_back(entry.task_type);
        reward_type.push_back(entry.reward_type);
        task_target.push_back(entry.task_target);
        title.push_back(entry.title);
        reward_value.push_back(entry.reward_value);
    }
}

std::size_t RewardColumns::entries() const {
    // Column sizes of 5, 5, 4, 5 and 5 give 4, so an index below the result exists in each array.
    return std::min({task_type.size(), reward_type.size(), task_target.size(), title.size(),
                     reward_value.size()});
}

}  // namespace game
