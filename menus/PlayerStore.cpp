/*
 * Switches between item windows by comparing object names, and gives a new profile its starting
 * cash. The window being shown has its PlayerItems redraw from the profile.
 */
#include "menus/PlayerStore.h"

#include "engine/core/Runtime.h"
#include "menus/PlayerItems.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

constexpr int kFirstCash = 1000;

// Alpha alone would leave an invisible window catching clicks, so input is switched along with it.
void setShown(engine::CanvasGroup& window, bool shown) {
    window.setAlpha(shown ? 1 : 0);
    window.blocksRaycasts = shown;
    window.interactable = shown;
}

}  // namespace

void PlayerStore::start() {
    auto& prefs = runtime().preferences();
    // Tests for the key and not for a zero balance, so a player who has spent everything gets no
    // second grant.
    if (!prefs.hasKey(keys::TotalCash)) prefs.setInt(keys::TotalCash, kFirstCash);
    OpenWindow("Melee");
}

void PlayerStore::OpenWindow(const std::string& Name) {
    for (const auto& window : Windows) {
        if (!window) continue;
        // A name that matches no window hides them all.
        const bool shown = window->object().name() == Name;
        setShown(*window, shown);
        if (!shown) continue;
        if (auto* items = window->object().getComponent<PlayerItems>()) items->UpdateRecords();
    }
}

void PlayerStore::CloseAllWindows() {
    for (const auto& window : Windows) {
        if (window) setShown(*window, false);
    }
}

const engine::Methods& PlayerStore::methods() const {
    static const engine::Methods table{
        engine::method("OpenWindow", &PlayerStore::OpenWindow),
        engine::method("CloseAllWindows", &PlayerStore::CloseAllWindows),
    };
    return table;
}

}  // namespace game
