/*
 * Holds the fixed limits for the values of each downloadable document and checks a text against
 * them. A lookup by document name yields a table, and the check walks the parsed tree and matches
 * every leaf below the root to a rule by element name. The walk stops at the first leaf that has
 * no rule or breaks its rule, and the message is built from the rule's own limits.
 */
#include "profile/DocumentRules.h"

#include <array>
#include <cctype>

#include <pugixml.hpp>

#include "profile/ParseError.h"
#include "profile/XmlText.h"

namespace game {

namespace {

using Kind = ValueRule::Kind;

// The largest 32-bit int, so any version from 1 up that parseInt can return is accepted.
constexpr long long kMaxVersion = 2147483647;
// Amounts of cash, gold and experience: far above any the game pays, far below an int's end,
// so sums of a few cannot overflow.
constexpr long long kMaxAmount = 10'000'000;

constexpr ValueRule version{"version", Kind::Whole, 1, kMaxVersion, 0};
// The numeric limits stay 0 because valueProblem does not look at them for this kind.
constexpr ValueRule text(std::string_view element, std::size_t longest) {
    return {element, Kind::Text, 0, 0, longest};
}
constexpr ValueRule whole(std::string_view element, long long least, long long most) {
    return {element, Kind::Whole, least, most, 0};
}

constexpr std::array kPlayerLevels{version, whole("xp_need", 1, kMaxAmount),
                                   whole("player_level", 1, 10'000)};
// Tasks and achievements: a target of zero would be done before it starts.
constexpr std::array kTasks{version,
                            text("title", 64),
                            text("task_type", 32),
                            text("reward_type", 16),
                            whole("task_target", 1, 1'000'000),
                            whole("reward_value", 1, kMaxAmount)};
constexpr std::array kInapp{version, text("id", 128),
                            ValueRule{"value", Kind::Label, 1, kMaxAmount, 64}};
// A hunt may pay no gold or no experience, never less.
constexpr std::array kSeries{version,
                             whole("number", 1, 1'000),
                             text("objective", 200),
                             whole("reward_cash", 0, kMaxAmount),
                             whole("reward_gold", 0, kMaxAmount),
                             text("gun", 32),
                             text("weather", 16),
                             whole("xp", 0, kMaxAmount)};

// Each entry holds a span over one of the arrays above, which must therefore keep static storage.
// Documents of the same layout share an array, so a change to kTasks affects both Tasks and
// Achievements.
constexpr std::array kDocuments{
    DocumentRules{"PlayerLevels", kPlayerLevels}, DocumentRules{"Tasks", kTasks},
    DocumentRules{"Achievements", kTasks},        DocumentRules{"Inapp", kInapp},
    DocumentRules{"RifleSeries", kSeries},        DocumentRules{"ShotgunSeries", kSeries},
};

std::string range(const ValueRule& rule) {
    return "from " + std::to_string(rule.least) + " to " + std::to_string(rule.most);
}

// Each run of digits in `text` read as a number; a minus right before one makes it negative.
std::string labelProblem(const ValueRule& rule, std::string_view text) {
    // In "10 Energy + 5000 Cash" the runs "10" and "5000" are each held to the limits, not their
    // sum. A label without digits passes.
    for (std::size_t k = 0; k < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) {
            ++k;
            continue;
        }
        const std::size_t start = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        // Only a minus directly before the digits counts: "-5" is refused, while "- 5" is read as
        // 5.
        const bool negative = start > 0 && text[start - 1] == '-';
        const std::string_view digits = text.substr(start, k - start);
        // Any 18 digits fit a long long, so std::stoll cannot overflow. Leading zeros count
        // towards the length.
        const bool tooLong = digits.size() > 18;
        const long long value = tooLong ? 0 : std::stoll(std::string(digits));
        if (negative || tooLong || value < rule.least || value > rule.most) {
            return "each number " + range(rule);
        }
    }
    return {};
}

std::string valueProblem(const ValueRule& rule, const std::string& value) {
    switch (rule.kind) {
        case Kind::Whole: {
            int number = 0;
            try {
                number = xml::parseInt(value);
            } catch (const ParseError&) {
                // Also the answer for text that is no integer at all, so the message names the
                // range in both cases.
                return "a whole number " + range(rule);
            }
            if (number < rule.least || number > rule.most) return "a whole number " + range(rule);
            return {};
        }
        case Kind::Text:
            // size() counts bytes, so a letter that takes several bytes in UTF-8 uses up more than
            // one of them.
            if (value.size() > rule.longest) {
                return "at most " + std::to_string(rule.longest) + " bytes";
            }
            return {};
        case Kind::Label:
            if (value.size() > rule.longest) {
                return "at most " + std::to_string(rule.longest) + " bytes";
            }
            return labelProblem(rule, value);
    }
    return {};
}

bool isLeaf(pugi::xml_node element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return false;
    }
    return true;
}

}  // namespace

const DocumentRules* DocumentRules::of(std::string_view document) {
    for (const DocumentRules& rules : kDocuments) {
        // The match is exact and case-sensitive. The pointer refers to the constant table, so it
        // stays valid for the whole run.
        if (rules.document == document) return &rules;
    }
    return nullptr;
}

std::string DocumentRules::problem(std::string_view text) const {
    const pugi::xml_document parsed = xml::parse(text);
    // Iterative, in document order: the parse bounded the depth, not the count.
    pugi::xml_node node = xml::root(parsed);
    const pugi::xml_node top = node;
    while (node) {
        // The root itself is not a value and is left out, even when it has no child elements. An
        // empty element below it is a leaf and needs a rule.
        if (node.type() == pugi::node_element && node != top && isLeaf(node)) {
            const ValueRule* rule = nullptr;
            for (const ValueRule& candidate : values) {
                if (candidate.element == node.name()) rule = &candidate;
            }
            const std::string value = xml::innerText(node);
            if (!rule) {
                return "<" + std::string(node.name()) + "> is not a value of " +
                       std::string(document);
            }
            if (std::string broken = valueProblem(*rule, value); !broken.empty()) {
                return "<" + std::string(node.name()) + "> \"" + value + "\": must be " + broken;
            }
        }
        // Goes down only into elements that contain other elements; a leaf has been judged
        // already, and its text needs no visit.
        if (node.type() == pugi::node_element && !isLeaf(node) && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        // The climb ends at the root once the last entry is done. Stopping here keeps the walk
        // from going on to siblings of the root.
        if (node == top) break;
        node = node.next_sibling();
    }
    return {};
}

}  // namespace game
