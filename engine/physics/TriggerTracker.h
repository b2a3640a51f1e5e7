#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class btDispatcher;

namespace engine {

// Remembers which trigger touches which collider, so that an entry is reported once when the
// two start touching and again only after they parted.
class TriggerTracker {
public:
    struct Entry {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    // Called after every physics step with the step's contact manifolds.
    void collect(btDispatcher& dispatcher);
    // The entries noted since the last call, in the order they were found.
    std::vector<Entry> takeEntries() { return std::move(entries_); }
    // A collider that left physics: a later return counts as a new entry.
    void forget(const Collider& collider);

private:
    using Pair = std::pair<const Collider*, const Collider*>;
    void note(Collider* trigger, Collider* other, std::set<Pair>& touching);

    std::set<Pair> touching_;
    std::vector<Entry> entries_;
};

}  // namespace engine
