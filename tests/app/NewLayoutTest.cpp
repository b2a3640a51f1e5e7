#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/platform/FileSystem.h"
#include "support/CatalogueCheck.h"
#include "support/ShippedCounts.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using support::Finished;

constexpr unsigned kKeepComments = pugi::parse_default | pugi::parse_comments;

// A copy of the shipped data to which a developer adds a campaign layout: the layout in
// Levels/Dunmere.xml and its mission in the catalogue's campaign series, nothing else.
class NewLayout : public ::testing::Test {
protected:
    NewLayout() { fs::copy(DUNMERE_DATA_DIR, data, fs::copy_options::recursive); }

    // Appends a copy of the first layout under a name of its own; returns its level number.
    int addLayout() {
        edit("Levels/Dunmere.xml", [](pugi::xml_node root) {
            pugi::xml_node layout = root.append_copy(root.child("Level"));
            layout.attribute("name").set_value(kName);
            layout.child("Briefing").attribute("title").set_value(kName);
        });
        return support::levelCounts(data).campaignLayouts();
    }

    // The series' mission for level `number`: a copy of its first, which the copied layout plays.
    void addMission(const char* series, int number) {
        edit("CustomData/GameData.xml", [&](pugi::xml_node root) {
            pugi::xml_node levels =
                root.child("seasons").child("Dunmere").child("series").child(series).child(
                    "levels");
            pugi::xml_node mission = levels.append_copy(levels.child("level"));
            mission.child("number").text().set(number);
        });
    }

    // The files of the copy whose text differs from the shipped one.
    std::set<std::string> changedFiles() const {
        std::set<std::string> changed;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), data);
            if (engine::files::readAllText(entry.path()) !=
                engine::files::readAllText(fs::path(DUNMERE_DATA_DIR) / relative)) {
                changed.insert(relative.generic_string());
            }
        }
        return changed;
    }

    static constexpr const char* kName = "Outpost Again";
    support::TempFolder temp;
    const fs::path data = temp.path() / "data";

private:
    template <class Change>
    void edit(const std::string& file, Change&& change) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((data / file).c_str(), kKeepComments)) << file;
        change(document.document_element());
        ASSERT_TRUE(document.save_file((data / file).c_str(), "  ")) << file;
    }
};

TEST_F(NewLayout, TheCatalogueCheckNamesEachSeriesThatLacksTheNewLevel) {
    const int number = addLayout();
    addMission("Support", number);
    const std::string lacks =
        " has no level " + std::to_string(number) + " for the layout '" + kName + "'";
    EXPECT_EQ(support::catalogueProblems(data),
              (std::vector<std::string>{"Dunmere Primary" + lacks, "Dunmere Daily" + lacks}));
}

TEST_F(NewLayout, PlaysByAutoplayWithTheLayoutAndTheCatalogueAsTheOnlyChanges) {
    const int number = addLayout();
    for (const char* series : {"Primary", "Support", "Daily"}) addMission(series, number);
    EXPECT_EQ(support::catalogueProblems(data), std::vector<std::string>{});
    EXPECT_EQ(changedFiles(),
              (std::set<std::string>{"CustomData/GameData.xml", "Levels/Dunmere.xml"}));

    const Finished run = support::runGame(
        temp.path(),
        {"--headless", "--data", data.string(), "--autoplay", "--level", std::to_string(number),
         "--seed", "3", "--profile", (temp.path() / "p.db").string()},
        "");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const std::string& expected :
         {"autoplay level " + std::to_string(number) + "\n", std::string("autoplay outcome win\n"),
          "pref DunmerePrimary_LevelComp int " + std::to_string(number + 2) + "\n"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
    // The catalogue's mission is what pays.
    EXPECT_EQ(run.out.find("autoplay paid total_cash 0\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("log "), std::string::npos) << run.out;
}

}  // namespace
