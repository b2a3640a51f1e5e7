/*
 * Keeps one growing list of messages in the runtime's state, with the number already shown.
 * Reports only append, and taking the unshown tail moves that number to the list's end, so it
 * never exceeds the size.
 */
#include "profile/DamagedDocuments.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Runtime.h"

namespace game {

void DamagedDocuments::report(engine::Runtime& runtime, std::string message) {
    auto& kept = runtime.state<DamagedDocuments>().messages_;
    // The search also covers messages already shown, so a repeat is neither logged nor shown
    // again.
    if (std::find(kept.begin(), kept.end(), message) != kept.end()) return;
    runtime.log().error(message);
    kept.push_back(std::move(message));
}

bool DamagedDocuments::anyUnshown(engine::Runtime& runtime) {
    const auto& damaged = runtime.state<DamagedDocuments>();
    return damaged.shown_ < damaged.messages_.size();
}

std::vector<std::string> DamagedDocuments::takeUnshown(engine::Runtime& runtime) {
    auto& damaged = runtime.state<DamagedDocuments>();
    std::vector<std::string> unshown(
        damaged.messages_.begin() + static_cast<std::ptrdiff_t>(damaged.shown_),
        damaged.messages_.end());
    damaged.shown_ = damaged.messages_.size();
    return unshown;
}

}  // namespace game
