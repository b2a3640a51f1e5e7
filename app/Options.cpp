/*
 * Turns the command line into an Options value by way of one table, kOptions, whose rows pair an
 * option's name and help with the function that stores its value. parseOptions looks up each name,
 * runs the row's function on the next word if the row takes a value, and stops at the first error;
 * only an error-free list reaches the tests of which options may stand together. optionTexts and
 * usage read the same table, so a new row is parsed and listed in the help without further code.
 * Settings are checked against their own table and queued in order.
 */
#include "app/Options.h"

#include <algorithm>
#include <cmath>

#include "app/Numbers.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"

namespace app {

namespace {

// Each parser returns an error text, empty when the value was taken.
using Apply = std::string (*)(Options&, std::string_view value);

// valueName does two jobs: the help shows it, and when it is empty parseOptions leaves the next
// word alone.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string_view help;
    Apply apply;
};

// notA("on or off", "yes") gives 'yes' is not on or off; parseOptions puts the option's name in
// front, as in --vsync: 'yes' is not on or off.
std::string notA(std::string_view what, std::string_view value) {
    std::string text = "'";
    text.append(value).append("' is not ").append(what);
    return text;
}

// At this rate Options::frameTime() is 0.001 s, the shortest that plausibleFrameTime accepts, so a
// higher limit would allow frame times that a replay header refuses. The message of --fps spells
// the number out and must change with it.
constexpr int kMaxFps = 1000;

// A setting for this run, checked against the settings table.
std::string setting(Options& o, std::string_view key, std::string_view value) {
    // The result of find is dereferenced untested, so key must be in the settings table; the
    // callers pass constants of game::keys. A refused value is not queued.
    std::string problem = game::Settings::problem(*game::Settings::find(key), value);
    if (problem.empty()) o.settings.emplace_back(key, value);
    return problem;
}

// The rows' order is the order of the help. The lambdas capture nothing, so they convert to the
// function pointer in Apply. Their return type is deduced, which is why literals are wrapped in
// std::string: all returns of one lambda must have the same type.
constexpr OptionSpec kOptions[] = {
    {"--headless", "", "run without a window",
     [](Options& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--profile", "PATH", "the preference file (default: in the user's data folder)",
     [](Options& o, std::string_view v) {
         o.profile = v;
         return std::string();
     }},
    {"--data", "DIR", "the folder of built-in resource texts",
     [](Options& o, std::string_view v) {
         o.dataDir = v;
         return std::string();
     }},
    {"--seed", "N", "seed of the random generator, for a repeatable run",
     [](Options& o, std::string_view v) {
         // The optional is tested, not the number, so seed 0 is accepted. from_chars reads no
         // minus sign into an unsigned type, so -1 is refused, as is a number too large for 64
         // bits.
         o.seed = parseNumber<std::uint64_t>(v);
         return o.seed ? std::string() : notA("a whole number", v);
     }},
    {"--fps", "N", "frames per second of the fixed frame time (default 60)",
     [](Options& o, std::string_view v) {
         auto fps = parseNumber<int>(v);
         if (!fps || *fps < 1 || *fps > kMaxFps) return notA("a frame rate from 1 to 1000", v);
         o.fps = *fps;
         return std::string();
     }},
    {"--frames", "N", "run this many frames (before a script), then quit",
     [](Options& o, std::string_view v) {
         o.frames = parseNumber<long>(v);
         return o.frames && *o.frames >= 0 ? std::string() : notA("a frame count", v);
     }},
    {"--seconds", "S", "run this many seconds of frames (before a script), then quit",
     [](Options& o, std::string_view v) {
         o.seconds = parseNumber<double>(v);
         // from_chars reads inf and nan as doubles, so a successful parse does not yet prove a
         // usable length.
         if (o.seconds && std::isfinite(*o.seconds) && *o.seconds >= 0) return std::string();
         return notA("a number of seconds", v);
     }},
    {"--scene", "NAME|INDEX", "the first scene (default: build index 0)",
     [](Options& o, std::string_view v) {
         o.scene = v;
         return v.empty() ? std::string("the scene name is empty") : std::string();
     }},
    {"--clock", "YYYY-MM-DDTHH:MM:SS", "start the wall clock at this local time",
     [](Options& o, std::string_view v) {
         o.clock = engine::DateTime::parseIso(v);
         return o.clock ? std::string() : notA("a date-time YYYY-MM-DDTHH:MM:SS", v);
     }},
    {"--script", "FILE|-", "run the console commands of FILE (- is standard input)",
     [](Options& o, std::string_view v) {
         o.script = std::string(v);
         return v.empty() ? std::string("the script path is empty") : std::string();
     }},
    {"--updates", "URL", "download newer data documents from URL/<Name>.xml at start",
     [](Options& o, std::string_view v) {
         o.updates = v;
         bool web = v.starts_with("http://") || v.starts_with("https://");
         return web ? std::string() : notA("an http:// or https:// address", v);
     }},
    {"--autoplay", "", "play the selected campaign mission to its end with a simple bot",
     [](Options& o, std::string_view) {
         o.autoplay = true;
         return std::string();
     }},
    // The highest level is the data's: the autoplay refuses a level the data has not.
    {"--level", "N", "with --autoplay: play level N of the selected series or hunt",
     [](Options& o, std::string_view v) {
         o.level = parseNumber<int>(v);
         return o.level && *o.level >= 1 ? std::string() : notA("a level number from 1", v);
     }},
    {"--setting", "KEY=VALUE", "a setting's value for this run only (the profile keeps its own)",
     [](Options& o, std::string_view v) {
         std::string key, value;
         std::string problem = game::Settings::parseOverride(v, key, value);
         // Appended, not replaced: a key given twice stays in the list twice, in the order given,
         // together with what --window, --fullscreen and --vsync add.
         if (problem.empty()) o.settings.emplace_back(std::move(key), std::move(value));
         return problem;
     }},
    {"--window", "WxH", "the window's size for this run (the setting resolution=WxH)",
     [](Options& o, std::string_view v) { return setting(o, game::keys::Resolution, v); }},
    {"--fullscreen", "", "fill the screen for this run (display_mode=Borderless)",
     [](Options& o, std::string_view) {
         return setting(o, game::keys::DisplayMode, "Borderless");
     }},
    {"--vsync", "on|off", "wait for the display between frames, for this run (vsync=True|False)",
     [](Options& o, std::string_view v) {
         // The words differ from the setting's: on becomes True and off becomes False, so True
         // itself is refused here before the settings table sees it.
         if (v != "on" && v != "off") return notA("on or off", v);
         return setting(o, game::keys::VSync, v == "on" ? "True" : "False");
     }},
    {"--screenshot", "FILE", "write a PNG of the window when the run ends",
     [](Options& o, std::string_view v) {
         o.screenshot = v;
         return v.empty() ? std::string("the screenshot path is empty") : std::string();
     }},
    {"--ads", "off|test", "the ads: none, or the local test-mode service (default: settings)",
     [](Options& o, std::string_view v) {
         o.ads = v;
         return v == "off" || v == "test" ? std::string() : notA("off or test", v);
     }},
    {"--hunt", "SERIES", "with --autoplay: hunt in Spring, Snow, Autumn, Rifle or Shotgun",
     [](Options& o, std::string_view v) {
         o.hunt = v;
         // The match is exact, so spring is refused. A new series must be added here, in the help
         // and in the message.
         for (std::string_view known : {"Spring", "Snow", "Autumn", "Rifle", "Shotgun"}) {
             if (v == known) return std::string();
         }
         return notA("Spring, Snow, Autumn, Rifle or Shotgun", v);
     }},
    {"--menu", "", "with --autoplay: start from the start-up scene and play through the menu",
     [](Options& o, std::string_view) {
         o.menu = true;
         return std::string();
     }},
    {"--human", "",
     "with --autoplay: a model of a person plays in the window, from the start-up screen",
     [](Options& o, std::string_view) {
         o.human = true;
         return std::string();
     }},
    {"--aim-error", "SCALE", "with --human: scale the bot's aim error (default 1)",
     [](Options& o, std::string_view v) {
         auto scale = parseNumber<float>(v);
         // isfinite is needed for nan, which is neither below 0 nor above 100 and would pass both
         // comparisons.
         if (!scale || !std::isfinite(*scale) || *scale < 0 || *scale > 100) {
             return notA("a scale from 0 to 100", v);
         }
         o.aimError = *scale;
         return std::string();
     }},
    {"--dev", "", "a development run: the main menu has buttons that grant currency",
     [](Options& o, std::string_view) {
         o.dev = true;
         return std::string();
     }},
    {"--record", "FILE", "write the run's input log to FILE, for --replay",
     [](Options& o, std::string_view v) {
         o.record = v;
         return v.empty() ? std::string("the record path is empty") : std::string();
     }},
    {"--replay", "FILE",
     "play the input log FILE back and print the world's hash; with a display in the window at the "
     "recorded pace (Escape leaves it)",
     [](Options& o, std::string_view v) {
         o.replay = v;
         return v.empty() ? std::string("the replay path is empty") : std::string();
     }},
    {"--verbose", "", "show the log's debug lines too (on standard error)",
     [](Options& o, std::string_view) {
         o.verbose = true;
         return std::string();
     }},
    {"--help", "", "show this text",
     [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
    {"--version", "", "show the version",
     [](Options& o, std::string_view) {
         o.version = true;
         return std::string();
     }},
};

// Matches the whole word, so --fps=30 is unknown; the value must be a word of its own.
const OptionSpec* findOption(std::string_view name) {
    for (const OptionSpec& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

// An option given twice runs its function twice, so the later value replaces the earlier one,
// except for settings, which pile up. On an error the options may hold part of the line, even the
// refused value, so callers must test ok() before using them.
ParsedOptions parseOptions(std::span<const std::string_view> args) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size() && parsed.ok(); ++i) {
        const OptionSpec* option = findOption(args[i]);
        if (!option) {
            parsed.error = "unknown option '" + std::string(args[i]) + "'";
        } else if (option->valueName.empty()) {
            parsed.error = option->apply(parsed.options, {});
        } else if (i + 1 == args.size()) {
            parsed.error = std::string(option->name) + " needs " + std::string(option->valueName);
        } else {
            // The next word is taken whatever it looks like: --scene --headless sets the scene to
            // --headless and leaves the headless flag false. The increment makes the loop skip the
            // value.
            std::string error = option->apply(parsed.options, args[++i]);
            if (!error.empty()) parsed.error = std::string(option->name) + ": " + error;
        }
    }
    // Each test from here on is guarded by ok(), so the first conflict found is the one reported
    // and a later one cannot overwrite it.
    if (parsed.ok() && parsed.options.frames && parsed.options.seconds) {
        parsed.error = "--frames and --seconds cannot be combined";
    }
    if (parsed.ok() && parsed.options.autoplay && parsed.options.script) {
        parsed.error = "--autoplay and --script cannot be combined";
    }
    if (parsed.ok() && parsed.options.menu && !parsed.options.autoplay) {
        parsed.error = "--menu needs --autoplay";
    }
    if (parsed.ok() && !parsed.options.replay.empty() &&
        (parsed.options.autoplay || parsed.options.script || !parsed.options.record.empty())) {
        parsed.error = "--replay cannot be combined with --autoplay, --script or --record";
    }
    if (parsed.ok() && parsed.options.level && !parsed.options.autoplay) {
        parsed.error = "--level needs --autoplay";
    }
    if (parsed.ok() && parsed.options.headless && !parsed.options.screenshot.empty()) {
        parsed.error = "--screenshot needs the window; it cannot be combined with --headless";
    }
    const Options& o = parsed.options;
    if (parsed.ok() && o.human && !o.autoplay) parsed.error = "--human needs --autoplay";
    if (parsed.ok() && o.human && (o.headless || o.menu || !o.record.empty())) {
        parsed.error =
            "--human plays from the start-up screen in the window; it cannot be "
            "combined with --headless, --menu or --record";
    }
    // Compares with the default, so --aim-error 1 without --human passes: it changes nothing.
    if (parsed.ok() && o.aimError != 1 && !o.human) parsed.error = "--aim-error needs --human";
    if (parsed.ok() && o.autoplay && !o.human && !o.screenshot.empty()) {
        parsed.error =
            "--screenshot needs the window, and --autoplay plays without one unless "
            "--human is given";
    }
    return parsed;
}

std::vector<OptionText> optionTexts() {
    std::vector<OptionText> texts;
    for (const OptionSpec& option : kOptions) {
        texts.push_back({option.name, option.valueName, option.help});
    }
    return texts;
}

std::string usage() {
    std::string text = "usage: dunmere [options]\n";
    for (const OptionText& option : optionTexts()) {
        std::string left = "  ";
        left.append(option.name);
        if (!option.valueName.empty()) left.append(" ").append(option.valueName);
        // Pads the left column to 34 characters: --clock with its value takes 29 and gets 5
        // spaces. A column of 34 or more still gets one space, from size() + 1. The explicit
        // std::size_t is needed because max deduces a single type and 34 is an int.
        left.resize(std::max<std::size_t>(left.size() + 1, 34), ' ');
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

}  // namespace app
