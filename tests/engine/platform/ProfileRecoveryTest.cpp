#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/ui/SaveStatusLabel.h"
#include "engine/ui/Text.h"
#include "support/RawProfile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs SQL on a database file of its own, as another program would.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class ProfileRecovery : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> open(SqliteSettings settings = {}) {
        settings.clock = [this] { return now_; };
        return std::make_unique<SqlitePreferenceStore>(
            path_, [this](std::string_view line) { lines_.emplace_back(line); }, settings);
    }
    bool logged(std::string_view part) const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static void frame(SqlitePreferenceStore& store) {
        store.beginFrame();
        store.endFrame();
    }

    support::TempFolder folder_;
    fs::path path_ = folder_ / "profile.db";
    double now_ = 0;
    std::vector<std::string> lines_;
};

// Another program holds the profile locked at start: the session runs from memory, opening is
// retried every few seconds, and once it opens the file's keys and the session's changes meet.
TEST_F(ProfileRecovery, AProfileThatCannotBeOpenedIsRetriedAndGetsTheChangesMadeMeanwhile) {
    open()->setInt("earlier", 7);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    auto store = open();
    EXPECT_EQ(store->saveStatus(), SaveStatus::MemoryOnly);
    store->beginFrame();
    store->setInt("during", 1);
    store->setInt("earlier", 8);
    store->endFrame();
    now_ = 1;
    frame(*store);
    EXPECT_EQ(store->saveStatus(), SaveStatus::MemoryOnly) << "too early for another try";

    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    now_ = 4;
    frame(*store);

    EXPECT_EQ(store->saveStatus(), SaveStatus::Saved);
    EXPECT_TRUE(logged("at last"));
    test::RawProfile file(path_);
    EXPECT_EQ(file.value("during"), "1");
    EXPECT_EQ(file.value("earlier"), "8");
}

struct ForeignCase {
    const char* name;
    const char* sql;
};
void PrintTo(const ForeignCase& c, std::ostream* out) {
    *out << c.name;
}

class ForeignProfile : public ProfileRecovery, public ::testing::WithParamInterface<ForeignCase> {};

// Some other program's database is never written into: it is moved aside whole.
TEST_P(ForeignProfile, IsMovedAsideUntouched) {
    runSql(path_, GetParam().sql);
    open()->setInt("mine", 1);
    EXPECT_TRUE(logged("not this game's profile"));
    EXPECT_EQ(open()->getInt("mine"), 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "profile.db.broken-1").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "SELECT * FROM preferences WHERE key = 'mine'", nullptr, nullptr, nullptr),
        SQLITE_ERROR)
        << "nothing of ours went into it";
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ForeignProfile,
    ::testing::Values(ForeignCase{"OtherTables", "CREATE TABLE users (name TEXT);"},
                      ForeignCase{"OtherApplication", "PRAGMA application_id = 42;"},
                      ForeignCase{"TableOfAnotherShape", "CREATE TABLE preferences (k, v);"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A page of the middle of a large profile is destroyed: the keys on either side of it survive in
// the new profile.
TEST_F(ProfileRecovery, ReadableKeysOfADamagedProfileAreCarriedOver) {
    constexpr int kKeys = 3000;
    {
        auto store = open();
        store->beginFrame();
        for (int k = 0; k < kKeys; ++k) {
            store->setString("key" + std::to_string(10000 + k), std::string(40, 'v'));
        }
        store->endFrame();
    }
    const auto size = fs::file_size(path_);
    {
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        const std::string garbage(4096, '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    auto store = open();

    EXPECT_TRUE(logged("is not a readable database"));
    EXPECT_TRUE(fs::exists(folder_ / "profile.db.broken-1"));
    EXPECT_EQ(store->getString("key10000"), std::string(40, 'v'));
    EXPECT_EQ(store->getString("key" + std::to_string(10000 + kKeys - 1)), std::string(40, 'v'));
    EXPECT_GT(store->listAll().size(), kKeys / 2);
    store.reset();
    EXPECT_EQ(test::RawProfile(path_).integrity(), "ok");
    EXPECT_EQ(open()->getString("key10000"), std::string(40, 'v'));
}

// Frame after frame of commits keeps the WAL small: it is truncated every few dozen commits
// instead of growing to SQLite's default checkpoint size of several megabytes.
TEST_F(ProfileRecovery, TheWalStaysSmall) {
    SqliteSettings quick;  // how often the file is synced does not change how the WAL grows
    quick.synchronous = "NORMAL";
    auto store = open(quick);
    const fs::path wal = path_.string() + "-wal";
    std::uintmax_t largest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        store->beginFrame();
        store->setString("blob" + std::to_string(frame % 50), std::string(16000, 'a' + frame % 26));
        store->endFrame();
        std::error_code error;
        largest = std::max(largest, fs::file_size(wal, error));
    }
    EXPECT_LT(largest, 2u << 20);
}

// Caps the size of every file this process writes, as a full disk would, until destroyed.
struct FullDisk {
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{0, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk() { lift(); }
    void lift() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
    }
    rlimit saved{};
    void (*handler)(int) = nullptr;
};

// Changes that could not be saved are tried again at quit, after a pause, when the disk may
// have room again.
TEST_F(ProfileRecovery, ChangesPendingAtQuitAreRetriedBeforeExit) {
    auto store = open();
    {
        FullDisk full;
        store->beginFrame();
        store->setString("late", std::string(70000, 'x'));
        store->endFrame();
        EXPECT_EQ(store->saveStatus(), SaveStatus::Failing);
        std::thread lifter([&full] {
            std::this_thread::sleep_for(30ms);
            full.lift();
        });
        store.reset();
        lifter.join();
    }
    EXPECT_EQ(open()->getString("late").size(), 70000u);
}

// The runtime's log and a save-status label follow the store: a warning when saving stops, a
// line when it works again, and a label that is empty while progress is saved.
class SwitchableStore : public PreferenceStore {
public:
    SaveStatus status = SaveStatus::Saved;
    SaveStatus saveStatus() const override { return status; }
};

TEST(SaveStatusReport, TheLogAndTheLabelFollowTheStore) {
    RuntimeOptions options;
    auto owned = std::make_unique<SwitchableStore>();
    SwitchableStore& store = *owned;
    options.preferences = std::move(owned);
    Runtime runtime(std::move(options));
    Object& object = runtime.createObject("SaveWarning");
    auto& text = object.addComponent<Text>();
    object.addComponent<SaveStatusLabel>().label = text;

    runtime.step(0.1f);
    EXPECT_EQ(text.text(), "");
    store.status = SaveStatus::Failing;
    runtime.step(0.1f);
    runtime.step(0.1f);
    EXPECT_EQ(text.text(), saveWarning(SaveStatus::Failing));
    store.status = SaveStatus::Saved;
    runtime.step(0.1f);
    EXPECT_EQ(text.text(), "");
    EXPECT_TRUE(runtime.log().contains(LogLevel::Warning, "Progress cannot be saved"));
    EXPECT_TRUE(runtime.log().contains(LogLevel::Info, "saved again"));
}

}  // namespace
}  // namespace engine
