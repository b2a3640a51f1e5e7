/*
 * Creates modal questions from a template and carries out the answer, which is a plain string
 * matched against known actions. raise fills a new instance; a press on its button enters
 * PopUpAction, which tries the menu actions first and the gun names second. Either dispatcher
 * returns true to have the pop-up closed, and false leaves it open. Payments, rewards and page
 * changes go through the GameController found at the time of the press, while flags such as a
 * season's unlocking are written straight to the profile.
 */
#include "menus/PopUp.h"
#include "menus/MenuSound.h"

#include "engine/core/Runtime.h"
#include "menus/GameController.h"
#include "menus/GunStore.h"
#include "menus/MenuSettings.h"
#include "menus/SettingsPanel.h"
#include "mission/GamePlayController.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"

namespace game {

namespace {

constexpr int kEnergyPrice = 100;
// Compared with a strict "greater than": at 9 one more unit is still sold, at 10 the sale is
// refused.
constexpr int kFullEnergy = 9;
constexpr int kSeasonPrice = 200;

// Pairs an action name with the cash it pays, so a new amount needs only a new row in the table
// below.
struct CashGift {
    std::string_view action;
    int cash;
};
constexpr CashGift kCashGifts[] = {
    {"addcash200", 200},   {"addcash400", 400},   {"addcash600", 600},  {"addcash800", 800},
    {"addcash1000", 1000}, {"addcash1200", 1200}, {"addcash1400", 1400}};

void setLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

// The returned pointer is not the caller's to delete: closePopUp destroys the whole object, after
// which the pointer must not be used.
PopUp* PopUp::raise(const engine::Template& popupTemplate, engine::Object& parent,
                    std::string_view name, std::string label, std::string des, std::string btnText,
                    std::string act) {
    engine::Runtime& runtime = parent.runtime();
    if (!popupTemplate) {
        runtime.log().warning("PopUp: no pop-up template for \"" + label + "\"");
        return nullptr;
    }
    engine::Object& instance = runtime.instantiate(popupTemplate, &parent);
    if (!name.empty()) instance.setName(std::string(name));
    auto* popUp = instance.getComponentInChildren<PopUp>(true);
    if (!popUp) {
        runtime.log().warning("PopUp: the template '" + popupTemplate.name + "' has no PopUp");
        return nullptr;
    }
    popUp->setPopUp(std::move(label), std::move(des), std::move(btnText), std::move(act));
    return popUp;
}

void PopUp::start() {
    Sound(popupSound);
}

// Replaces the action along with the texts, so an open pop-up can turn into another question whose
// button does something else.
void PopUp::setPopUp(std::string label, std::string des, std::string btnText, std::string act) {
    action = std::move(act);
    setLabel(title, std::move(label));
    setLabel(msg, std::move(des));
    setLabel(buttonText, std::move(btnText));
}

void PopUp::Sound(const engine::AudioClipPtr& aud) {
    playEffectSound(*this, aud);
}

// An answer that buys (energy, a season) pays and delivers in one commit.
void PopUp::PopUpAction() {
    Sound(clicked);
    const engine::PreferenceTransaction answer(runtime().preferences());
    // The order matters: gun names are tried only when no menu action returned true. An action
    // unknown to both leaves the pop-up open.
    if (dispatchMenuAction() || dispatchGunName()) closePopUp();
}

// True when the action closes the pop-up; the actions that leave it open return false.
bool PopUp::dispatchMenuAction() {
    auto& prefs = runtime().preferences();
    GameController* menu = runtime().findObjectOfType<GameController>();
    if (action == "quit") {
        // Only the task day's roll-over moves "NowDate": a quit that renewed it would keep a
        // player who comes back daily from ever reaching the next task day.
        closePopUp();
        runtime().quit();
        // The pop-up has already been closed above; returning true would make PopUpAction close it
        // a second time.
        return false;
    }
    if (action == "review") {
        openStoreListing();
        return true;
    }
    // These need no work beyond closing; "sens" has its effect in closePopUp.
    if (action == "RewardedVideo" || action == "ok" || action == "sens") return true;
    if (action == "energyLowForPlay") {
        if (menu) menu->PurchaseEnergy();
        return true;
    }
    if (action == "hint") {
        prefs.setString(keys::Hint, "Done");
        return true;
    }
    if (action == "resetSettings") {
        Settings::reset(runtime());
        if (auto* page = runtime().findObjectOfType<SettingsPanel>()) page->show();
        return true;
    }
    if (action == "energyPurchase") return purchaseEnergy();
    if (action == "nogold" || action == "nocash") {
        openPackStore(action == "nogold" ? "GoldPacks" : "CashPacks");
        return true;
    }
    if (action == "addreward") {
        if (menu) menu->UpdateCash(100);
        return true;
    }
    if (action == "purchaseSeasonAutumn" || action == "purchaseSeasonSnow") {
        purchaseSeason(action == "purchaseSeasonSnow" ? keys::Snow : keys::Autumn);
        return true;
    }
    // Names must match in full, so "addcash200" pays 200 and is not mistaken for the start of a
    // longer name.
    for (const CashGift& gift : kCashGifts) {
        if (action != gift.action) continue;
        if (menu) menu->UpdateCash(gift.cash);
        prefs.setString(keys::Login, "NotDone");
        return true;
    }
    // Not an error by itself: the action may still be a gun name, which PopUpAction tries next.
    return false;
}

// Nothing is bought without the cash; with the energy full, the pop-up says so and stays open.
bool PopUp::purchaseEnergy() {
    const auto& prefs = runtime().preferences();
    // Checked before the energy, so a player with less than 100 cash gets no message and the
    // pop-up stays as it is.
    if (prefs.getInt(keys::TotalCash) < kEnergyPrice) return false;
    if (prefs.getInt(keys::CurrEnergy) > kFullEnergy) {
        // The new action is "ok", so the next press simply closes the pop-up instead of trying to
        // buy again.
        setPopUp("Energy FULL", "Enjoy your hunt!", "OK", "ok");
        return false;
    }
    if (GameController* menu = runtime().findObjectOfType<GameController>()) {
        menu->UpdateCash(-kEnergyPrice);
        menu->EnergyAdd(1);
    }
    return true;
}

void PopUp::purchaseSeason(std::string_view seasonKey) {
    auto& prefs = runtime().preferences();
    GameController* menu = runtime().findObjectOfType<GameController>();
    if (!menu) return;
    // Exactly 200 gold is enough. The caller closes this pop-up in either case, so a shortage is
    // told by a new one, whose "nogold" answer leads to openPackStore.
    if (prefs.getInt(keys::TotalGold) >= kSeasonPrice) {
        menu->UpdateGold(-kSeasonPrice);
        prefs.setString(seasonKey, "unlocked");
    } else {
        menu->ShowPopUp("", "Not Enough Gold", "Do you want to purchase Gold packs?", "YES",
                        "nogold");
    }
}

// The pack store answers "showPack" on its page.
void PopUp::openPackStore(std::string_view pack) {
    GameController* menu = runtime().findObjectOfType<GameController>();
    if (!menu) return;
    // The page is opened before it is looked up by name and told which pack to show.
    menu->OpenMenu("GameStore");
    if (engine::Object* page = runtime().find("GameStore")) {
        page->broadcastMessage("showPack", engine::Arg(std::string(pack)));
    }
}

// "Review" is marked done only once the listing could really be opened.
void PopUp::openStoreListing() {
    const auto& settings = MenuSettings::of(runtime());
    if (runtime().app().openUrl(settings.storeListing(runtime()))) {
        runtime().preferences().setString(keys::Review, "Done");
    } else {
        runtime().log().warning("PopUp: the store listing could not be opened");
    }
}

// The action itself is the gun's name and is handed on unchanged, so it must equal an entry of
// kKnownGuns exactly. The store menu is opened before the gun is selected in it.
bool PopUp::dispatchGunName() {
    for (std::string_view gun : GunStore::kKnownGuns) {
        if (action != gun) continue;
        if (auto* menu = runtime().findObjectOfType<GameController>()) menu->OpenMenu("GunStore");
        if (auto* store = runtime().findObjectOfType<GunStore>()) store->openGunName(action);
        return true;
    }
    return false;
}

// The sensitivity hint of a hunt holds the mission timer until it closes.
void PopUp::closePopUp() {
    // Looks at the current action, so the timer is released whether the pop-up is answered or
    // closed directly through the method table.
    if (action == "sens") {
        if (auto* controller = GamePlayController::find(runtime()))
            controller->setPauseStatus(false);
    }
    runtime().destroy(object());
}

const engine::Methods& PopUp::methods() const {
    // Built once and shared by all pop-ups; the entries are member pointers and hold no instance.
    // The strings are the names callers use, so they must stay in step with them.
    static const engine::Methods table{
        engine::method("setPopUp", &PopUp::setPopUp),
        engine::method("PopUpAction", &PopUp::PopUpAction),
        engine::method("closePopUp", &PopUp::closePopUp),
    };
    return table;
}

}  // namespace game
