#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace game {

// What each value of a downloadable document may hold, by element name. One table serves the
// updater (a download is refused before it is written) and the readers (a persistent copy that
// breaks a rule is set aside), and the shipped texts are held to it by their tests.
struct ValueRule {
    enum class Kind {
        Whole,  // a decimal integer from `least` to `most`
        Text,   // any text of at most `longest` bytes
        Label,  // a text of at most `longest` bytes; each number in it from `least` to `most`
                // (a pack's "10 Energy + 5000 Cash"), none negative
    };
    std::string_view element;
    Kind kind = Kind::Text;
    long long least = 0;
    long long most = 0;
    std::size_t longest = 0;
};

struct DocumentRules {
    std::string_view document;  // "Tasks": the file name without its extension
    std::span<const ValueRule> values;

    // The rules of a downloadable document, or null for a document that has none.
    static const DocumentRules* of(std::string_view document);
    // Empty when every value element of `text` (a document that parses) keeps its rule, else the
    // first that does not, naming the element and the rule; an element without a rule is one.
    std::string problem(std::string_view text) const;
};

}  // namespace game
