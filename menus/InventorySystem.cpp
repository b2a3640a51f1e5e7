/*
 * Keeps one purchase list for the runtime: the first instance to wake enters itself in the
 * runtime's state, where Instance finds it, and AddInventroy adds or updates records by name.
 */
#include "menus/InventorySystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

InventorySystem* InventorySystem::Instance(engine::Runtime& runtime) {
    return runtime.state<State>().instance.get();
}

bool InventorySystem::isLoaded(engine::Runtime& runtime) {
    return runtime.state<State>().isLoaded;
}

void InventorySystem::awake() {
    State& state = runtime().state<State>();
    if (state.isLoaded) {
        runtime().destroy(object());
        // Without this return the duplicate would take over as the registered instance.
        return;
    }
    state.isLoaded = true;
    state.instance = this;
    object().dontDestroyOnLoad();
}

void InventorySystem::AddInventroy(std::string _name, int _index, bool _status, float _dmgValue) {
    auto listed = std::find_if(ListOfPlayerInventory.begin(), ListOfPlayerInventory.end(),
                               [&](const Invetory& record) { return record.Name == _name; });
    if (listed == ListOfPlayerInventory.end()) {
        // Follows the field order of Invetory, with damage before status, unlike the parameters.
        ListOfPlayerInventory.push_back({std::move(_name), _index, _dmgValue, _status});
        return;
    }
    if (listed->UpgradeIndexOfItem == _index) return;
    listed->isPurchased = _status;
    listed->Damage = _dmgValue;
    listed->UpgradeIndexOfItem = _index;
}

}  // namespace game
