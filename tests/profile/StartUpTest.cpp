/*
 * Plays the start-up scene against a loopback HTTP server and checks which documents reach the
 * persistent folder, which versions the preferences record, which status lines appear and whether
 * the next scene loads. A test first sets files_, any local copies and the server's replies,
 * because loading the scene calls build(), which reads those fields at that moment. run() then
 * steps frames, sampling the screen into a Pass before each one, and sleeps between them so that
 * the server has real time to answer. Preferences and folders belong to the fixture, so a second
 * run() in one test acts as a second start of the same install.
 */
#include "profile/StartUp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Http.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "support/LoopbackServer.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using support::LoopbackServer;
using namespace std::chrono_literals;

// `need` goes into the text as it stands, so document(9, "0") and document(9, "lots") are well
// formed and differ from a good document in that one value.
std::string document(int version, std::string_view need = "100") {
    return "<?xml version=\"1.0\"?><Doc><version>" + std::to_string(version) +
           "</version><entries><xp_1><xp_need>" + std::string(need) +
           "</xp_need></xp_1></entries></Doc>";
}

// `depth` elements, each inside the one before.
std::string nested(int depth) {
    // All opening tags come before the closing ones and their numbers match, so the text stays
    // well formed at any depth. A depth of 0 gives an empty string.
    std::string text;
    for (int k = 0; k < depth; ++k) text += "<a>";
    for (int k = 0; k < depth; ++k) text += "</a>";
    return text;
}

// The built-in text every document of these tests is checked against.
const std::string kBuiltIn = document(1);

engine::RuntimeOptions withBuiltIns(const fs::path& dataDir) {
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    return options;
}

