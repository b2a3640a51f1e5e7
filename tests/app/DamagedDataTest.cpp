#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "GameProcess.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

// Each shipped document damaged in turn, and the game started on it: the menu, a campaign
// mission and a hunt. Whatever the damage, the game ends by itself with its exit status, never
// by a signal; a layout that cannot be read refuses its mission with a message naming the file.
namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};

// Every number of the text, in element text and in attributes, replaced by `number`.
std::string numbersAs(const std::string& text, const std::string& number) {
    static const std::regex inText(">\\s*-?[0-9]+(\\.[0-9]+)?\\s*<");
    static const std::regex inAttribute("=\"-?[0-9]+(\\.[0-9]+)?\"");
    const std::string once = std::regex_replace(text, inText, ">" + number + "<");
    return std::regex_replace(once, inAttribute, "=\"" + number + "\"");
}

// The first element below the root, twice: a second entry with the same name and id.
std::string firstEntryTwice(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments)) {
        return text;
    }
    pugi::xml_node root = document.document_element();
    pugi::xml_node entry = root.first_child();
    while (entry && entry.type() != pugi::node_element) entry = entry.next_sibling();
    if (!entry) return text;
    root.insert_copy_before(entry, entry);
    std::ostringstream out;
    document.save(out);
    return out.str();
}

const Damage kDamages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
    {"wrong root", [](const std::string&) { return std::string("<Other><x/></Other>"); }},
    {"wrong types", [](const std::string& text) { return numbersAs(text, "many"); }},
    {"negative", [](const std::string& text) { return numbersAs(text, "-7"); }},
    {"huge", [](const std::string& text) { return numbersAs(text, "99999999999999999999"); }},
    {"duplicate ids", firstEntryTwice},
};

struct Document {
    const char* name;
    const char* path;  // below the data folder
};

const Document kDocuments[] = {
    {"CampaignLayouts", "Levels/Dunmere.xml"},
    {"HuntingLevels", "Levels/Hunting.xml"},
    {"Meshes", "Meshes/Meshes.xml"},
    {"Poses", "Meshes/Poses.xml"},
    {"Sounds", "Sounds/Sounds.xml"},
    {"Sprites", "Sprites/Sprites.xml"},
    {"AdSettings", "Settings/Ads.xml"},
    {"MenuSettings", "Settings/Menu.xml"},
    {"Achievements", "CustomData/Achievements.xml"},
    {"Catalogue", "CustomData/GameData.xml"},
    {"GunStore", "CustomData/GunStore.xml"},
    {"Inapp", "CustomData/Inapp.xml"},
    {"Items", "CustomData/Items.xml"},
    {"PlayerLevels", "CustomData/PlayerLevels.xml"},
    {"RifleSeries", "CustomData/RifleSeries.xml"},
    {"ShotgunSeries", "CustomData/ShotgunSeries.xml"},
    {"Tasks", "CustomData/Tasks.xml"},
};

// The menu, then the campaign's first mission, back to the menu, then the first spring hunt,
// and back: at each return the refusal's message, if any, is read off the window.
constexpr const char* kPlay =
    "scene load Main\nstep 10\n"
    "pref set GPSeason string Dunmere\npref set GPSeries string Primary\n"
    "pref set DunmerePrimary_Level int 1\nscene load GamePlay\nstep 30\n"
    "text Canvas/MissionRefused/Panel/Message\n"
    "scene load Main\nstep 5\n"
    "pref set GPSeason string Spring\npref set GPSeries string Sniper\n"
    "pref set SpringSniper_Level int 1\nscene load GamePlay\nstep 30\n"
    "text Canvas/MissionRefused/Panel/Message\n"
    "quit\n";

using support::PrintTo;

class DamagedData : public ::testing::TestWithParam<Document> {};

TEST_P(DamagedData, TheGameEndsByItselfAndARefusedMissionSaysWhy) {
    const Document& doc = GetParam();
    const std::string shipped =
        engine::files::readAllText(fs::path(DUNMERE_DATA_DIR) / doc.path).value_or("");
    ASSERT_FALSE(shipped.empty()) << doc.path;
    const bool layout = std::string(doc.path).starts_with("Levels/");
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(std::string(doc.path) + ", " + damage.name);
        support::TempFolder folder;
        const fs::path data = folder / "data";
        fs::copy(DUNMERE_DATA_DIR, data, fs::copy_options::recursive);
        ASSERT_TRUE(engine::files::writeAllText(data / doc.path, damage.apply(shipped)));
        const support::Finished run =
            support::runGame(folder.path(),
                             {"--headless", "--data", data.string(), "--profile",
                              (folder / "p.db").string(), "--script", "-"},
                             kPlay);
        ASSERT_GE(run.exitCode, 0) << "ended by a signal\n" << run.err;
        EXPECT_LE(run.exitCode, 1) << run.out << run.err;
        const bool unreadable = std::string(damage.name) == "empty" ||
                                std::string(damage.name) == "truncated" ||
                                std::string(damage.name) == "wrong root";
        if (layout && unreadable) {
            const std::string resource = fs::path(doc.path).replace_extension().string();
            EXPECT_NE(run.out.find("Panel/Message " + resource), std::string::npos) << run.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedData, ::testing::ValuesIn(kDocuments),
                         support::CaseName());

}  // namespace
