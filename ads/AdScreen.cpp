/*
 * Builds the full-screen panel of an ad as a small tree of UI objects under a parent and keeps its
 * countdown text current. open() makes the root with its canvas and dark background, hangs the
 * title, countdown and close button under it, and keeps references to them in the component. The
 * button gets the caller's close function and the panel never removes itself, so its owner has to
 * feed showSecondsLeft() the time and destroy the root.
 */
#include "ads/AdScreen.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Above every canvas the scenes build.
constexpr int kAdSortingOrder = 1000;

engine::Object& widget(engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 size) {
    engine::Object& object = parent.runtime().createObject(std::move(name), &parent);
    auto& rect = object.addComponent<engine::RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the widget's whole size and does not grow
    // with the parent.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

}  // namespace

AdScreen& AdScreen::open(engine::Object& parent, std::string title, std::function<void()> close) {
    engine::Runtime& runtime = parent.runtime();
    engine::Runtime::Construction building(runtime);
    engine::Object& root = runtime.createObject("AdScreen", &parent);
    root.addComponent<engine::Canvas>().sortingOrder = kAdSortingOrder;
    root.addComponent<engine::RectTransform>().stretch();
    root.addComponent<engine::Image>().setColor({0.05f, 0.05f, 0.08f, 1});
    auto& screen = root.addComponent<AdScreen>();

    auto& heading = widget(root, "Title", {0.5f, 0.6f}, {900, 60}).addComponent<engine::Text>();
    heading.alignment = engine::TextAnchor::MiddleCenter;
    heading.fontSize = 32;
    heading.setText(std::move(title));
    screen.Title = heading;

    auto& countdown =
        widget(root, "Countdown", {0.5f, 0.45f}, {600, 40}).addComponent<engine::Text>();
    countdown.alignment = engine::TextAnchor::MiddleCenter;
    countdown.fontSize = 24;
    screen.Countdown = countdown;

    engine::Object& closer = widget(root, "Close", {0.95f, 0.92f}, {80, 80});
    closer.addComponent<engine::Image>();
    auto& button = closer.addComponent<engine::Button>();
    button.onClick().addListener(std::move(close));
    auto& cross = widget(closer, "Label", {0.5f, 0.5f}, {80, 80}).addComponent<engine::Text>();
    cross.alignment = engine::TextAnchor::MiddleCenter;
    cross.fontSize = 40;
    cross.setColor({0, 0, 0, 1});
    cross.setText("X");
    screen.CloseButton = button;
    return screen;
}

void AdScreen::showSecondsLeft(double seconds) {
    if (!Countdown) return;
    // Rounds up so that 0 appears only when the time is out: 2.1 gives 3, 0.2 gives 1, and a late
    // -0.3 is first raised to 0.
    const long whole = static_cast<long>(std::ceil(std::max(0.0, seconds)));
    Countdown->setText("Ends in " + std::to_string(whole) + " s");
}

}  // namespace game
