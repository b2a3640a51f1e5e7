/*
 * Follows a player's setting from its text to its effect. Settings::choose checks a value, stores
 * its text in the preferences and puts it to use at once, while Settings::apply does the same for
 * what is already stored or, failing that, for the defaults. Settings::text gives the value in
 * force, which may come from an override that holds for one run without touching the profile.
 * Results are read from the runtime's shared state, such as the audio mixer and the display
 * settings, so a new runtime needs apply() before its stored values count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/TextScale.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// A setting's value and what the runtime shows of it once applied.
struct Effect {
    std::string name;
    std::string_view key;
    std::string value;
    // Turns whatever the setting changes into one number, so that volumes, switches and enum
    // values fit the same table. An enum is compared by its underlying value.
    std::function<float(engine::Runtime&)> seen;
    // The value with nothing stored, which makes it the setting's default as the runtime shows it.
    float before;
    float after;
};

// Reads one bus alone. The master volume is kept apart from the buses and does not show here.
float mixer(engine::Runtime& runtime, engine::AudioBus bus) {
    return runtime.state<engine::AudioOutput>().mixer().volume(bus);
}

using support::PrintTo;

class SettingEffect : public ::testing::TestWithParam<Effect> {};

TEST_P(SettingEffect, TakesHoldAtOnce) {
    const Effect& c = GetParam();
    engine::Runtime runtime;
    // With empty preferences this puts the defaults in place, so the first check sees them and not
    // whatever the runtime happened to start with.
    Settings::apply(runtime);
    EXPECT_FLOAT_EQ(c.seen(runtime), c.before);
    Settings::choose(runtime, c.key, c.value);
    EXPECT_FLOAT_EQ(c.seen(runtime), c.after);
    // The profile keeps the text as it was chosen: "40" is stored while the mixer holds 0.4.
    EXPECT_EQ(runtime.preferences().getString(c.key), c.value);
}

// Volumes and the interface scale are percentages in the profile and factors in the runtime, so
// "25" becomes 0.25 and "150" becomes 1.5. Each chosen value differs from the default, as
// otherwise a setting that did nothing would pass.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingEffect,
    ::testing::Values(
        Effect{"MasterVolume", keys::MasterVolume, "40",
               [](engine::Runtime& r) { return r.state<engine::AudioOutput>().mixer().master(); },
               1, 0.4f},
        Effect{"MusicVolume", keys::MusicVolume, "25",
               [](engine::Runtime& r) { return mixer(r, engine::AudioBus::Music); }, 0.8f, 0.25f},
        Effect{"EffectsVolume", keys::EffectsVolume, "0",
               [](engine::Runtime& r) { return mixer(r, engine::AudioBus::Effects); }, 1, 0},
        Effect{"InterfaceVolume", keys::InterfaceVolume, "55",
               [](engine::Runtime& r) { return mixer(r, engine::AudioBus::Interface); }, 1, 0.55f},
        Effect{"DisplayMode", keys::DisplayMode, "Exclusive",
               [](engine::Runtime& r) {
                   return static_cast<float>(r.state<engine::DisplaySettings>().mode);
               },
               0, 2},
        Effect{"Resolution", keys::Resolution, "1920x1080",
               [](engine::Runtime& r) {
                   return static_cast<float>(r.state<engine::DisplaySettings>().size.width);
               },
               1280, 1920},
        Effect{"VSync", keys::VSync, "False",
               [](engine::Runtime& r) {
                   return static_cast<float>(r.state<engine::DisplaySettings>().vsync);
               },
               1, 0},
        Effect{"FrameCap", keys::FrameCap, "30",
               [](engine::Runtime& r) {
                   return static_cast<float>(r.state<engine::DisplaySettings>().frameCap);
               },
               0, 30},
        Effect{"GraphicsQuality", engine::GraphicsQualitySetting::kKey, "low",
               [](engine::Runtime& r) {
                   // Read back from the preferences and not from a state object, unlike the other
                   // cases.
                   return static_cast<float>(
                       engine::GraphicsQualitySetting::stored(r.preferences()));
               },
               1, 0},
        Effect{"InterfaceScale", keys::InterfaceScale, "150",
               [](engine::Runtime& r) { return r.state<engine::TextScale>().factor; }, 1, 1.5f}),
    support::CaseName());

// Besides plain nonsense the list has values that are well formed but not allowed: 101 is one
// above a full volume, and 320x200 is a proper size that is not accepted.
TEST(Settings, ARefusedValueIsNeitherStoredNorUsed) {
    const struct {
        std::string_view key;
        std::string_view value;
    } refused[] = {{keys::MasterVolume, "101"},
                   {keys::MasterVolume, "loud"},
                   {keys::VSync, "yes"},
                   {keys::DisplayMode, "windowed"},
                   {keys::Resolution, "320x200"},
                   {keys::Resolution, "1920"},
                   {engine::GraphicsQualitySetting::kKey, "ultra"}};
    for (const auto& c : refused) {
        // A new runtime for each case, so that the text stored at the end of one cannot affect the
        // next.
        engine::Runtime runtime;
        const std::string before = Settings::text(runtime, c.key);
        Settings::choose(runtime, c.key, c.value);
        EXPECT_EQ(Settings::text(runtime, c.key), before) << c.key << "=" << c.value;
        // A refused choice must not write the default either: a stored key would look like a
        // decision of the player.
        EXPECT_FALSE(runtime.preferences().hasKey(c.key));
        // An edited profile that holds it reads as the default.
        runtime.preferences().setString(c.key, c.value);
        EXPECT_EQ(Settings::text(runtime, c.key), before) << c.key << "=" << c.value;
    }
}

TEST(Settings, AChoiceIsKeptAcrossStarts) {
    support::TempFolder folder;
    // Opens a new runtime on the same database file each time, which stands for starting the game
    // again.
    const auto start = [&] {
        engine::RuntimeOptions options;
        options.preferences = std::make_unique<engine::SqlitePreferenceStore>(folder / "p.db");
        return std::make_unique<engine::Runtime>(std::move(options));
    };
    // The runtime is a temporary that is destroyed at the end of this statement, so the first
    // store is closed before the second one opens the file.
    Settings::choose(*start(), keys::EffectsVolume, "35");
    auto again = start();
    Settings::apply(*again);
    EXPECT_FLOAT_EQ(mixer(*again, engine::AudioBus::Effects), 0.35f);
}

TEST(Settings, ARunsOverrideHoldsUntilThePlayerChoosesAndLeavesTheProfileAlone) {
    engine::Runtime runtime;
    runtime.preferences().setString(keys::FrameCap, "60");
    // The override wins over the stored "60" but is not written to the profile. Choosing "30"
    // afterwards has to remove it, or 144 would go on hiding the player's choice.
    runtime.state<SettingOverrides>().values[std::string(keys::FrameCap)] = "144";
    Settings::apply(runtime);
    EXPECT_EQ(runtime.state<engine::DisplaySettings>().frameCap, 144);
    EXPECT_EQ(runtime.preferences().getString(keys::FrameCap), "60");
    Settings::choose(runtime, keys::FrameCap, "30");
    EXPECT_EQ(Settings::text(runtime, keys::FrameCap), "30");
    EXPECT_EQ(runtime.state<engine::DisplaySettings>().frameCap, 30);
}

TEST(Settings, ResetPutsEveryValueBackAndDropsTheOverrides) {
    engine::Runtime runtime;
    for (const Setting& setting : Settings::table()) {
        const std::vector<std::string> choices = Settings::choices(runtime, setting);
        // Picks a value other than the default by kind: the lowest number, the opposite switch
        // position, or the first choice unless that is the default, in which case the last.
        const std::string other = setting.kind == Setting::Kind::Number
                                      ? std::to_string(setting.lowest)
                                  : setting.kind == Setting::Kind::Switch
                                      ? (setting.byDefault == "True" ? "False" : "True")
                                  : choices.front() == setting.byDefault ? choices.back()
                                                                         : choices.front();
        Settings::choose(runtime, setting.key, other);
        // Makes sure that the value really moved away from its default. Without this the check
        // after the reset could pass for a setting that never changed.
        ASSERT_NE(Settings::text(runtime, setting.key), setting.byDefault) << setting.key;
    }
    // The default of this switch is "True", so the last loop finds it only if the reset drops the
    // override as well as the stored value.
    runtime.state<SettingOverrides>().values[std::string(keys::VSync)] = "False";
    Settings::reset(runtime);
    for (const Setting& setting : Settings::table()) {
        EXPECT_EQ(Settings::text(runtime, setting.key), setting.byDefault) << setting.key;
    }
}

TEST(Settings, TheWindowsModeSwitchIsThePlayersChoice) {
    engine::Runtime runtime;
    Settings::apply(runtime);
    auto& display = runtime.state<engine::DisplaySettings>();
    // The callback is put in place by apply(), so it must be known to exist before it is called.
    ASSERT_TRUE(display.onModeSwitched);
    display.onModeSwitched(engine::DisplayMode::Borderless);
    EXPECT_EQ(runtime.preferences().getString(keys::DisplayMode), "Borderless");
    EXPECT_EQ(display.mode, engine::DisplayMode::Borderless);
}

TEST(Settings, SizesOfferTheDisplaysModesAndCommonOnesThatFit) {
    engine::Runtime runtime;
    const Setting& resolution = *Settings::find(keys::Resolution);
    // The list merges both sources without duplicates and sorts by width, then height: 1280x720
    // comes before the display's own 1280x800, and nothing exceeds 1920x1200.
    runtime.state<engine::DisplaySettings>().displaySizes = {{1920, 1200}, {1280, 800}};
    EXPECT_EQ(Settings::choices(runtime, resolution),
              (std::vector<std::string>{"1024x768", "1280x720", "1280x800", "1600x900", "1920x1080",
                                        "1920x1200"}));
}

}  // namespace
}  // namespace game
