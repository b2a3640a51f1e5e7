#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

// One value of the settings page. Every value is kept in the profile as text: a whole number
// of `unit` for a number, "True"/"False" for a switch, one of `choices` for a choice, "WxH"
// for a size.
struct Setting {
    enum class Kind { Number, Switch, Choice, Size };
    std::string_view key;
    std::string_view caption;
    Kind kind;
    std::string_view byDefault;
    int lowest = 0;
    int highest = 0;
    int step = 1;
    std::string_view unit;
    std::span<const std::string_view> choices;
};

// Values given on the command line (--setting KEY=VALUE, --window, --fullscreen, --vsync): they
// hold for that run only and leave the profile as it was, until the player changes that value
// on the settings page. runtime.state<SettingOverrides>().
struct SettingOverrides {
    std::map<std::string, std::string, std::less<>> values;
};

// The player's settings: one table, read and written only here. A stored value that the table
// refuses (an edited profile) reads as the default. What a value does is applied at once when
// it changes and whenever a scene that uses it starts.
class Settings {
public:
    static std::span<const Setting> table();
    // Null for a key that is no setting.
    static const Setting* find(std::string_view key);
    // Why `value` cannot be the setting's value; empty when it can.
    static std::string problem(const Setting& setting, std::string_view value);
    // "KEY=VALUE" taken apart and checked; the problem names the key and the accepted values.
    static std::string parseOverride(std::string_view text, std::string& key, std::string& value);

    // The value in use: the run's override, else the stored value, else the default.
    static std::string text(engine::Runtime& runtime, std::string_view key);
    static int number(engine::Runtime& runtime, std::string_view key);
    static bool on(engine::Runtime& runtime, std::string_view key);
    // The values a choice or size steps through (a size's are the display's and common ones).
    static std::vector<std::string> choices(engine::Runtime& runtime, const Setting& setting);

    // The player's choice: stored (a refused value is logged and ignored), the run's override
    // of it dropped, and applied.
    static void choose(engine::Runtime& runtime, std::string_view key, std::string_view value);
    // Every setting back to its default (the look speed too), applied.
    static void reset(engine::Runtime& runtime);
    // The mix, the window and the interface from the values in use; the window client and the
    // audio device follow at their next frame. Also listens for the window's own mode switch.
    static void apply(engine::Runtime& runtime);
    // The view and the controls of the player of the scene, at a mission's start.
    static void applyToPlayer(engine::Runtime& runtime);
};

}  // namespace game
