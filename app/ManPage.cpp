/*
 * Builds the manual page as one string: a title line, a fixed head that ends by opening the
 * OPTIONS section, an entry per row of optionTexts(), and a fixed tail. The head and tail are roff
 * already and go in as they are; text from elsewhere passes through roff() first.
 */
#include "app/ManPage.h"

#include <string_view>

#include "app/Options.h"
#include "app/Version.h"

namespace app {

namespace {

// Roff text: a backslash is written \e and a hyphen \- (a plain one may print as a dash and is
// not found when searching for the option); a line may not start with a control character.
std::string roff(std::string_view text) {
    std::string out = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
    // One pass over the input, so the backslashes added here are not escaped again: --data becomes
    // \-\-data, and .x becomes \&.x with the prefix from above.
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

constexpr std::string_view kHead = R"(.SH NAME
dunmere \- a single\-player first\-person shooter
.SH SYNOPSIS
.B dunmere
[\fIoptions\fR]
.SH DESCRIPTION
Campaign missions against soldiers who patrol, snipe and guard hostages, hunting missions in
three seasons, and a menu economy around them.
With a display (\fBDISPLAY\fR or \fBWAYLAND_DISPLAY\fR set) the game opens a window and plays
sound; without one, or with \fB\-\-headless\fR, it runs without either, driven by a console
script or by a bot (\fB\-\-autoplay\fR).
.SH OPTIONS
)";

constexpr std::string_view kTail = R"(.SH FILES
.TP
.I ~/.local/share/dunmere/profile.db
The profile: progress, money and settings.
The data documents the updater downloads are kept beside it.
.TP
.I ~/.cache/dunmere/
Caches the game builds again when they are missing (the navigation meshes).
.TP
.I ~/.local/state/dunmere/dunmere.log
The log of every run; past 1 MiB it moves to \fIdunmere.log.1\fR, three old ones kept.
.TP
.I ~/.local/state/dunmere/crash\-*.txt
A report written when the game died of a fatal signal: version, signal, backtrace, scene and
the last log lines.
.SH ENVIRONMENT
.TP
.BR XDG_DATA_HOME ", " XDG_STATE_HOME ", " XDG_CACHE_HOME
Replace \fI~/.local/share\fR, \fI~/.local/state\fR and \fI~/.cache\fR above.
.SH EXIT STATUS
0 when the run ended normally or the bot won, 1 when a script line failed or the bot lost,
2 for bad options or a profile, script, scene or data folder that cannot be used,
3 when the window program is missing.
)";

}  // namespace

std::string manPage() {
    // The empty third field is the date, kept so that version and manual name stay in their
    // places.
    std::string page = ".TH DUNMERE 6 \"\" \"" + roff(versionText()) + "\" \"Games\"\n";
    page += kHead;
    for (const OptionText& option : optionTexts()) {
        page += ".TP\n\\fB" + roff(option.name) + "\\fR";
        if (!option.valueName.empty()) page += " \\fI" + roff(option.valueName) + "\\fR";
        page += "\n" + roff(option.help) + "\n";
    }
    page += kTail;
    return page;
}

}  // namespace app
