#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The longest line a script or an input log may hold; no command needs a thousandth of it.
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;

// Reads the next line of `in` into `line` (without its '\n' or a '\r' before it). A line longer
// than kMaxScriptLineBytes is not kept: the rest of it is skipped unread into memory and
// TooLong returned, so a hostile script cannot make the game hold gigabytes.
enum class LineRead { Line, TooLong, End };
LineRead readScriptLine(std::istream& in, std::string& line);

// Splits a console line into words. `#` outside quotes starts a comment; a word in double quotes
// may hold spaces and `#` (\" and \\ stand for a quote and a backslash). An empty result is a
// blank or comment-only line. Throws CommandError for an unterminated quote.
std::vector<std::string> splitScriptLine(std::string_view line);

// `word` as splitScriptLine reads it back as one word: quoted (with \" and \\) when it is
// empty or holds a space, a quote, a backslash or '#'.
std::string quoteWord(std::string_view word);

}  // namespace app
