/*
 * Fills the header strip with captioned counters, two meters and the free cash button, and hands
 * each widget that changes to a field of the controller. Two local helpers build a captioned box
 * and return just the part whose content changes. The value labels start empty and the bars full;
 * the controller's fields are the way to them afterwards.
 */
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "menus/GameController.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr float kRowHeight = 70;

// A boxed value with its caption above it; returns the value's label.
engine::Text& stat(engine::Object& header, std::string name, std::string caption, float x,
                   float width) {
    // The frame reaches from -35 to 35: the caption takes 3 to 33 and the value -33 to 3, so the
    // two meet without overlapping.
    engine::Object& frame =
        ui::image(header, std::move(name), {x, 0}, {width, kRowHeight}).object();
    ui::label(frame, "Caption", {0, 18}, {width, 30}, std::move(caption), ui::kSmallFont);
    return ui::label(frame, "Value", {0, -15}, {width, 36});
}

// A meter with its caption above it; returns the fill image.
engine::Image& meter(engine::Object& header, std::string name, std::string caption, float x,
                     float width) {
    engine::Object& frame = ui::box(header, std::move(name), {x, 0}, {width, kRowHeight});
    ui::label(frame, "Caption", {0, 18}, {width, 30}, std::move(caption), ui::kSmallFont);
    return ui::bar(frame, "Bar", {0, -15}, {width, 24});
}

}  // namespace

void buildHeader(const MainMenu& menu, engine::Object& header) {
    game::GameController& controller = menu.controller;
    header.addComponent<engine::Image>().setColor(engine::Color::fromBytes(22, 28, 38));
    controller.lvlTxt = stat(header, "Level", "Level", -590, 80);
    controller.callback =
        ui::label(header, "LevelUp", {-480, 0}, {130, kRowHeight}, "", ui::kSmallFont);
    // Kept in a local because the text below becomes a child of the fill image's object, centred
    // on it at the bar's own size.
    engine::Image& xp = meter(header, "Xp", "Experience", -310, 190);
    controller.xpBar = xp;
    controller.xpText = ui::label(xp.object(), "Text", {}, {190, 24}, "", 16);
    controller.energyBar = meter(header, "Energy", "Energy", -110, 190);
    controller.cashTxt = stat(header, "Cash", "Cash", 90, 150);
    controller.goldTxt = stat(header, "Gold", "Gold", 250, 130);
    // Placed by its centre, the box spans 335 to 465, between Gold's end at 315 and the button's
    // start at 490.
    controller.scoreTxt = stat(header, "Score", "Score", 400, 130);
    ui::button(header, "FreeCash", {560, 0}, {140, kRowHeight}, "Free Cash",
               ui::call(controller, &game::GameController::freeCashButton), ui::kSmallFont);
    // Over the counters they go with.
    controller.CashEffect = ui::burst(header, "CashEffect", {90, -15}, kCashBurst);
    controller.GoldEffect = ui::burst(header, "GoldEffect", {250, -15}, kGoldBurst);
}

}  // namespace scenes
