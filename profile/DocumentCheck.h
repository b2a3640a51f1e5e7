#pragma once

#include <string>
#include <string_view>

namespace game {

// Whether a data document from outside (a download, a persistent copy) can stand in for the
// built-in text of the same document. A copy whose outer shape is right but whose values are
// not would otherwise replace good data with zeros, so the copy is read completely against the
// built-in text, which serves as its schema:
// - it must be a data document (DocumentVersion) with at least one entry;
// - every entry must be of a kind the built-in list has (names compared without trailing
//   digits, so xp_51 is of the kind of xp_1) and carry every child that all built-in entries
//   of that kind carry;
// - a document with DocumentRules (the downloadable ones) must keep every value's rule;
// - in any other, an element whose built-in values are all whole numbers must hold a whole
//   number, not negative, and above 0 where every built-in value is; likewise for decimal
//   numbers. At most kMaxValue either way.
class DocumentCheck {
public:
    static constexpr double kMaxValue = 1e9;

    // Empty when `copy` may replace `builtIn`, the text of `document` ("Tasks"), else what is
    // wrong with it, naming the element.
    static std::string problem(std::string_view document, std::string_view builtIn,
                               std::string_view copy);
};

}  // namespace game
