/*
 * Checks the limits that DocumentRules puts on the values of a document. A parameterised test
 * looks the rules up by document name, hands them a small XML text and compares the problem text
 * that comes back, where an empty one means that the text passed. The builders at the top fill in
 * a whole entry of one kind, so that a case states just the values it is about. A last test fixes
 * which names have rules.
 */
#include "profile/DocumentRules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/NamedCases.h"

namespace game {
namespace {

// One entry of a document, its values given as child elements, under version 1.
std::string documentWith(const std::string& root, const std::string& entry,
                         const std::string& values) {
    // The version stands before the list and the list holds one entry, so tasks("1", "5") becomes
    // <tasks> with <version>1</version> and a <list> around a single <task>.
    return "<" + root + "><version>1</version><list><" + entry + ">" + values + "</" + entry +
           "></list></" + root + ">";
}

// The task type and the reward type are fixed to accepted values, so a problem can come only from
// the target, the reward or the title.
std::string tasks(const std::string& target, const std::string& reward,
                  const std::string& title = "Kill 1 chief") {
    return documentWith("tasks", "task",
                        "<title>" + title +
                            "</title><task_type>kill_target</task_type><reward_type>gold"
                            "</reward_type><task_target>" +
                            target + "</task_target><reward_value>" + reward + "</reward_value>");
}

std::string pack(const std::string& value) {
    return documentWith("inapp", "pack",
                        "<id>com.dunmere.game.cash</id><value>" + value + "</value>");
}

std::string level(const std::string& need, const std::string& number = "1") {
    return documentWith(
        "player_levels", "xp_1",
        "<xp_need>" + need + "</xp_need><player_level>" + number + "</player_level>");
}

// The arguments run cash, gold, number, although <number> comes first in the text. All three are
// strings, so a swapped pair would still compile.
std::string series(const std::string& cash, const std::string& gold, const std::string& number) {
    return documentWith("rifle_series", "level",
                        "<number>" + number +
                            "</number><objective>Two deer.</objective><reward_cash>" + cash +
                            "</reward_cash><reward_gold>" + gold +
                            "</reward_gold><gun>M 107</gun><weather>sunny</weather><xp>0</xp>");
}

struct RuleCase {
    const char* name;
    const char* document;
    // Owns its text because the builders return temporaries; a pointer into one would dangle by
    // the time the test runs.
    std::string text;
    const char* problem;  // a part of the problem; empty when the text keeps every rule
};

using support::PrintTo;

class DocumentRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DocumentRulesTest, EachValueKeepsItsDocumentsRule) {
    const RuleCase& c = GetParam();
    const DocumentRules* rules = DocumentRules::of(c.document);
    // Has to be fatal, since the next line goes through the pointer.
    ASSERT_NE(rules, nullptr) << c.document;
    const std::string problem = rules->problem(c.text);
    // The empty case needs its own comparison: find() with an empty string succeeds at position 0
    // of every text, so the branch below would accept any problem at all.
    if (std::string(c.problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// The cases sit on both sides of a limit where they can: a level number of 10000 passes and 10001
// does not, a title of 64 bytes passes and one of 65 does not. A pack value may be a plain number
// or a label with numbers in it, and a negative amount is refused in either form. The rules follow
// the document name and not the root element, which is why the Achievements case can use the tasks
// builder.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentRulesTest,
    ::testing::Values(
        RuleCase{"LevelsAtTheirBounds", "PlayerLevels", level("1", "10000"), ""},
        RuleCase{"LevelsNeedSomeExperience", "PlayerLevels", level("0"), "<xp_need> \"0\""},
        RuleCase{"LevelsNeedLessThanTheMost", "PlayerLevels", level("10000001"), "<xp_need>"},
        RuleCase{"LevelNumberPastTheTable", "PlayerLevels", level("5", "10001"), "<player_level>"},
        RuleCase{"TasksAtTheirBounds", "Tasks", tasks("1", "10000000"), ""},
        RuleCase{"TaskTargetZero", "Tasks", tasks("0", "5"), "<task_target> \"0\""},
        RuleCase{"TaskRewardNegative", "Tasks", tasks("1", "-5"), "<reward_value> \"-5\""},
        RuleCase{"TaskTitleAtItsLongest", "Tasks", tasks("1", "5", std::string(64, 'k')), ""},
        RuleCase{"TaskTitleTooLong", "Tasks", tasks("1", "5", std::string(65, 'k')),
                 "at most 64 bytes"},
        RuleCase{"AchievementRewardHuge", "Achievements", tasks("1", "99999999999"),
                 "<reward_value>"},
        RuleCase{"PackValue", "Inapp", pack("5000"), ""},
        RuleCase{"PackLabel", "Inapp", pack("10 Energy + 5000 Cash"), ""},
        RuleCase{"PackValueNegative", "Inapp", pack("-5000"), "<value> \"-5000\""},
        RuleCase{"PackLabelNegative", "Inapp", pack("10 Energy + -5000 Cash"), "<value>"},
        RuleCase{"PackValueZero", "Inapp", pack("0"), "<value>"},
        RuleCase{"PackValueHuge", "Inapp", pack("99999999999999999999"), "<value>"},
        RuleCase{"HuntPaysNothingExtra", "RifleSeries", series("0", "0", "1"), ""},
        RuleCase{"HuntNegativeCash", "ShotgunSeries", series("-1", "0", "1"), "<reward_cash>"},
        RuleCase{"HuntNumberZero", "RifleSeries", series("10", "0", "0"), "<number>"},
        RuleCase{"UnknownValue", "Tasks", documentWith("tasks", "task", "<bonus>5</bonus>"),
                 "<bonus> is not a value"},
        RuleCase{"VersionZero", "Tasks", "<tasks><version>0</version><list/></tasks>",
                 "<version> \"0\""}),
    support::CaseName());

TEST(DocumentRules, OnlyDownloadableDocumentsHaveRules) {
    for (const char* name :
         {"PlayerLevels", "Tasks", "Achievements", "Inapp", "RifleSeries", "ShotgunSeries"}) {
        EXPECT_NE(DocumentRules::of(name), nullptr) << name;
    }
    // A name without rules gives null, so a caller has to test the result before using it.
    EXPECT_EQ(DocumentRules::of("GameData"), nullptr);
}

}  // namespace
}  // namespace game
