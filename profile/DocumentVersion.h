#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The version a data document carries, or why the text is not a data document: its last
// top-level node must be the root element, whose first child holds the version as a decimal
// integer and whose last child is the entry list.
struct DocumentVersion {
    std::optional<int> version;
    std::string problem;  // empty when `version` is set

    static DocumentVersion of(std::string_view text);
};

}  // namespace game
