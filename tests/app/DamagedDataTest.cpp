#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "GameProcess.h"
#include "support/NamedCases.h"
#include "support/ScriptedGame.h"
#include "support/TempFolder.h"

// Each shipped document damaged in turn, and the game started on it: the menu, a campaign
// mission and a hunt. Whatever the damage, the game ends by itself with its exit status, never
// by a signal; a layout that cannot be read refuses its mission with a message naming the file,
// and any other document that cannot be read is shown to the player in the menu, with its file
// and line.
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

// How the player hears of a damaged document.
enum class Told {
    Refusal,      // a layout: the mission it holds is refused with the reason
    InTheMenu,    // the menu's "Damaged Game Data" pop-up names the file, the line and the reason
    TextsOnly,    // the same, but its reader takes no numbers that a wrong type could break
    NotByTheMenu  // the window client's own, which a headless game does not read: the window
                  // tells of them in the menu (scripts/damaged-window)
};

struct Document {
    const char* name;
    const char* path;  // below the data folder
    Told told;
};

const Document kDocuments[] = {
    {"CampaignLayouts", "Levels/Dunmere.xml", Told::Refusal},
    {"HuntingLevels", "Levels/Hunting.xml", Told::Refusal},
    {"Structures", "Levels/Structures.xml", Told::Refusal},
    {"Meshes", "Meshes/Meshes.xml", Told::NotByTheMenu},
    {"Poses", "Meshes/Poses.xml", Told::NotByTheMenu},
    {"Sounds", "Sounds/Sounds.xml", Told::NotByTheMenu},
    {"Sprites", "Sprites/Sprites.xml", Told::NotByTheMenu},
    {"AdSettings", "Settings/Ads.xml", Told::InTheMenu},
    {"MenuSettings", "Settings/Menu.xml", Told::TextsOnly},
    {"Achievements", "CustomData/Achievements.xml", Told::InTheMenu},
    {"Catalogue", "CustomData/GameData.xml", Told::InTheMenu},
    {"GunStore", "CustomData/GunStore.xml", Told::InTheMenu},
    {"Inapp", "CustomData/Inapp.xml", Told::TextsOnly},
    {"Items", "CustomData/Items.xml", Told::InTheMenu},
    {"PlayerLevels", "CustomData/PlayerLevels.xml", Told::InTheMenu},
    {"RifleSeries", "CustomData/RifleSeries.xml", Told::InTheMenu},
    {"ShotgunSeries", "CustomData/ShotgunSeries.xml", Told::InTheMenu},
    {"Tasks", "CustomData/Tasks.xml", Told::InTheMenu},
};

// Whether `damage` leaves `doc` unreadable to its reader, so that the player must hear of it.
bool mustBeTold(const Document& doc, std::string_view damage) {
    if (doc.told == Told::Refusal || doc.told == Told::NotByTheMenu) return false;
    if (damage == "empty" || damage == "truncated") return true;
    return damage == "wrong types" && doc.told == Told::InTheMenu;
}

// The menu with its store page open (the pack store reads its document then), then the
// campaign's first mission, back to the menu, then the first spring hunt, and back: the
// messages shown, if any, are read off the window.
constexpr const char* kPlay =
    "scene load Main\nstep 10\nclick Canvas/MainMenu/Store\nstep 240\n"
    "text Canvas/DamagedData/Panel/Message\n"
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
    const bool layout = doc.told == Told::Refusal;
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
        if (mustBeTold(doc, damage.name)) {
            EXPECT_NE(
                run.out.find("DamagedData/Panel/Message " + std::string(doc.path) + ", line "),
                std::string::npos)
                << run.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedData, ::testing::ValuesIn(kDocuments),
                         support::CaseName());

// Play on a mission whose layout cannot be read says why and takes no energy: the menu asks the
// gameplay scene before it spends, so the energy goes with a mission that starts or not at all.
struct RefusedRoad {
    const char* name;
    const char* layout;  // below the data folder, cut short
    const char* road;    // from the main menu to its Play
};

const RefusedRoad kRefusedRoads[] = {
    {"Campaign", "Levels/Dunmere.xml",
     "click Canvas/MainMenu/Campaign\nwait 1\nclick Canvas/MissionSelection/Play\n"},
    {"SpringHunt", "Levels/Hunting.xml",
     "click Canvas/MainMenu/Hunting\nwait 0.5\nclick Canvas/SeasonSelection/Spring\nwait 1\n"
     "click Canvas/LevelSelection/Play\n"},
    {"RifleSeries", "Levels/Hunting.xml",
     "click Canvas/MainMenu/Hunting\nwait 0.5\nclick Canvas/SeasonSelection/Series/Rifle\n"
     "click Canvas/SeasonSelection/Series/Play\n"},
};

class RefusedMission : public ::testing::TestWithParam<RefusedRoad> {};

TEST_P(RefusedMission, PlaySaysWhyAndTakesNoEnergy) {
    const RefusedRoad& road = GetParam();
    support::TempFolder folder;
    const fs::path data = folder / "data";
    fs::copy(DUNMERE_DATA_DIR, data, fs::copy_options::recursive);
    const std::string shipped = engine::files::readAllText(data / road.layout).value_or("");
    ASSERT_TRUE(engine::files::writeAllText(data / road.layout, shipped.substr(0, 3000)));
    support::ScriptedGame game(1, {}, data);
    const std::string out =
        game.run(std::string("scene load Main\nwait 0.5\n"
                             "pref set Sniper_CurrentGunName string \"M 107\"\n") +
                 road.road +
                 "wait 2\npref get curr_energy\nscene\n"
                 "text Canvas/MissionRefused/Panel/Message\n");
    EXPECT_NE(out.find("pref curr_energy int 10\nscene Main\ntext Canvas/MissionRefused/Panel/"
                       "Message " +
                       std::string(road.layout) + ", line "),
              std::string::npos)
        << out;
}

INSTANTIATE_TEST_SUITE_P(DamagedLayout, RefusedMission, ::testing::ValuesIn(kRefusedRoads),
                         support::CaseName());

}  // namespace
