#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/DateTime.h"

namespace app {

// What the command line of `dunmere` asks for. Empty paths mean "the default", resolved by the
// runner, so parsing never touches the file system.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;           // the log's debug lines too
    std::filesystem::path profile;  // the preference file
    std::filesystem::path dataDir;  // built-in resource texts
    std::optional<std::uint64_t> seed;
    int fps = 60;  // the fixed frame time is 1/fps
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scene;  // a name or a build index; empty is build index 0
    std::optional<engine::DateTime> clock;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::string updates;                // base address of the data documents; empty: no updates
    bool autoplay = false;              // play the selected campaign mission with the bot
    std::optional<int> level;           // the campaign level --autoplay selects
    // Settings for this run only, in the order given (--setting, --window, --fullscreen,
    // --vsync): key and value, each checked against the settings table.
    std::vector<std::pair<std::string, std::string>> settings;
    std::filesystem::path screenshot;  // a PNG of the window written at the end; empty: none
    bool menu = false;                 // --autoplay plays the road through the main menu
    bool human = false;                // --autoplay plays as a person would, in the window
    float aimError = 1;                // with --human: the scale of the bot's aim error
    bool dev = false;                  // a development run (free-currency menu buttons)
    std::string ads;                   // "off" or "test"; empty: as the ads settings say
    // With --autoplay: hunt instead, in the "Sniper" series of a season ("Spring", "Snow",
    // "Autumn") or in the "Rifle" or "Shotgun" series.
    std::string hunt;
    std::filesystem::path record;  // write the run's input log here; empty: none
    std::filesystem::path replay;  // play this input log back; empty: none

    float frameTime() const { return 1.0f / static_cast<float>(fps); }
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good

    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name.
ParsedOptions parseOptions(std::span<const std::string_view> args);

// One option as --help and the manual page describe it.
struct OptionText {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string_view help;
};
// Every option, in the order --help lists them.
std::vector<OptionText> optionTexts();

// The text --help prints.
std::string usage();

}  // namespace app
