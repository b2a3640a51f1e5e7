/*
 * Checks how a console script line is split into words: a table pairs lines with the words they
 * must give, and one malformed line must throw.
 */
#include <gtest/gtest.h>

#include "app/CommandError.h"
#include "app/ScriptLine.h"

namespace app {
namespace {

using Words = std::vector<std::string>;

TEST(ScriptLine, SplitsWordsCommentsAndQuotes) {
    struct Case {
        std::string_view line;
        Words words;
    };
    // A # starts a comment even when it touches a word, but is plain text inside quotes. A quoted
    // empty string still counts as a word.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a comment", {}},
        {"step 5", {"step", "5"}},
        {"  step   5  ", {"step", "5"}},
        {"step 5# no space before the comment", {"step", "5"}},
        {"pref set name string \"Ann Lee # 2\" # trailing",
         {"pref", "set", "name", "string", "Ann Lee # 2"}},
        {R"(pref set q string "say \"hi\" \\o/")",
         {"pref", "set", "q", "string", R"(say "hi" \o/)"}},
        {"pref set e string \"\"", {"pref", "set", "e", "string", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitScriptLine(c.line), c.words) << c.line;
}

TEST(ScriptLine, AnUnterminatedQuoteIsAnError) {
    EXPECT_THROW(splitScriptLine("pref set k string \"open"), CommandError);
}

}  // namespace
}  // namespace app
