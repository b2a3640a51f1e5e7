/*
 * Checks DocumentCheck::problem, which holds a replacement copy against the built-in text and
 * answers with an empty string when the copy is usable, or else with a description of what is
 * wrong. The built-in text sets the rules, since its entries and values decide what a copy may
 * contain. The helpers build copies that are good except in one spot, so a case fails for the
 * reason it names. A separate test covers the nesting limit of xml::parse.
 */
#include "profile/DocumentCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "profile/ParseError.h"
#include "profile/XmlText.h"

namespace game {
namespace {

// A built-in text shaped like the shipped task list: numbered day entries holding tasks with
// text, whole-number and decimal values.
const std::string kBuiltIn =
    "<tasks><version>1</version><days>"
    "<day_1><task><title>Kill 3</title><task_target>3</task_target><bonus>0</bonus>"
    "<factor>1.5</factor></task></day_1>"
    "<day_2><task><title>Play</title><task_target>5</task_target><bonus>2</bonus>"
    "<factor>2</factor></task></day_2>"
    "</days></tasks>";

// The version, 7, differs from the built-in 1; the accepted cases show that this alone is not a
// problem.
std::string copyWith(const std::string& days) {
    return "<tasks><version>7</version><days>" + days + "</days></tasks>";
}

// The default values are acceptable, so a case that replaces one of them is refused for that value
// alone.
std::string task(const std::string& target, const std::string& bonus = "1",
                 const std::string& factor = "1.25") {
    return "<task><title>t</title><task_target>" + target + "</task_target><bonus>" + bonus +
           "</bonus><factor>" + factor + "</factor></task>";
}

// Opens all elements before closing them, so nested(2) gives two levels, one inside the other, and
// nested(0) an empty text.
std::string nested(int depth) {
    std::string text;
    for (int k = 0; k < depth; ++k) text += "<a>";
    for (int k = 0; k < depth; ++k) text += "</a>";
    return text;
}

struct CheckCase {
    const char* name;
    std::string copy;
    const char* problem;  // a part of the problem text; empty when the copy is accepted
};
// Prints just the name; otherwise gtest would fall back to dumping the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class DocumentCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DocumentCheckTest, AcceptsOnlyWhatTheReaderCanUse) {
    const CheckCase& c = GetParam();
    const std::string problem = DocumentCheck::problem("Example", kBuiltIn, c.copy);
    // Needs its own branch, because an empty text is found in every string and the search below
    // would then accept any problem at all.
    if (std::string(c.problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// The limits follow from the shipped values. The bonus ships as 0 and 2, so 0 is accepted there,
// while the targets ship as 3 and 5, so 0 is refused. day_9 is not shipped but follows the
// numbered pattern of day_1 and day_2, whereas level does not.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentCheckTest,
    ::testing::Values(
        CheckCase{"NewDaysAndValues", copyWith("<day_9>" + task("40") + "</day_9>"), ""},
        CheckCase{"ZeroWhereZeroIsShipped", copyWith("<day_1>" + task("4", "0") + "</day_1>"), ""},
        CheckCase{"ZeroWhereAllShippedArePositive", copyWith("<day_1>" + task("0") + "</day_1>"),
                  "<task_target> \"0\""},
        CheckCase{"Negative", copyWith("<day_1>" + task("4", "-1") + "</day_1>"), "<bonus>"},
        CheckCase{"TextForAWholeNumber", copyWith("<day_1>" + task("four") + "</day_1>"),
                  "not a whole number"},
        CheckCase{"DecimalForAWholeNumber", copyWith("<day_1>" + task("4.5") + "</day_1>"),
                  "not a whole number"},
        CheckCase{"BeyondTheLimit", copyWith("<day_1>" + task("2000000000") + "</day_1>"),
                  "out of range"},
        CheckCase{"InfiniteDecimal", copyWith("<day_1>" + task("4", "1", "inf") + "</day_1>"),
                  "not a number"},
        CheckCase{"MissingChild", copyWith("<day_1></day_1>"), "has no <task>"},
        CheckCase{"UnknownEntry", copyWith("<level>" + task("4") + "</level>"),
                  "unknown entry <level>"},
        CheckCase{"NoEntries", copyWith(""), "no entries"},
        CheckCase{"NotADocument", "<tasks><version>1</version>", "not an XML document"},
        CheckCase{"TooDeep", copyWith(nested(5000)), "deeper"},
        CheckCase{"TooLarge",
                  copyWith("<day_1>" + task("4") + "</day_1><!--" +
                           std::string(xml::kMaxDocumentBytes, 'x') + "-->"),
                  "too large"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The text walk must not recurse: a document at the depth limit reads; deeper ones, whatever
// their depth, are refused without exhausting the stack.
TEST(DocumentBounds, DeepNestingIsRefusedWithoutRecursion) {
    // The outer r adds one level to the nested ones, which makes the depth exactly kMaxDepth, the
    // deepest that is still read.
    EXPECT_EQ(xml::innerText(xml::parse("<r>" + nested(xml::kMaxDepth - 1) + "</r>").first_child()),
              "");
    // One level past the limit checks the boundary itself; 140000 levels would exhaust the stack
    // if the refusal depended on recursion.
    for (int depth : {xml::kMaxDepth + 1, 140000}) {
        EXPECT_THROW(xml::parse(nested(depth)), ParseError) << depth;
    }
}

}  // namespace
}  // namespace game
