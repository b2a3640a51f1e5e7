/*
 * Supplies the shared steps of showing a goal, paying its reward and telling the player. The
 * functions keep no state: the item, its widgets and the controller are passed in. "cash" and
 * "gold" are the reward types known here, and the functions differ in how they treat another one,
 * so pay's result should be checked before a reward is announced.
 */
#include "menus/RewardItem.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "menus/GameController.h"

namespace game::reward_item {

float progress(int value, int goal) {
    if (goal <= 0) return 1;
    // The casts come before the division: 750 of 1000 gives 0.75, where integers would give 0. The
    // result is not capped, so 1500 of 1000 gives 1.5.
    return static_cast<float>(value) / static_cast<float>(goal);
}

std::string counted(int value, int goal) {
    return std::to_string(value) + "/" + std::to_string(goal);
}

void showReward(const engine::Ref<engine::Text>& label, const engine::Ref<engine::Image>& icon,
                const engine::SpritePtr& cashIcon, const engine::SpritePtr& goldIcon,
                std::string_view type, int value) {
    const bool cash = type == "cash";
    if (!cash && type != "gold") return;
    if (label) label->setText((cash ? "Cash " : "Gold ") + std::to_string(value));
    if (icon) icon->setSprite(cash ? cashIcon : goldIcon);
}

void setButtonLabel(const engine::Ref<engine::Button>& button, std::string caption) {
    if (!button) return;
    if (auto* text = button->object().getComponentInChildren<engine::Text>()) {
        text->setText(std::move(caption));
    }
}

// True means the controller has been told to add the amount, so a caller can mark the reward as
// claimed on that result.
bool pay(engine::Component& item, GameController* controller, std::string_view type, int value) {
    if (!controller) {
        item.runtime().log().warning(item.object().name() + ": no menu controller to pay through");
        return false;
    }
    if (type == "cash") {
        controller->UpdateCash(value);
    } else if (type == "gold") {
        controller->UpdateGold(value);
    } else {
        item.runtime().log().warning(item.object().name() + ": reward type \"" + std::string(type) +
                                     "\" cannot be paid");
        return false;
    }
    return true;
}

std::string congratulation(std::string_view type, int value) {
    // Whatever is not "cash" reads as gold here, so pass a type that pay has accepted.
    return "Congrats! You got " + std::to_string(value) +
           (type == "cash" ? " Cash Reward!" : " Gold Reward!");
}

void tell(engine::Component& item, GameController* controller, std::string_view name,
          std::string label, std::string text, std::string button) {
    if (!controller) {
        item.runtime().log().warning(item.object().name() + ": no menu controller for the pop-up " +
                                     std::string(name));
        return;
    }
    // With the action "ok", the pop-up's button does nothing but close it.
    controller->ShowPopUp(name, std::move(label), std::move(text), std::move(button), "ok");
}

}  // namespace game::reward_item
