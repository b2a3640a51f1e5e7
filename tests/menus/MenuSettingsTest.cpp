/*
 * Reads menu settings from short XML documents and compares the three resulting strings. A setting
 * that is empty or absent keeps its default, and a document that fails to parse leaves the
 * settings as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuSettings.h"
#include "support/NamedCases.h"

namespace game {
namespace {

using support::PrintTo;

// One document and the three values expected after reading it. The name labels the case in the
// test output.
struct SettingsCase {
    const char* name;
    const char* document;
    const char* prefix;
    const char* moreGames;
    const char* applicationId;
};

class MenuSettingsReading : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(MenuSettingsReading, ValuesComeFromTheFileAndMissingOnesKeepTheirDefaults) {
    const SettingsCase& c = GetParam();
    MenuSettings settings;
    settings.read(c.document);
    EXPECT_EQ(settings.storeListingPrefix, c.prefix);
    EXPECT_EQ(settings.moreGamesUrl, c.moreGames);
    EXPECT_EQ(settings.applicationId, c.applicationId);
}

// Lives for the whole program, so the character pointers taken from it for the case table stay
// valid.
const MenuSettings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuSettingsReading,
    ::testing::Values(
        SettingsCase{"All",
                     "<menu><storeListingPrefix>https://s/?id=</storeListingPrefix>"
                     "<moreGamesUrl>https://g/</moreGamesUrl><applicationId>a.b</applicationId>"
                     "</menu>",
                     "https://s/?id=", "https://g/", "a.b"},
        SettingsCase{"EmptyAndMissing", "<menu><storeListingPrefix></storeListingPrefix></menu>",
                     kDefaults.storeListingPrefix.c_str(), kDefaults.moreGamesUrl.c_str(), ""}),
    support::CaseName());

TEST(MenuSettings, ADocumentThatDoesNotParseChangesNothing) {
    MenuSettings settings;
    // The text breaks off inside the closing tag, after the complete new address, and even that
    // value must not be taken over.
    EXPECT_ANY_THROW(settings.read("<menu><moreGamesUrl>https://x/</moreGames"));
    EXPECT_EQ(settings.moreGamesUrl, kDefaults.moreGamesUrl);
}

}  // namespace
}  // namespace game
