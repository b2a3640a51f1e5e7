/*
 * Reads script lines of bounded length, splits them into words, and quotes words so that splitting
 * gives them back. readScriptLine takes bytes straight from the stream buffer; splitScriptLine
 * walks a line once by index and hands quoted words to readQuoted. quoteWord has to follow the
 * splitter's rules, so a change to one needs the same change in the other.
 */
#include "app/ScriptLine.h"

#include <cctype>

#include "app/CommandError.h"

namespace app {

LineRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    // The true argument keeps leading whitespace, so blank lines and indentation are not
    // swallowed.
    std::istream::sentry ready(in, true);
    if (!ready) return LineRead::End;
    std::streambuf& buffer = *in.rdbuf();
    bool tooLong = false;
    for (;;) {
        const int next = buffer.sbumpc();
        if (next == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline is still returned; failbit is set only when nothing at
            // all was read.
            if (line.empty() && !tooLong) {
                in.setstate(std::ios::failbit);
                return LineRead::End;
            }
            break;
        }
        if (next == '\n') break;
        // Bytes past the limit are dropped but still consumed up to the newline, so the next call
        // starts on the next line.
        if (line.size() < kMaxScriptLineBytes) {
            line.push_back(static_cast<char>(next));
        } else {
            tooLong = true;
        }
    }
    if (tooLong) {
        line.clear();
        return LineRead::TooLong;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

namespace {

bool isSpace(char c) {
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // can hold.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads a quoted word starting after its opening quote; returns the index after the closing one.
std::size_t readQuoted(std::string_view line, std::size_t i, std::string& word) {
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') return i + 1;
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            c = line[++i];
        }
        word += c;
    }
    throw CommandError("unterminated quote");
}

}  // namespace

std::vector<std::string> splitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            i = readQuoted(line, i + 1, words.emplace_back());
        } else {
            // A quote inside an unquoted word is an ordinary character: a"b stays one word, while
            // "a"b gives the two words a and b.
            std::size_t end = i;
            while (end < line.size() && !isSpace(line[end]) && line[end] != '#') ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

std::string quoteWord(std::string_view word) {
    const bool plain =
        !word.empty() && word.find_first_of(" \t\n\v\f\r\"\\#") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace app
