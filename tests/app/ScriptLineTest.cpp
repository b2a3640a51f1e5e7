/*
 * Checks the two steps that turn script text into commands: readScriptLine takes one line of
 * bounded length from a stream and reports how that went, and splitScriptLine cuts a line into
 * words or throws CommandError.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
    // A # opens a comment even right after a word (5# gives 5), but inside quotes it is plain
    // text. A backslash in quotes escapes a quote or a backslash, and an empty pair of quotes
    // still yields a word.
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

// A line past the limit is skipped without being held; the lines around it read as usual.
TEST(ScriptLine, ALineOverTheLimitIsRefusedAndTheNextOneRead) {
    // One byte over the limit, then exactly at it, covers both sides of the boundary. The first
    // line must lose its \r as well, and quit counts as a line without a newline.
    std::istringstream in("step 1\r\n" + std::string(kMaxScriptLineBytes + 1, 'x') + "\n" +
                          std::string(kMaxScriptLineBytes, 'y') + "\nquit");
    std::string line;
    EXPECT_EQ(readScriptLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "step 1");
    EXPECT_EQ(readScriptLine(in, line), LineRead::TooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(readScriptLine(in, line), LineRead::Line);
    EXPECT_EQ(line.size(), kMaxScriptLineBytes);
    EXPECT_EQ(readScriptLine(in, line), LineRead::Line);
    EXPECT_EQ(line, "quit");
    EXPECT_EQ(readScriptLine(in, line), LineRead::End);
}

TEST(ScriptLine, AnUnterminatedQuoteIsAnError) {
    EXPECT_THROW(splitScriptLine("pref set k string \"open"), CommandError);
}

}  // namespace
}  // namespace app
