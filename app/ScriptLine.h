#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Splits a console line into words. `#` outside quotes starts a comment; a word in double quotes
// may hold spaces and `#` (\" and \\ stand for a quote and a backslash). An empty result is a
// blank or comment-only line. Throws CommandError for an unterminated quote.
std::vector<std::string> splitScriptLine(std::string_view line);

// `word` as splitScriptLine reads it back as one word: quoted (with \" and \\) when it is
// empty or holds a space, a quote, a backslash or '#'.
std::string quoteWord(std::string_view word);

}  // namespace app
