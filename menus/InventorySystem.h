#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Runtime;
}

namespace game {

// The application-wide list of the items the player bought, with their upgrade step and damage
// value. The first instance survives scene loads; one that comes with a later scene removes its
// own object. The item pages fill it again from the profile each time they draw.
class InventorySystem : public engine::Component {
public:
    // One purchased item (the type name is spelled so).
    class Invetory {
    public:
        std::string Name;
        int UpgradeIndexOfItem = 0;
        float Damage = 0;
        bool isPurchased = false;

        const std::string& getName() const { return Name; }
        void setName(std::string name) { Name = std::move(name); }
        int getIndex() const { return UpgradeIndexOfItem; }
        void setIndex(int index) { UpgradeIndexOfItem = index; }
        bool getStatus() const { return isPurchased; }
        void setStatus(bool status) { isPurchased = status; }
        void setValue(float value) { Damage = value; }
        // The write-only property CurrentValue.
        void setCurrentValue(float value) { Damage = value; }
    };

    std::vector<Invetory> ListOfPlayerInventory;

    // The one instance, or nullptr before any was created.
    static InventorySystem* Instance(engine::Runtime& runtime);
    static bool isLoaded(engine::Runtime& runtime);

    void awake() override;

    // Appends a record for a new name; a listed name is rewritten only when `_index` differs
    // from its step.
    void AddInventroy(std::string _name, int _index, bool _status, float _dmgValue);

private:
    struct State {
        bool isLoaded = false;
        engine::Ref<InventorySystem> instance;
    };
};

}  // namespace game
