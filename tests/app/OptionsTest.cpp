/*
 * Checks how command-line arguments become an Options value or an error text, without starting the
 * game. Accepted lines are compared field by field, and refused ones by a fragment of their
 * message. The last tests compare the help text and the manual page with the options, so that the
 * documentation keeps up with the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ManPage.h"
#include "app/Options.h"

namespace app {
namespace {

// Takes a vector so that tests can pass a braced list. The views point at string literals, which
// outlive the call. The program's own name is not part of the arguments.
ParsedOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(Options, DefaultsWhenNothingIsGiven) {
    ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.profile.empty());
    EXPECT_TRUE(o.dataDir.empty());
    // An optional left empty means the option was not given, which differs from a given 0. The
    // frame rate has a default of 60 instead, and the frame time is its inverse.
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.fps, 60);
    EXPECT_FLOAT_EQ(o.frameTime(), 1.0f / 60);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seconds);
    EXPECT_TRUE(o.scene.empty());
    EXPECT_FALSE(o.clock);
    EXPECT_FALSE(o.script);
}

TEST(Options, ReadsEveryOption) {
    ParsedOptions parsed =
        parse({"--headless", "--profile", "/tmp/p.db", "--data", "d", "--seed", "42", "--fps", "30",
               "--frames", "10", "--scene", "Main", "--clock", "2024-03-31T01:30:00", "--script",
               "-", "--ads", "off"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profile, "/tmp/p.db");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.scene, "Main");
    ASSERT_TRUE(o.clock);
    // Reading the clock and writing it back must give the same text, so no shift for a time zone
    // may slip in.
    EXPECT_EQ(o.clock->toIso(), "2024-03-31T01:30:00");
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.ads, "off");
}

// --seconds has a test of its own because it cannot be combined with --frames, which the test
// above uses. A request for help does not keep the other options from being read.
TEST(Options, SecondsAndHelp) {
    ParsedOptions parsed = parse({"--seconds", "2.5", "--help"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_DOUBLE_EQ(*parsed.options.seconds, 2.5);
    EXPECT_TRUE(parsed.options.help);
}

TEST(Options, RefusesBadCommandLines) {
    struct Case {
        // Must not be empty, since the failure message below prints the first argument.
        std::vector<std::string_view> args;
        // A part of the message that must appear. Where it is just an option's name, the wording
        // is free as long as the message names the culprit.
        std::string_view errorFragment;
    };
    // The values probe the edges of what is accepted. 12x starts with a number but has a rest, 0
    // and 1001 lie outside the frame rates allowed, nan parses as a floating-point number but is
    // no duration, and 30 February does not exist even in the leap year 2024. 10x10 has the right
    // form and is refused all the same. The later rows are mostly pairs of options that exclude or
    // need each other.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option"},
        {{"--profile"}, "--profile needs PATH"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "1001"}, "--fps"},
        {{"--fps", "sixty"}, "--fps"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--clock", "2024-02-30T00:00:00"}, "--clock"},
        {{"--clock", "yesterday"}, "--clock"},
        {{"--scene", ""}, "--scene"},
        {{"--frames", "5", "--seconds", "1"}, "cannot be combined"},
        {{"--window", "800"}, "--window"},
        {{"--window", "800x"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "axb"}, "--window"},
        {{"--vsync", "maybe"}, "--vsync"},
        {{"--setting", "master_volume=200"}, "master_volume is a whole number from 0 to 100"},
        {{"--setting", "fov"}, "is not KEY=VALUE"},
        {{"--setting", "brightness=3"}, "'brightness' is not a setting"},
        {{"--setting", "display_mode=Huge"}, "one of Windowed, Borderless, Exclusive"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "needs the window"},
        {{"--ads", "on"}, "off or test"},
        {{"--replay", "a.log", "--autoplay"}, "--replay cannot be combined"},
        {{"--replay", "a.log", "--record", "b.log"}, "--replay cannot be combined"},
        {{"--record", ""}, "--record"},
        {{"--human"}, "--human needs --autoplay"},
        {{"--autoplay", "--human", "--headless"}, "cannot be combined with --headless"},
        {{"--autoplay", "--human", "--menu"}, "--menu"},
        {{"--autoplay", "--aim-error", "2"}, "--aim-error needs --human"},
        {{"--autoplay", "--human", "--aim-error", "-1"}, "--aim-error"},
        // Plain autoplay runs without a window, so it would write no picture.
        {{"--autoplay", "--screenshot", "a.png"}, "unless --human"},
    };
    for (const Case& c : cases) {
        ParsedOptions parsed = parse(c.args);
        EXPECT_FALSE(parsed.ok()) << c.args.front();
        EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos) << "got: " << parsed.error;
    }
}

TEST(Options, WindowOptions) {
    ParsedOptions parsed = parse(
        {"--window", "1920x1080", "--fullscreen", "--vsync", "off", "--screenshot", "/tmp/a.png"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    // The window's options are settings for the run, like --setting.
    using Pair = std::pair<std::string, std::string>;
    // The comparison includes the order, which is that of the command line. --fullscreen stands
    // for the Borderless display mode, and `off` is stored as the setting's own word, False.
    EXPECT_EQ(o.settings, (std::vector<Pair>{{"resolution", "1920x1080"},
                                             {"display_mode", "Borderless"},
                                             {"vsync", "False"}}));
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_TRUE(parse({}).options.settings.empty());
    EXPECT_EQ(parse({"--setting", "master_volume=40"}).options.settings,
              (std::vector<Pair>{{"master_volume", "40"}}));
}

TEST(Options, UsageNamesEveryOption) {
    // This list is written by hand, so a new option has to be added here to be checked; the manual
    // page test below takes its names from optionTexts().
    std::string text = usage();
    for (std::string_view name :
         {"--headless", "--profile", "--data", "--seed", "--fps", "--frames", "--seconds",
          "--scene", "--clock", "--script", "--window", "--fullscreen", "--vsync", "--screenshot",
          "--record", "--replay", "--help", "--version"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

// The manual page lists what --help lists, in roff: a hyphen there is "\-".
TEST(Options, TheManualPageDescribesEveryOptionOfTheHelp) {
    const std::string page = manPage();
    EXPECT_TRUE(page.starts_with(".TH DUNMERE 6 ")) << page;
    for (const OptionText& option : optionTexts()) {
        std::string name = "\\fB";
        // Builds the name as roff has it in bold: --seed becomes \fB\-\-seed. Both branches must
        // be std::string, as the conditional needs one common type.
        for (char c : option.name) name += c == '-' ? std::string("\\-") : std::string(1, c);
        // The \fR directly after the name ends the bold text there, so a longer option that begins
        // with the same letters cannot pass for this one.
        EXPECT_NE(page.find(name + "\\fR"), std::string::npos) << option.name;
    }
    EXPECT_TRUE(parse({"--version"}).options.version);
}

}  // namespace
}  // namespace app
