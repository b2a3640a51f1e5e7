/*
 * Checks the preference stores at two levels. The contract tests run the same typed reads, writes,
 * deletes and frames against the in-memory and the SQLite store. The SQLite tests then look at
 * durability: they reopen the profile, or read it through a separate RawProfile while the store is
 * open, to tell what is committed from what is still pending. Failures are provoked with a file
 * size limit, a damaged file and an unopenable path, and the error lines collected by the fixture
 * show how they were reported.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "support/NamedCases.h"
#include "support/RawProfile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::Runtime;
using engine::RuntimeOptions;
using engine::SqlitePreferenceStore;

// One store the contract runs against. Its name ends the test names, and make builds a new store
// for each test, in a folder that the memory store ignores.
struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<PreferenceStore>(const fs::path& folder)> make;
};

using support::PrintTo;

const StoreKind kMemory{
    "Memory", [](const fs::path&) { return std::make_unique<engine::MemoryPreferenceStore>(); }};
// The contract provokes no errors, so a single reported line fails the test.
const StoreKind kSqlite{"Sqlite", [](const fs::path& folder) {
                            return std::make_unique<SqlitePreferenceStore>(
                                folder / "profile.db", [](std::string_view line) {
                                    ADD_FAILURE() << "unexpected error: " << line;
                                });
                        }};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Members are destroyed in reverse, so the store goes before the folder that holds its file.
    support::TempFolder folder_;
    std::unique_ptr<PreferenceStore> store_ = GetParam().make(folder_.path());
};

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values(kMemory, kSqlite),
                         [](const auto& param) { return param.param.name; });

struct TypedCase {
    const char* written;
    std::function<void(PreferenceStore&)> write;
    int asInt;
    float asFloat;
    std::string asString;
};

TEST_P(PreferenceStoreContract, ReadsGiveTheValueOnlyForTheTypeWritten) {
    // The defaults passed below, -1, -1.5 and none, differ from the values written, so a fallback
    // cannot pass for a stored value. The string 12 read as an int gives -1: it is not converted.
    const std::vector<TypedCase> cases = {
        {"int", [](PreferenceStore& s) { s.setInt("k", 5); }, 5, -1.5f, "none"},
        {"negative int", [](PreferenceStore& s) { s.setInt("k", -3); }, -3, -1.5f, "none"},
        {"float", [](PreferenceStore& s) { s.setFloat("k", 0.25f); }, -1, 0.25f, "none"},
        {"string", [](PreferenceStore& s) { s.setString("k", "abc"); }, -1, -1.5f, "abc"},
        {"numeric string", [](PreferenceStore& s) { s.setString("k", "12"); }, -1, -1.5f, "12"},
        {"empty string", [](PreferenceStore& s) { s.setString("k", ""); }, -1, -1.5f, ""},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.written);
        // Otherwise a write that did nothing could pass hasKey on the last case's value.
        store_->deleteKey("k");
        c.write(*store_);
        EXPECT_TRUE(store_->hasKey("k"));
        EXPECT_EQ(store_->getInt("k", -1), c.asInt);
        EXPECT_EQ(store_->getFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(store_->getString("k", "none"), c.asString);
    }
}

TEST_P(PreferenceStoreContract, MissingKeyGivesDefaults) {
    EXPECT_FALSE(store_->hasKey("absent"));
    EXPECT_EQ(store_->getInt("absent"), 0);
    EXPECT_EQ(store_->getFloat("absent"), 0.0f);
    EXPECT_EQ(store_->getString("absent"), "");
    EXPECT_EQ(store_->getString("absent", "fallback"), "fallback");
}

TEST_P(PreferenceStoreContract, SettingAnotherTypeReplacesTheValue) {
    store_->setInt("k", 1);
    store_->setString("k", "x");
    EXPECT_EQ(store_->getInt("k", 9), 9);
    EXPECT_EQ(store_->getString("k"), "x");
    // One key holds one value, so the int must not linger as a second entry.
    EXPECT_EQ(store_->listAll().size(), 1u);
}

TEST_P(PreferenceStoreContract, DeleteRemovesOnlyThatKey) {
    store_->setInt("gone", 4);
    store_->setInt("kept", 5);
    store_->deleteKey("gone");
    store_->deleteKey("never there");
    EXPECT_FALSE(store_->hasKey("gone"));
    EXPECT_EQ(store_->getInt("gone", 7), 7);
    EXPECT_EQ(store_->getInt("kept"), 5);
}

TEST_P(PreferenceStoreContract, ListAllIsSortedAndNamesTheType) {
    // Written out of order, so a list in insertion order would fail. The float 0.1f must be listed
    // in its short form, not as 0.100000001.
    store_->setInt("b", 5);
    store_->setFloat("a", 0.1f);
    store_->setString("c", "two words");
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(store_->listAll(),
              (std::vector<Entry>{{"a", "float 0.1"}, {"b", "int 5"}, {"c", "string two words"}}));
}

TEST_P(PreferenceStoreContract, SetsInsideAFrameAreVisibleAtOnce) {
    store_->beginFrame();
    store_->setInt("k", 3);
    EXPECT_EQ(store_->getInt("k"), 3);
    store_->endFrame();
    EXPECT_EQ(store_->getInt("k"), 3);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // The callback holds this, so a store must not outlive the fixture. The path is read at the
    // call, and a test may change path_ first.
    std::unique_ptr<SqlitePreferenceStore> open() {
        return std::make_unique<SqlitePreferenceStore>(
            path_, [this](std::string_view line) { errors_.emplace_back(line); });
    }

    support::TempFolder folder_;
    fs::path path_ = folder_ / "profile.db";
    std::vector<std::string> errors_;
};

// Comparing bits tells -0.0f from 0.0f, which the == operator calls equal.
std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    // Used as a key, this must be stored as plain data; spliced into a statement it could end the
    // string and drop the table.
    const std::string injection = "x'); DROP TABLE preferences; --";
    const std::string withNul("a\0b", 3);
    const std::vector<float> floats = {0.1f, -0.0f, std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::denorm_min()};
    {
        // The block destroys the first store, so the reads after it can come only from the file.
        auto store = open();
        store->setInt("min", std::numeric_limits<int>::min());
        store->setInt("max", std::numeric_limits<int>::max());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store->setFloat("float" + std::to_string(i), floats[i]);
        }
        store->setString(injection, withNul);
        store->setString(withNul, "nul key");
        store->setString("M 107_status", "equiped");
        store->setString("retyped", "text");
        store->setFloat("retyped", 2.5f);
        store->setInt("deleted", 1);
        store->deleteKey("deleted");
    }
    auto store = open();
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(bitsOf(store->getFloat("float" + std::to_string(i), 7.0f)), bitsOf(floats[i]));
    }
    EXPECT_EQ(store->getString(injection), withNul);
    EXPECT_EQ(store->getString(withNul), "nul key");
    EXPECT_EQ(store->getString("M 107_status"), "equiped");
    EXPECT_EQ(store->getFloat("retyped"), 2.5f);
    EXPECT_EQ(store->getString("retyped", "none"), "none");
    EXPECT_FALSE(store->hasKey("deleted"));
    // Two ints, four floats, the keys injection, withNul and M 107_status, and retyped make ten;
    // retyped counts once and the deleted key not at all.
    EXPECT_EQ(store->listAll().size(), 10u);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SqlitePreferenceStoreTest, FrameChangesReachTheFileTogetherAtFrameEnd) {
    auto store = open();
    store->setInt("old", 1);
    test::RawProfile file(path_);
    store->beginFrame();
    store->setInt("a", 1);
    store->setString("b", "two");
    store->deleteKey("old");
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(file.value("a"), std::nullopt);
    EXPECT_EQ(file.value("old"), "1");
    EXPECT_EQ(store->unsavedChanges(), 3u);
    store->endFrame();
    EXPECT_EQ(file.value("a"), "1");
    EXPECT_EQ(file.value("b"), "two");
    EXPECT_EQ(file.value("old"), std::nullopt);
    EXPECT_EQ(store->unsavedChanges(), 0u);
}

TEST_F(SqlitePreferenceStoreTest, ChangesOutsideAFrameAreCommittedAtOnce) {
    auto store = open();
    test::RawProfile file(path_);
    store->setFloat("sens", 0.5f);
    EXPECT_EQ(file.value("sens"), "0.5");
    store->deleteKey("sens");
    EXPECT_EQ(file.value("sens"), std::nullopt);
}

TEST_F(SqlitePreferenceStoreTest, ATransactionCommitsItsChangesTogetherWhenTheOutermostEnds) {
    auto store = open();
    test::RawProfile file(path_);
    {
        // The transaction ends with its block; the nested one only joins it, and its end commits
        // nothing.
        engine::PreferenceTransaction purchase(*store);
        store->setInt("total_cash", 700);
        {
            engine::PreferenceTransaction nested(*store);
            store->setString("AK 47_status", "purchased");
        }
        EXPECT_EQ(file.value("AK 47_status"), std::nullopt) << "the inner end committed";
        EXPECT_EQ(file.value("total_cash"), std::nullopt);
    }
    EXPECT_EQ(file.value("total_cash"), "700");
    EXPECT_EQ(file.value("AK 47_status"), "purchased");
    // Inside a frame the frame's end is the commit.
    store->beginFrame();
    {
        engine::PreferenceTransaction claim(*store);
        store->setInt("total_cash", 800);
    }
    EXPECT_EQ(file.value("total_cash"), "700");
    store->endFrame();
    EXPECT_EQ(file.value("total_cash"), "800");
}

// Caps the size of every file this process writes, as a full disk would, until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which kills the process by default. Ignored, it
        // lets the write fail with EFBIG, an error the store can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops. The hard one stays, since a process without privileges could
        // not raise it again to restore the old state.
        const rlimit limited{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the signal handler is put back, so no write meets the low limit
    // with the default action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SqlitePreferenceStoreTest, FailedCommitKeepsTheChangesAndSucceedsOnRetry) {
    auto store = open();
    store->setInt("frame", 1);
    const std::string big(std::size_t{64} * 1024, 'x');
    std::size_t unsavedWhileFull = 0;
    {
        // Capped at its current size, the write-ahead log cannot grow, so appending the commit
        // fails. The store must stay open, as SQLite normally removes this file when the last
        // connection closes.
        FileSizeLimit full(fs::file_size(fs::path(path_.string() + "-wal")));
        store->beginFrame();
        store->setInt("frame", 2);
        store->setString("big", big);
        store->endFrame();
        // An empty frame's end tries the kept changes again and fails too, without a second error
        // line.
        store->beginFrame();
        store->endFrame();
        unsavedWhileFull = store->unsavedChanges();
    }
    EXPECT_EQ(unsavedWhileFull, 2u);
    ASSERT_EQ(errors_.size(), 1u) << "one line for a run of failures";
    EXPECT_NE(errors_[0].find("could not save"), std::string::npos) << errors_[0];
    EXPECT_EQ(store->getInt("frame"), 2);
    {
        test::RawProfile file(path_);
        EXPECT_EQ(file.integrity(), "ok");
        EXPECT_EQ(file.value("frame"), "1");
        EXPECT_EQ(file.value("big"), std::nullopt);
    }
    // With room again the next frame end commits both changes, though this frame sets none.
    store->beginFrame();
    store->endFrame();
    EXPECT_EQ(store->unsavedChanges(), 0u);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("saved again"), std::string::npos) << errors_[1];
    store.reset();
    EXPECT_EQ(open()->getString("big"), big);
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsMovedAsideAndANewProfileStarts) {
    // SQLite files begin with a fixed header, which 8192 # characters lack.
    const std::string garbage(8192, '#');
    std::ofstream(path_, std::ios::binary) << garbage;
    open()->setInt("after", 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("profile.db.broken-1"), std::string::npos) << errors_[0];
    std::ostringstream kept;
    kept << std::ifstream(folder_ / "profile.db.broken-1", std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), garbage);
    EXPECT_EQ(open()->getInt("after"), 1);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, UnopenablePathWorksFromMemory) {
    // A regular file as a parent folder makes the path unopenable even for root.
    std::ofstream(folder_ / "file") << "a file where a folder should be";
    path_ = folder_ / "file" / "profile.db";
    auto store = open();
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("in memory"), std::string::npos) << errors_[0];
    EXPECT_EQ(store->saveStatus(), engine::SaveStatus::MemoryOnly);
    store->beginFrame();
    store->setInt("k", 2);
    store->endFrame();
    EXPECT_EQ(store->getInt("k"), 2);
    EXPECT_EQ(errors_.size(), 1u);
}

// The folders it makes are the owner's alone, whatever the umask.
TEST_F(SqlitePreferenceStoreTest, CreatesMissingFoldersForItsOwnerOnly) {
    path_ = folder_ / "a" / "b" / "profile.db";
    // A zero umask takes nothing away, so mode 0700 on the folders must come from the request
    // itself. The mask is process-wide and is put back right after.
    const mode_t before = ::umask(0);
    open()->setInt("k", 1);
    ::umask(before);
    EXPECT_EQ(open()->getInt("k"), 1);
    EXPECT_TRUE(errors_.empty());
    for (const fs::path& made : {folder_ / "a", folder_ / "a" / "b"}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
}

// The runtime takes the user's data folder from the environment only when its options name none.
TEST(SqlitePreferenceStorePath, TheDefaultProfileLivesInTheUserDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(SqlitePreferenceStore::defaultPath(Runtime().userDataDir()),
              fs::path("/srv/data/dunmere/profile.db"));
    RuntimeOptions chosen;
    // A folder named in the options wins over the variable, still set here, and is used as given,
    // with no dunmere added.
    chosen.userDataDir = "/opt/saves";
    EXPECT_EQ(Runtime(std::move(chosen)).userDataDir(), fs::path("/opt/saves"));
    ::unsetenv("XDG_DATA_HOME");
    const fs::path home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The fallback can be predicted only from an absolute HOME.
    if (home.is_absolute()) {
        EXPECT_EQ(SqlitePreferenceStore::defaultPath(Runtime().userDataDir()),
                  home / ".local/share/dunmere/profile.db");
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
