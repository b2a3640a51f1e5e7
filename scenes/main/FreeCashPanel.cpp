#include <string>

#include "ads/AdSettings.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/FreeCashPanel.h"
#include "menus/GameController.h"
#include "scenes/main/MenuPages.h"
#include "scenes/main/MenuUi.h"

namespace scenes {

namespace {

constexpr engine::Vec2 kWindow{900, 520};
// Dark enough for the white titles to read.
constexpr engine::Color kPanelColour{0.16f, 0.19f, 0.24f, 1};

using game::FreeCashPanel;

// A panel of the window: its title and the buttons `fill` adds; hidden until opened.
engine::Object& panel(FreeCashPanel& window, engine::Object& parent, const char* name) {
    engine::Image& face = ui::image(parent, name, {}, kWindow);
    face.setColor(kPanelColour);
    engine::Object& object = face.object();
    auto& title = ui::label(object, "Title", {0, 120}, {660, 190}, "", ui::kFontSize);
    // The window gets the object together with its title label, whose text starts empty. The names
    // passed to OpenPanel and ClosePanel below are the object names given here, so rename them
    // together.
    window.Panels.push_back({object, title, 0.2f});
    object.setActive(false);
    return object;
}

// The position puts the button inside the top right corner of the 900 by 520 window: its right
// edge is at 380 + 40 = 420 of 450, its top edge at 220 + 30 = 250 of 260.
void closeButton(FreeCashPanel& window, engine::Object& parent, const char* panelName) {
    ui::button(parent, "Close", {380, 220}, {80, 60}, "X",
               ui::call(window, &FreeCashPanel::ClosePanel, std::string(panelName)));
}

void buildWindow(engine::Object& root) {
    root.addComponent<engine::RectTransform>().stretch();
    root.addComponent<engine::Image>().setColor(engine::Color{0, 0, 0, 0.6f});
    auto& window = root.addComponent<FreeCashPanel>();

    engine::Object& main = panel(window, root, "MainPanel");
    engine::Object& timer = ui::button(main, "TimerReward", {0, -40}, {360, 100}, "",
                                       ui::call(window, &FreeCashPanel::CollectTimerReward));
    window.FreeCashTimeTxt = timer.transform().find("Label")->object().getComponent<engine::Text>();
    // The video and the offer wall are ad placements: without ads the timer reward is all.
    const bool ads = game::AdSettings::on(root.runtime());
    if (ads) {
        ui::button(main, "Video", {-220, -180}, {300, 64}, "Watch Video",
                   ui::call(window, &FreeCashPanel::OpenPanel, std::string("VideoCashPanel")));
        ui::button(main, "Offers", {220, -180}, {300, 64}, "Offers",
                   ui::call(window, &FreeCashPanel::OpenPanel, std::string("BountixPanel")));
    }
    closeButton(window, main, "MainPanel");

    for (const char* name : {"TimerRewardPanel_timer_running", "TimerRewardPanel_No_Timer"}) {
        engine::Object& sub = panel(window, root, name);
        ui::button(sub, "OK", {0, -180}, {240, 64}, "OK",
                   ui::call(window, &FreeCashPanel::ClosePanel, std::string(name)));
    }
    if (!ads) return;
    engine::Object& video = panel(window, root, "VideoCashPanel");
    ui::button(video, "Watch", {0, -180}, {300, 64}, "Watch",
               ui::call(window, &FreeCashPanel::VideoRewards));
    closeButton(window, video, "VideoCashPanel");
    engine::Object& offers = panel(window, root, "BountixPanel");
    ui::button(offers, "Offers", {0, -180}, {300, 64}, "Show Offers",
               ui::call(window, &FreeCashPanel::BountixRewards));
    closeButton(window, offers, "BountixPanel");
}

}  // namespace

// The free-cash window the header's button opens: the timer reward on the main panel, with the
// video and offer panels over it.
void buildFreeCashPanel(const MainMenu& menu) {
    menu.controller.FreeCash = {"FreeCash", buildWindow};
}

}  // namespace scenes
