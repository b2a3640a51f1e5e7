#include "scenes/HuntLoadout.h"

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "kit/PlayerMenu.h"

namespace scenes {

void HuntLoadout::start() {
    startRoutine("arm");
}

// The F key fires for the frame it went down; it must not end a touch button's hold.
void HuntLoadout::update() {
    if (!input) return;
    const bool key = runtime().input().keyDown(engine::Key::F);
    if (key || fireFromKey_) input->FireButton(key);
    fireFromKey_ = key;
}

engine::Routine HuntLoadout::arm() {
    co_await engine::seconds(1);
    if (menu) menu->giveAllWeaponsAndAmmo();
    if (input) input->ChangeWeapon(slot);
    co_await engine::seconds(3);
    if (input) input->RemoveAllWeapons();
}

const engine::Methods& HuntLoadout::methods() const {
    static const engine::Methods table{engine::method("arm", &HuntLoadout::arm)};
    return table;
}

}  // namespace scenes