// What one run of the start-up scene showed, frame by frame, until the next scene came.
struct Pass {
    std::vector<std::string> statusLines;  // each line once, in order of appearance
    // One sample per frame, repeats included, so tests search it for a value instead of comparing
    // the whole sequence.
    std::vector<float> barFills;
    // Stays false when run() reaches its deadline before the next scene is in.
    bool reachedNextScene = false;
};

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This scene must be added first, since the tests load it by index 0. The lambda holds
        // `this`, so each load calls build() with the values the fixture's fields have by then.
        runtime_.scenes().add("StartUp", [this](engine::Runtime& runtime) { build(runtime); });
        runtime_.scenes().add("Next",
                              [](engine::Runtime& runtime) { runtime.createObject("NextScene"); });
        engine::HttpLimits limits;
        // Half a second per transfer lets the SlowResponse case, served with a delay of 3 s, fail
        // long before the 8 s deadline in run().
        limits.transferTimeoutMs = 500;
        runtime_.system<engine::HttpClient>().setLimits(limits);
        runtime_.system<engine::HttpClient>().setFetcher(DUNMERE_FETCHER);
    }
    void build(engine::Runtime& runtime) {
        // The built-in text has version 1 for every file, which is why the tests that expect a
        // download to be installed on a fresh install offer version 2 or more.
        for (const std::string& file : files_) data_.write("CustomData/" + file + ".xml", kBuiltIn);
        auto& startUp = runtime.createObject("StartUp").addComponent<StartUp>();
        startUp.passTimeLimit = passTimeLimit_;
        startUp.tips = {"Tip one", "Tip two"};
        startUp.files = files_;
        // One address per file in the same order, so the address at an index belongs to the file
        // at that index.
        for (const std::string& file : files_) startUp.url.push_back(server_.url("/" + file));
        startUp.persistentFolder = folder_;
        startUp.tipText = runtime.createObject("Tip").addComponent<engine::Text>();
        startUp.progress = runtime.createObject("Status").addComponent<engine::Text>();
        startUp.bar = runtime.createObject("Bar").addComponent<engine::Image>();
        startUp.bar->setFillAmount(0);
        engine::Object& loading = runtime.createObject("LoadingBar");
        startUp.loadingBar = loading.addComponent<engine::Image>();
        startUp.LoadingBarObj = loading;
        // Hidden at the start, so the first test can take finding this object as a sign that the
        // component has shown it.
        loading.setActive(false);
    }

    // Starts the start-up scene and steps frames until the next scene is in.
    Pass run() {
        runtime_.loadSceneNow(0);
        Pass pass;
        // Keeps a pass that never ends from hanging the test; the caller then sees
        // reachedNextScene as false.
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (runtime_.currentSceneName() == "StartUp" &&
               std::chrono::steady_clock::now() < deadline) {
            // Sampling comes before the step, so nothing of the next scene is recorded. A line or
            // bar fill is seen only if it still stands when a step has ended and the start-up
            // scene is still current.
            record(pass);
            runtime_.step(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        pass.reachedNextScene = runtime_.currentSceneName() == "Next";
        return pass;
    }

    void record(Pass& pass) const {
        const auto* status = runtime_.find("Status");
        if (!status) return;
        const std::string& line = status->getComponent<engine::Text>()->text();
        // Only the last stored line is compared, so a line that stands for many frames is stored
        // once: A, A, B gives A, B, while A, B, A gives all three.
        if (!line.empty() && (pass.statusLines.empty() || pass.statusLines.back() != line)) {
            pass.statusLines.push_back(line);
        }
        pass.barFills.push_back(runtime_.find("Bar")->getComponent<engine::Image>()->fillAmount());
    }

    static bool saw(const Pass& pass, std::string_view line) {
        return std::find(pass.statusLines.begin(), pass.statusLines.end(), line) !=
               pass.statusLines.end();
    }

    fs::path copyOf(const std::string& file) const { return folder_ / (file + ".xml"); }
    std::string readCopy(const std::string& file) const {
        // The fallback is a text that no test expects, so an absent copy shows up in the failure
        // message and cannot pass for an empty document.
        return engine::files::readAllText(copyOf(file)).value_or("<missing>");
    }
    // Sets up an install that already has a copy. The texts passed in carry no version element, so
    // the number put in the preferences is the one a download is compared with. Call it before
    // run().
    void keepCopy(const std::string& file, const std::string& text, int version) {
        ASSERT_TRUE(engine::files::writeAllText(copyOf(file), text));
        runtime_.preferences().setInt(keys::documentVersion(file), version);
    }
    int versionOf(const std::string& file) {
        // No test expects -1, so a version that was never recorded cannot be mistaken for the 1
        // recorded at creation.
        return runtime_.preferences().getInt(keys::documentVersion(file), -1);
    }

    support::TempFolder temp_;
    // Initialised from temp_, so it has to stay declared after it.
    const fs::path folder_ = temp_.path();
    LoopbackServer server_;
    std::vector<std::string> files_;
    // As long as the deadline in run(), so that this limit does not cut short the passes of tests
    // about other things.
    double passTimeLimit_ = 8;
    support::TempFolder data_;
    // Declared last on purpose: it takes its data directory from data_, which must exist by then,
    // and it is destroyed first, while the server and the folders its scene uses are still there.
    engine::Runtime runtime_{withBuiltIns(data_.path())};
};

TEST_F(StartUpTest, WithoutDocumentsGoesStraightToTheNextScene) {
    // The scene is loaded and stepped by hand because the checks below concern its first frame,
    // which run() would step past.
    runtime_.loadSceneNow(0);
    runtime_.step(1.0f / 60);
    EXPECT_TRUE(runtime_.find("LoadingBar")) << "the loading bar shows at once";
    EXPECT_NE(runtime_.find("Tip")->getComponent<engine::Text>()->text(), "");
    // run() loads the start-up scene again, so this is a complete second start and not a
    // continuation of the frame above.
    EXPECT_TRUE(run().reachedNextScene);
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StartUpTest, FreshInstallDownloadsEveryDocumentOnceAndRecordsItsVersion) {
    // The four documents are served as versions 2 to 5, all newer than the built-in 1 and all
    // different, so a text or version stored under the wrong name would show.
    files_ = {"PlayerLevels", "Quests", "Packs", "Medals"};
    for (int k = 0; k < 4; ++k)
        server_.serve("/" + files_[k], LoopbackServer::text(document(k + 2)));

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    for (int k = 0; k < 4; ++k) {
        // Without a local copy a single fetch is enough to compare and install;
        // ChangedVersionReplacesTheCopy expects two when there is a copy.
        EXPECT_EQ(server_.hits("/" + files_[k]), 1) << files_[k];
        EXPECT_EQ(readCopy(files_[k]), document(k + 2)) << files_[k];
        EXPECT_EQ(versionOf(files_[k]), k + 2) << files_[k];
    }
    EXPECT_TRUE(saw(pass, "[1/4] Downloading necessary files..."));
    EXPECT_TRUE(saw(pass, "[4/4] Downloaded Successfully"));
    // Quarters are exact in binary floating point, so searching for them by equality works;
    // thirds, from three documents, would not be exact.
    for (float fill : {0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NE(std::find(pass.barFills.begin(), pass.barFills.end(), fill), pass.barFills.end())
            << "the bar counts in quarters of four documents; missing " << fill;
    }
}

TEST_F(StartUpTest, EqualVersionDownloadsOnceAndKeepsTheCopy) {
    files_ = {"Quests"};
    // The local text differs from the served one although the versions agree, so a copy left alone
    // can be told from one written again.
    keepCopy("Quests", "<local copy/>", 4);
    server_.serve("/Quests", LoopbackServer::text(document(4)));

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    EXPECT_EQ(server_.hits("/Quests"), 1);
    EXPECT_EQ(readCopy("Quests"), "<local copy/>");
    EXPECT_TRUE(saw(pass, "[1/1] Checking Update... "));
    EXPECT_TRUE(saw(pass, "[1/1] Downloaded"));
}

TEST_F(StartUpTest, ChangedVersionReplacesTheCopy) {
    files_ = {"Quests"};
    keepCopy("Quests", "<local copy/>", 4);
    server_.serve("/Quests", LoopbackServer::text(document(5)));

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    EXPECT_EQ(server_.hits("/Quests"), 2) << "one fetch to compare, one to install";
    EXPECT_EQ(readCopy("Quests"), document(5));
    EXPECT_EQ(versionOf("Quests"), 5);
    EXPECT_TRUE(saw(pass, "[1/1] Successfully Updated"));
}

// Only a strictly newer version, 1 or more, is installed: an older, equal, zero or negative one
// offered over a copy, or one no newer than the built-in text on a fresh install, is skipped.
TEST_F(StartUpTest, AVersionNoNewerThanTheOneThereIsIsSkipped) {
    files_ = {"Quests", "Packs", "Medals", "Levels"};
    keepCopy("Quests", "<local copy/>", 4);
    keepCopy("Packs", "<local copy/>", 4);
    // The four replies are 3 and -3 against a copy at version 4, then 1 and 0 against the built-in
    // version 1.
    server_.serve("/Quests", LoopbackServer::text(document(3)));
    server_.serve("/Packs", LoopbackServer::text(document(-3)));
    server_.serve("/Medals", LoopbackServer::text(document(1)));
    server_.serve("/Levels", LoopbackServer::text(document(0)));

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    EXPECT_EQ(readCopy("Quests"), "<local copy/>");
    EXPECT_EQ(versionOf("Quests"), 4);
    EXPECT_EQ(readCopy("Packs"), "<local copy/>");
    EXPECT_EQ(versionOf("Packs"), 4);
    for (const char* fresh : {"Medals", "Levels"}) {
        EXPECT_FALSE(fs::exists(copyOf(fresh))) << fresh;
        EXPECT_EQ(versionOf(fresh), 1) << fresh;
    }
    EXPECT_TRUE(
        runtime_.log().contains(engine::LogLevel::Info, "is version -3, not newer than version 4"));
}

TEST_F(StartUpTest, ASecondStartWithTheSameVersionsRewritesNothing) {
    files_ = {"Quests", "Packs"};
    server_.serve("/Quests", LoopbackServer::text(document(2)));
    server_.serve("/Packs", LoopbackServer::text(document(3)));
    ASSERT_TRUE(run().reachedNextScene);
    const auto written = fs::last_write_time(copyOf("Quests"));
    // Lets the clock move on, so that a rewritten file would get a later time stamp than the one
    // just read.
    std::this_thread::sleep_for(10ms);

    ASSERT_TRUE(run().reachedNextScene);

    EXPECT_EQ(fs::last_write_time(copyOf("Quests")), written);
    // One fetch for each start: the first installs, the second only compares. Installing again
    // would make it three.
    EXPECT_EQ(server_.hits("/Quests"), 2);
    EXPECT_EQ(server_.hits("/Packs"), 2);
}

TEST_F(StartUpTest, CreationRecordsVersionOneOnlyForDocumentsWithoutAVersion) {
    files_ = {"Quests", "Packs"};
    runtime_.preferences().setInt(keys::documentVersion("Packs"), 7);
    // No frame is stepped and the server has no reply set up, so the versions checked next come
    // from creating the scene, not from a download.
    runtime_.loadSceneNow(0);
    EXPECT_EQ(versionOf("Quests"), 1);
    EXPECT_EQ(versionOf("Packs"), 7);
}

// One way in which a reply can be unusable. The tests serve `response` for Quests and a good
// document for Packs.
struct BadResponse {
    const char* name;
    LoopbackServer::Response response;
};

using support::PrintTo;

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from StartUpTest.
class StartUpFailureTest : public StartUpTest, public ::testing::WithParamInterface<BadResponse> {};

// A failure shows its line, leaves the copy and its version as they were and the pass goes on.
TEST_P(StartUpFailureTest, KeepsTheCopyAndGoesOn) {
    files_ = {"Quests", "Packs"};
    // Version 3 is lower than the 4 or 9 that the readable replies offer, so none of them can be
    // turned down merely for being old.
    keepCopy("Quests", "<good copy/>", 3);
    server_.serve("/Quests", GetParam().response);
    server_.serve("/Packs", LoopbackServer::text(document(2)));

    const Pass pass = run();

    EXPECT_TRUE(saw(pass, "[1/2] Check your internet connection!"));
    EXPECT_EQ(readCopy("Quests"), "<good copy/>");
    EXPECT_EQ(versionOf("Quests"), 3);
    EXPECT_EQ(readCopy("Packs"), document(2)) << "the pass went on";
    EXPECT_TRUE(pass.reachedNextScene);
    EXPECT_TRUE(runtime_.log().contains(engine::LogLevel::Warning, "StartUp: Quests"));
}

// The same failures on the last document of a fresh install: nothing is written and the next
// scene still loads.
TEST_P(StartUpFailureTest, OnTheLastDocumentStillLoadsTheNextScene) {
    files_ = {"Packs", "Quests"};
    server_.serve("/Packs", LoopbackServer::text(document(2)));
    server_.serve("/Quests", GetParam().response);

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    EXPECT_EQ(pass.statusLines.back(), "[2/2] Check your internet connection!");
    EXPECT_FALSE(fs::exists(copyOf("Quests")));
    // The 1 was recorded at creation; a failed download must not raise it to the version the reply
    // claimed.
    EXPECT_EQ(versionOf("Quests"), 1);
}

// NotFound and SlowResponse carry a valid document of version 9, so only the 404 status or the
// delay can turn them down. The other cases answer in time with the fault in the text itself.
INSTANTIATE_TEST_SUITE_P(
    StartUp, StartUpFailureTest,
    ::testing::Values(
        BadResponse{"NotFound", LoopbackServer::text(document(9), 404)},
        BadResponse{"NotXml", LoopbackServer::text("<html><body>Welcome to the hotel wifi")},
        BadResponse{"VersionNotDecimal",
                    LoopbackServer::text("<Doc><version>4a</version><entries/></Doc>")},
        BadResponse{"NoEntryList", LoopbackServer::text("<Doc><version>4</version></Doc>")},
        BadResponse{"RootNotLast",
                    LoopbackServer::text("<Doc><version>4</version><e/></Doc><Other/>")},
        BadResponse{"SlowResponse", LoopbackServer::slow(document(9), 3s)},
        BadResponse{"ValueZero", LoopbackServer::text(document(9, "0"))},
        BadResponse{"ValueNotANumber", LoopbackServer::text(document(9, "lots"))},
        BadResponse{
            "ValueMissing",
            LoopbackServer::text("<Doc><version>9</version><entries><xp_1/></entries></Doc>")},
        BadResponse{
            "UnknownEntries",
            LoopbackServer::text("<Doc><version>9</version><entries><level/></entries></Doc>")},
        BadResponse{"NestedTooDeep", LoopbackServer::text("<Doc><version>9</version><entries>" +
                                                          nested(100000) + "</entries></Doc>")}),
    support::CaseName());

TEST_F(StartUpTest, RefusesANameThatLeavesTheFolderAndGoesOn) {
    files_ = {"../escape", "Quests"};
    server_.serve("/../escape", LoopbackServer::text(document(2)));
    server_.serve("/Quests", LoopbackServer::text(document(2)));

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    // Joined to folder_, the name would lead to escape.xml in the parent folder, so that is where
    // a stray file would appear.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.xml"));
    EXPECT_TRUE(runtime_.log().contains(engine::LogLevel::Error, "'../escape' refused"));
    EXPECT_EQ(readCopy("Quests"), document(2));
}

// However slow the server, the pass ends after its time limit and the game goes on; the
// documents keep their copies.
TEST_F(StartUpTest, ThePassEndsAtItsTimeLimit) {
    files_ = {"Quests", "Packs", "Medals"};
    // Shorter than the 500 ms a transfer may take, so the pass limit is reached before the first
    // transfer can time out.
    passTimeLimit_ = 0.4;
    for (const std::string& file : files_) {
        server_.serve("/" + file, LoopbackServer::trickle(document(2), 100ms));
    }
    const auto began = std::chrono::steady_clock::now();

    const Pass pass = run();

    EXPECT_TRUE(pass.reachedNextScene);
    // Three transfers cut off at 500 ms one after another would also fit in 3 s, so it is the log
    // check below that shows the pass limit ended the pass.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
    EXPECT_FALSE(fs::exists(copyOf("Quests")));
    EXPECT_TRUE(runtime_.log().contains(engine::LogLevel::Warning, "longer than"));
}

TEST_F(StartUpTest, ThePlayerMayGoOnAtOnce) {
    files_ = {"Quests"};
    server_.serve("/Quests", LoopbackServer::slow(document(2), 2s));
    runtime_.loadSceneNow(0);
    runtime_.step(1.0f / 60);
    runtime_.find("StartUp")->getComponent<StartUp>()->goOn();
    // Five frames without a sleep take far less real time than the 500 ms transfer limit, so the
    // change of scene has to come from goOn() and not from a transfer that ended.
    for (int frame = 0; frame < 5 && runtime_.currentSceneName() == "StartUp"; ++frame) {
        runtime_.step(1.0f / 60);
    }
    EXPECT_EQ(runtime_.currentSceneName(), "Next");
    EXPECT_FALSE(fs::exists(copyOf("Quests")));
}

TEST_F(StartUpTest, RemovesWritesThatNeverFinished) {
    files_ = {"Quests"};
    server_.serve("/Quests", LoopbackServer::text(document(2)));
    // Tasks is not in files_, so the file has to be recognised by the form of its name. The other
    // file also starts with a dot, which shows that the dot alone is not enough.
    const fs::path orphan = folder_ / ".Tasks.xml.a1B2c3";
    const fs::path unrelated = folder_ / ".hidden";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the scene starts.
    std::ofstream(orphan) << "<half";
    std::ofstream(unrelated) << "kept";

    ASSERT_TRUE(run().reachedNextScene);

    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_EQ(readCopy("Quests"), document(2));
}

TEST_F(StartUpTest, ReleasingTheBackKeyQuits) {
    files_ = {"Quests"};
    // The slow reply keeps the start-up scene in place during both frames, so its component is
    // still there to see the key go down and come up.
    server_.serve("/Quests", LoopbackServer::slow(document(2), 2s));
    runtime_.loadSceneNow(0);
    runtime_.input().setKey(engine::Key::Escape, true);
    runtime_.step(1.0f / 60);
    EXPECT_FALSE(runtime_.quitRequested()) << "quits on release, not on press";
    runtime_.input().setKey(engine::Key::Escape, false);
    runtime_.step(1.0f / 60);
    EXPECT_TRUE(runtime_.quitRequested());
}

}  // namespace
}  // namespace game
