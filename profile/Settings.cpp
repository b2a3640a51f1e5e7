/*
 * Holds the table of settings and turns its text values into engine state. A read goes through
 * text(), which takes the run's override, then a stored value that passes problem(), then the
 * default; number(), on() and share() convert what it returns. A change goes through choose() or
 * reset(), which write the preferences, drop overrides and then call apply() and applyToPlayer().
 * Those two push the values into the mixer, the display, the text scale and the scene's look and
 * input components, so they must run after the stores they read have changed.
 */
#include "profile/Settings.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/TextScale.h"
#include "kit/MouseLook.h"
#include "kit/PlayerInput.h"
#include "profile/LookSpeed.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

using Kind = Setting::Kind;

// The order matters: apply() casts the position found here to engine::DisplayMode, and the
// mode-switch callback indexes the array with that enum, so "Borderless" has to be the enum's
// value 1.
constexpr std::string_view kDisplayModes[] = {"Windowed", "Borderless", "Exclusive"};
// apply() turns a numeric entry into a frame cap of that number; "Unlimited" does not parse and
// becomes 0.
constexpr std::string_view kFrameCaps[] = {"30", "60", "120", "144", "Unlimited"};
using Quality = engine::GraphicsQualitySetting;
constexpr std::string_view kQualities[] = {Quality::kLevels[0].name, Quality::kLevels[1].name,
                                           Quality::kLevels[2].name};
// Window sizes offered beside the display's own modes.
constexpr engine::DisplaySize kCommonSizes[] = {{1024, 768},  {1280, 720},  {1600, 900},
                                                {1920, 1080}, {2560, 1440}, {3440, 1440}};
// problem() compares width and height with this separately, so 640x400 is refused for its height.
constexpr engine::DisplaySize kSmallestWindow{640, 480};

constexpr Setting number(std::string_view key, std::string_view caption, std::string_view byDefault,
                         int lowest, int highest, int step, std::string_view unit) {
    return {key, caption, Kind::Number, byDefault, lowest, highest, step, unit, {}};
}

constexpr Setting onOff(std::string_view key, std::string_view caption,
                        std::string_view byDefault) {
    return {key, caption, Kind::Switch, byDefault, 0, 0, 1, {}, {}};
}

// The Setting keeps only a span over `choices`, so the array passed in must outlive the table, as
// the constants above do.
constexpr Setting choice(std::string_view key, std::string_view caption, std::string_view byDefault,
                         std::span<const std::string_view> choices) {
    return {key, caption, Kind::Choice, byDefault, 0, 0, 1, {}, choices};
}

// The page's order.
constexpr Setting kTable[] = {
    number(keys::MasterVolume, "Master Volume", "100", 0, 100, 5, "%"),
    number(keys::MusicVolume, "Music Volume", "80", 0, 100, 5, "%"),
    number(keys::EffectsVolume, "Effects Volume", "100", 0, 100, 5, "%"),
    number(keys::InterfaceVolume, "Interface Volume", "100", 0, 100, 5, "%"),
    choice(keys::DisplayMode, "Display Mode", "Windowed", kDisplayModes),
    {keys::Resolution, "Resolution", Kind::Size, "1280x720", 0, 0, 1, {}, {}},
    onOff(keys::VSync, "V-Sync", "True"),
    choice(keys::FrameCap, "Frame Cap", "Unlimited", kFrameCaps),
    choice(Quality::kKey, "Graphics Quality", kQualities[static_cast<int>(Quality::kDefault)],
           kQualities),
    onOff(keys::InvertY, "Invert Y", "False"),
    number(keys::ScopeSensitivity, "Scope Sensitivity", "100", 20, 200, 5, "%"),
    number(keys::PadLookSpeed, "Controller Look Speed", "100", 20, 300, 10, "%"),
    number(keys::DeadZone, "Controller Dead Zone", "25", 5, 50, 1, "%"),
    number(keys::InterfaceScale, "Interface Scale", "100", 75, 150, 5, "%"),
};

