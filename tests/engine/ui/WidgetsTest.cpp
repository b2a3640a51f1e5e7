/*
 * Checks how buttons, toggles, sliders and filled images guard their state and when they notify
 * listeners. Listeners append to a journal or a local list, so a test sees the order of
 * notifications and also the ones that must not happen. Widgets sit on or under one shared panel,
 * which carries the group component when a test needs to lock or link them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/RuntimeJournal.h"

namespace engine {
namespace {

class WidgetsTest : public support::RuntimeJournal {
protected:
    Object& panel = runtime.createObject("Panel");
};

TEST_F(WidgetsTest, ButtonActionsAreReplacedEvenFromInsideAClick) {
    Button& button = runtime.createObject("Buy", &panel).addComponent<Button>();
    // The listener removes itself while it is running, so the event must cope with its list
    // changing during a call. The replacement waits for the next click: had it run in the first
    // one too, the journal would hold "upgrade" twice.
    button.onClick().addListener([&] {
        journal.push_back("buy");
        button.onClick().removeAllListeners();
        button.onClick().addListener([&] { journal.push_back("upgrade"); });
    });
    button.click();
    button.click();
    EXPECT_EQ(journal, (std::vector<std::string>{"buy", "upgrade"}));
    EXPECT_EQ(button.onClick().listenerCount(), 1u);
}

TEST_F(WidgetsTest, ButtonRunsNothingWhenLocked) {
    Button& button = runtime.createObject("Buy", &panel).addComponent<Button>();
    button.onClick().addListener([&] { journal.push_back("click"); });
    CanvasGroup& group = panel.addComponent<CanvasGroup>();

    button.setInteractable(false);
    // Invoking the event directly must be blocked as well, not just click().
    button.onClick().invoke();
    button.setInteractable(true);
    group.interactable = false;
    button.click();
    group.interactable = true;
    // Each lock is lifted before the next is applied, so every attempt is stopped by one cause
    // alone.
    button.object().setActive(false);
    button.click();
    EXPECT_TRUE(journal.empty());

    button.object().setActive(true);
    button.click();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    ToggleGroup& group = panel.addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        Toggle& t = runtime.createObject(name, &panel).addComponent<Toggle>();
        // The name is copied because the loop variable is gone by the time the listener runs.
        t.onValueChanged().addListener([&journal = journal, name](bool on) {
            journal.push_back(name + std::string(on ? "+" : "-"));
        });
        t.setGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->setIsOn(true);
    toggles[2]->setIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group.activeToggles(), std::vector<Toggle*>{toggles[2]});

    // Neither call may switch off the only toggle that is on, and neither may notify: the journal
    // has no "C-".
    toggles[2]->setIsOn(false);
    toggles[2]->click();
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(journal, (std::vector<std::string>{"A+", "A-", "C+"}));
}

TEST_F(WidgetsTest, ToggleJoiningWhileOnTurnsTheOthersOff) {
    ToggleGroup& group = panel.addComponent<ToggleGroup>();
    Toggle& first = runtime.createObject("A", &panel).addComponent<Toggle>();
    Toggle& second = runtime.createObject("B", &panel).addComponent<Toggle>();
    first.setGroup(&group);
    first.setIsOn(true);
    // Both can be on here because the second is not in the group yet. On joining, the newcomer
    // keeps its state and the member gives way.
    second.setIsOn(true);
    second.setGroup(&group);
    EXPECT_FALSE(first.isOn());
    runtime.destroy(second.object());
    runtime.step(0.1f);
    // The group must not keep a pointer to the destroyed toggle.
    EXPECT_EQ(group.toggles(), std::vector<Toggle*>{&first});
}

TEST_F(WidgetsTest, SliderClampsAndReportsChanges) {
    Slider& slider = panel.addComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged().addListener([&](float v) { seen.push_back(v); });
    slider.setRange(1, 10);
    slider.setValue(25);
    slider.setValue(25);
    slider.setValue(-3);
    slider.setWholeNumbers(true);
    slider.setValue(4.6f);
    // The new range lifts the value to 1, 25 is clamped to 10, the repeated 25 is silent, -3 is
    // clamped to 1, and 4.6 rounds to 5. Switching to whole numbers reports nothing, as 1 is
    // already whole.
    EXPECT_EQ(seen, (std::vector<float>{1, 10, 1, 5}));
    // (5 - 1) / (10 - 1) = 4/9.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 4.0f / 9);
    slider.setRange(6, 8);
    EXPECT_FLOAT_EQ(slider.value(), 6);
}

TEST_F(WidgetsTest, FillAmountStaysInRange) {
    Image& bar = panel.addComponent<Image>();
    // NaN compares false with everything, so it would fail both checks below if it were stored as
    // given.
    for (float given : {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        bar.setFillAmount(given);
        EXPECT_GE(bar.fillAmount(), 0) << given;
        EXPECT_LE(bar.fillAmount(), 1) << given;
    }
}

}  // namespace
}  // namespace engine