// Succeeds only when the whole text is one number: "12px", " 5", "+5" and an empty text give
// nullopt, and so does a value too large for T.
template <class T>
std::optional<T> parsed(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first 'x'. "1920x1080" gives 1920 and 1080; "1920x1080x2" leaves "1080x2" for the
// height, which does not parse. Signs and the smallest size are left to problem().
std::optional<engine::DisplaySize> sizeOf(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parsed<int>(text.substr(0, x));
    const auto height = parsed<int>(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return engine::DisplaySize{*width, *height};
}

std::string sizeText(engine::DisplaySize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string accepted(const Setting& setting) {
    switch (setting.kind) {
        case Kind::Number:
            return "a whole number from " + std::to_string(setting.lowest) + " to " +
                   std::to_string(setting.highest);
        case Kind::Switch:
            return "True or False";
        case Kind::Size:
            return "a size such as 1920x1080, at least " + sizeText(kSmallestWindow);
        case Kind::Choice:
            break;
    }
    std::string names;
    for (std::string_view choice : setting.choices) {
        if (!names.empty()) names += ", ";
        names += choice;
    }
    return "one of " + names;
}

// Percent to fraction: a value of "80" becomes 0.8, and a dead zone of "25" becomes 0.25.
float share(engine::Runtime& runtime, std::string_view key) {
    return static_cast<float>(Settings::number(runtime, key)) / 100;
}

}  // namespace

std::span<const Setting> Settings::table() {
    return kTable;
}

// Keys must match exactly, case included. The pointer leads into the constant table, so it stays
// valid for the whole run.
const Setting* Settings::find(std::string_view key) {
    for (const Setting& setting : kTable) {
        if (setting.key == key) return &setting;
    }
    return nullptr;
}

std::string Settings::problem(const Setting& setting, std::string_view value) {
    bool good = false;
    switch (setting.kind) {
        case Kind::Number: {
            const auto number = parsed<int>(value);
            // `step` is not checked: 73 is a valid volume although the table's step is 5.
            good = number && *number >= setting.lowest && *number <= setting.highest;
            break;
        }
        case Kind::Switch:
            good = value == "True" || value == "False";
            break;
        case Kind::Choice:
            good = std::find(setting.choices.begin(), setting.choices.end(), value) !=
                   setting.choices.end();
            break;
        case Kind::Size: {
            const auto size = sizeOf(value);
            good = size && size->width >= kSmallestWindow.width &&
                   size->height >= kSmallestWindow.height;
            break;
        }
    }
    if (good) return {};
    return std::string(setting.key) + " is " + accepted(setting) + ", not '" + std::string(value) +
           "'";
}

std::string Settings::parseOverride(std::string_view text, std::string& key, std::string& value) {
    // Only the first '=' splits, so a value may contain more of them. `key` and `value` are filled
    // before they are checked, so they hold the refused text when a problem is returned; without
    // an '=' they stay untouched.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return "'" + std::string(text) + "' is not KEY=VALUE";
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
    const Setting* setting = find(key);
    if (!setting) {
        std::string keys;
        for (const Setting& each : kTable)
            keys += (keys.empty() ? "" : ", ") + std::string(each.key);
        return "'" + key + "' is not a setting (" + keys + ")";
    }
    return problem(*setting, value);
}

std::string Settings::text(engine::Runtime& runtime, std::string_view key) {
    const Setting* setting = find(key);
    if (!setting) return {};
    const auto& overrides = runtime.state<SettingOverrides>().values;
    // An override is returned without a check by problem(), so whoever fills SettingOverrides must
    // check it first, for instance with parseOverride().
    if (const auto found = overrides.find(key); found != overrides.end()) return found->second;
    std::string stored = runtime.preferences().getString(key);
    // The refused text stays in the profile; only the answer falls back to the default.
    if (stored.empty() || !problem(*setting, stored).empty())
        return std::string(setting->byDefault);
    return stored;
}

int Settings::number(engine::Runtime& runtime, std::string_view key) {
    // 0 stands for an unknown key or a text that is no whole number, such as a switch's "True".
    return parsed<int>(text(runtime, key)).value_or(0);
}

bool Settings::on(engine::Runtime& runtime, std::string_view key) {
    return text(runtime, key) == "True";
}

std::vector<std::string> Settings::choices(engine::Runtime& runtime, const Setting& setting) {
    std::vector<std::string> all(setting.choices.begin(), setting.choices.end());
    // The list is empty for a number or a switch, which have no choices in the table.
    if (setting.kind != Kind::Size) return all;
    const auto& display = runtime.state<engine::DisplaySettings>().displaySizes;
    std::vector<engine::DisplaySize> sizes(display.begin(), display.end());
    // The display's first mode is taken as its largest. With 1920x1080 there, 2560x1440 and
    // 3440x1440 are left out below; with no modes known, the last common size lets all the common
    // sizes through.
    const engine::DisplaySize largest =
        display.empty() ? kCommonSizes[std::size(kCommonSizes) - 1] : display.front();
    for (engine::DisplaySize size : kCommonSizes) {
        if (size.width <= largest.width && size.height <= largest.height) sizes.push_back(size);
    }
    // Sorted by width and then height, which also puts equal sizes side by side: std::unique drops
    // only neighbouring duplicates, such as a 1920x1080 that came from both lists.
    std::sort(sizes.begin(), sizes.end(), [](engine::DisplaySize a, engine::DisplaySize b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    for (engine::DisplaySize size : sizes) all.push_back(sizeText(size));
    return all;
}

void Settings::choose(engine::Runtime& runtime, std::string_view key, std::string_view value) {
    const Setting* setting = find(key);
    if (!setting) return;
    if (const std::string refused = problem(*setting, value); !refused.empty()) {
        runtime.log().warning("Settings: " + refused);
        return;
    }
    runtime.preferences().setString(key, value);
    auto& overrides = runtime.state<SettingOverrides>().values;
    // The override goes before apply(), because text() prefers it to the stored value and the new
    // choice would have no effect in this run.
    if (const auto found = overrides.find(key); found != overrides.end()) overrides.erase(found);
    apply(runtime);
    applyToPlayer(runtime);
}

void Settings::reset(engine::Runtime& runtime) {
    for (const Setting& setting : kTable) {
        runtime.preferences().setString(setting.key, setting.byDefault);
    }
    runtime.state<SettingOverrides>().values.clear();
    // The look speed is not in kTable, so the loop above does not reach it.
    LookSpeed::choose(runtime, 1);
    apply(runtime);
    applyToPlayer(runtime);
}

void Settings::apply(engine::Runtime& runtime) {
    engine::AudioMixer& mixer = runtime.state<engine::AudioOutput>().mixer();
    mixer.setMaster(share(runtime, keys::MasterVolume));
    mixer.setVolume(engine::AudioBus::Music, share(runtime, keys::MusicVolume));
    mixer.setVolume(engine::AudioBus::Effects, share(runtime, keys::EffectsVolume));
    mixer.setVolume(engine::AudioBus::Interface, share(runtime, keys::InterfaceVolume));

    auto& display = runtime.state<engine::DisplaySettings>();
    const std::string mode = text(runtime, keys::DisplayMode);
    const auto index = std::find(std::begin(kDisplayModes), std::end(kDisplayModes), mode) -
                       std::begin(kDisplayModes);
    display.mode = static_cast<engine::DisplayMode>(index);
    display.size = sizeOf(text(runtime, keys::Resolution)).value_or(display.size);
    display.vsync = on(runtime, keys::VSync);
    display.frameCap = parsed<int>(text(runtime, keys::FrameCap)).value_or(0);
    // A switch at the window (F11) is the player's choice like one on the page.
    display.onModeSwitched = [&runtime](engine::DisplayMode switched) {
        // Going through choose() stores the mode and drops an override of it, so the next apply()
        // does not put the window back into the old mode.
        choose(runtime, keys::DisplayMode, kDisplayModes[static_cast<std::size_t>(switched)]);
    };
    runtime.state<engine::TextScale>().factor = share(runtime, keys::InterfaceScale);
}

void Settings::applyToPlayer(engine::Runtime& runtime) {
    // Reaches only the components present now; ones created later keep their own values until this
    // runs again.
    for (kit::MouseLook* look : runtime.findObjectsOfType<kit::MouseLook>()) {
        look->invertY = on(runtime, keys::InvertY);
        look->scopeSensitivity = share(runtime, keys::ScopeSensitivity);
    }
    for (kit::PlayerInput* input : runtime.findObjectsOfType<kit::PlayerInput>()) {
        input->stickLookSpeed = share(runtime, keys::PadLookSpeed);
        input->deadzone = share(runtime, keys::DeadZone);
    }
}

}  // namespace game
