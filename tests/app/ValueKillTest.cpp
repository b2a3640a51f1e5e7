/*
 * Forks the game into child processes that play short console scripts on a profile database, and
 * compares what the database holds afterwards. For each path, one child prepares a starting
 * profile, a second plays the path unharmed to learn which keys change and at which write numbers,
 * and further children replay it from a fresh copy with a kill armed at a chosen write. Children
 * report through a pipe as their last act, so a killed one reports nothing and is judged by its
 * database alone. The replays must issue the same writes as the measured run, which is why seed,
 * clock and frame step are fixed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdSettings.h"
#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "profile/UpdateSettings.h"
#include "scenes/Registry.h"
#include "support/NamedCases.h"
#include "support/PowerCutVfs.h"
#include "support/TempFolder.h"

// Every change that moves value is killed at the profile's file seam, before, inside and after
// its commit, and the profile read after the restart must hold the whole change or none of it.
// The test kills just before each path's commit and just after it; DUNMERE_KILL_SWEEP=1
// (`make kill-sweep`) kills at every write of each path as well.
namespace app {
namespace {

namespace fs = std::filesystem;

using Profile = std::map<std::string, std::string>;

// One value-moving action split into three scripts, so that only the writes of the last one are
// measured and killed. The setup runs in a process of its own, so its results reach the path only
// through the profile file.
struct PathCase {
    const char* name;
    std::string setup;    // run once, to the profile every run starts from
    std::string prelude;  // run before the path (pages opened)
    std::string path;     // the commands whose profile changes must move together
};

std::string openTasks() {
    return "step 3\nclick Canvas/MainMenu/Tasks\nstep 2\n";
}

const std::string kOpenItems = "step 5\nclick Canvas/MainMenu/Items\nstep 10\n";
const std::string kOpenGuns = "step 30\nclick Canvas/MainMenu/Guns\nstep 10\n";
// The setup for the reward cases: it stores the preferences of a finished hunt directly, so no
// hunt has to be played before the reward is collected.
const std::string kWonHunt =
    "pref set GPSeason string Spring\npref set GPSeries string Sniper\n"
    "pref set GameStatus string GameUp\npref set CashReward int 300\n"
    "pref set GoldReward int 5\npref set XpReward int 10\npref set LevelBonus int 50\n"
    "pref set PlayerGameScore int 100\n";
const std::string kCollect = "click \"Canvas/GameUp Menu/Panel/Collect\"\n";

// Where a setup already clicks the button that the path clicks, as in ItemUpgrade, the path tests
// the second press: the first has changed the profile that every run starts from.
const PathCase kPaths[] = {
    {"GunPurchase", "", kOpenGuns, "click Canvas/GunStore/Action\n"},
    {"ItemPurchase", "", kOpenItems, "click Canvas/PlayerStore/Melee/Action\n"},
    {"ItemUpgrade", kOpenItems + "click Canvas/PlayerStore/Melee/Action\n", kOpenItems,
     "click Canvas/PlayerStore/Melee/Action\n"},
    {"FreeCash", "", "step 5\nclick Canvas/Header/FreeCash\nstep 2\n",
     "click Canvas/FreeCash/MainPanel/TimerReward\n"},
    {"EnergyPurchase", "pref set curr_energy int 5\n",
     "step 5\nclick Canvas/MainMenu/BuyEnergy\nstep 2\n",
     "click Canvas/EnergyPurchase/Panel/Action\n"},
    {"MissionEnergy",
     kOpenGuns + "click Canvas/GunStore/Action\nstep 2\nclick Canvas/PopUp/Panel/Action\n"
                 "step 2\nclick Canvas/GunStore/Action\nstep 2\n",
     "step 5\nclick Canvas/MainMenu/Campaign\nstep 10\n", "click Canvas/MissionSelection/Play\n"},
    {"SeasonPurchase", "pref set total_gold int 500\n",
     "wait 0.5\nclick Canvas/MainMenu/Hunting\nwait 0.5\nclick Canvas/SeasonSelection/Snow\n",
     "click Canvas/PopUp/Panel/Action\n"},
    {"HuntEnergy", "pref set Sniper_CurrentGunName string \"M 107\"\n",
     "wait 0.5\nclick Canvas/MainMenu/Hunting\nwait 0.5\nclick Canvas/SeasonSelection/Spring\n"
     "wait 1\n",
     "click Canvas/LevelSelection/Play\n"},
    {"SeriesHuntEnergy", "",
     "wait 0.5\nclick Canvas/MainMenu/Hunting\nwait 0.5\nclick Canvas/SeasonSelection/Series/"
     "Rifle\n",
     "click Canvas/SeasonSelection/Series/Play\n"},
    {"TaskClaim",
     openTasks() + "pref set Daily_Chiefs_kills int 50\nbroadcast Canvas UpdateRecords\n",
     openTasks(), "click Canvas/Tasks/DailyTasks/List/kill_target_Taskday_1/Claim\n"},
    {"AchievementClaim",
     "pref set curr_lvl int 5\n" + openTasks() + "broadcast Canvas UpdateRecords\n",
     openTasks() + "click Canvas/Tasks/AchievementsTab\nstep 1\n",
     "click Canvas/Tasks/GameAch/List/ach_level_Achi/Claim\n"},
    {"RewardCollect", kWonHunt, "wait 2\n", kCollect},
    {"RewardDoubledAndCollected", kWonHunt,
     "wait 2\nclick \"Canvas/GameUp Menu/Panel/Double\"\nwait 6\n", kCollect},
};

bool fullSweep() {
    const char* sweep = std::getenv("DUNMERE_KILL_SWEEP");
    return sweep && std::string(sweep) == "1";
}

// What a child run reports through its pipe: the write count after each part, and the profile
// in memory before and after the path (outside a frame and a transaction, also what the file
// holds then).
struct Marks {
    // Writes counted up to here belong to opening the store, loading the scene and the prelude.
    long afterPrelude = 0;
    // The path's own writes are those numbered from afterPrelude + 1 up to this count.
    long afterPath = 0;
    // Also includes the closing frames and the shutdown of the runtime, so it shows whether a
    // write after the path exists at all.
    long total = 0;
};

Profile asProfile(const engine::PreferenceStore& store) {
    Profile profile;
    for (auto& [key, value] : store.listAll()) profile.emplace(key, value);
    return profile;
}

// Sends the length first so that the reader knows where one profile ends and the next begins. A
// short write ends the child with a nonzero status, which the parent sees as a run that did not
// finish.
void writeAll(int fd, const std::string& bytes) {
    const std::size_t size = bytes.size();
    if (::write(fd, &size, sizeof size) != sizeof size) ::_exit(4);
    if (::write(fd, bytes.data(), size) != static_cast<ssize_t>(size)) ::_exit(4);
}

// Each entry takes two lines, so neither a key nor a value may contain a newline, or parsed()
// would pair up the wrong lines.
std::string serialized(const Profile& profile) {
    std::string text;
    for (const auto& [key, value] : profile) text += key + '\n' + value + '\n';
    return text;
}

// The game in a child process on the profile at `path`, seen through the cutting VFS; killed at
// write `killAt` (0: never). Reports its marks and profiles on `fd`, then ends without the
// parent's test machinery.
[[noreturn]] void playChild(const fs::path& path, const PathCase& c, bool runPath, long killAt,
                            int fd) {
    test::PowerCutVfs vfs;
    // The kill is armed before the store opens, because write numbers count from the opening and
    // not from the start of the path.
    vfs.armKill(killAt);
    support::TempFolder noCopies;
    engine::SqliteSettings settings;
    settings.vfs = test::PowerCutVfs::kName;
    settings.quitPause = std::chrono::milliseconds(0);
    Marks marks;
    std::string before;
    std::string after;
    {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        // A fixed seed and start time keep the runs alike, so a write number measured in the
        // unharmed run points at the same place in a killed one.
        options.seed = 7;
        options.clockStart = engine::DateTime(2026, 6, 1, 12, 0, 0);
        options.preferences = std::make_unique<engine::SqlitePreferenceStore>(
            path, [](std::string_view) {}, settings);
        engine::Runtime runtime(std::move(options));
        runtime.state<game::UpdateSettings>().persistentFolder = noCopies.path();
        // The rewarded video that doubles a reward plays in the test mode.
        runtime.state<game::AdSettings>().forcedMode = game::AdMode::Test;
        scenes::registerAll(runtime.scenes());
        std::ostringstream out;
        Console console(runtime, out, 1.0f / 60);
        auto run = [&](const std::string& script) {
            std::istringstream lines(script);
            // A script that fails ends the child with status 3, and the game's output goes to
            // stderr because the parent never receives it.
            if (console.run(lines) != 0) {
                std::cerr << out.str();
                ::_exit(3);
            }
        };
        runtime.loadSceneNow(*runtime.scenes().indexOf("Main"));
        if (!runPath) {
            run(c.setup);
        } else {
            run(c.prelude);
        }
        // Read before the profile is listed and before the path runs, so the next write is the
        // first that can belong to the path.
        marks.afterPrelude = vfs.operations();
        before = serialized(asProfile(runtime.preferences()));
        if (runPath) run(c.path);
        marks.afterPath = vfs.operations();
        after = serialized(asProfile(runtime.preferences()));
        // Lets the game run on after the path, giving it the chance to issue the later write at
        // which the last kill is aimed.
        run("step 5\n");
    }
    // The block above has ended, so the runtime and its store are closed and their final writes
    // are in the count. The VFS is declared outside the block because it has to outlive the store
    // using it.
    marks.total = vfs.operations();
    if (::write(fd, &marks, sizeof marks) != sizeof marks) ::_exit(4);
    writeAll(fd, before);
    writeAll(fd, after);
    ::_exit(0);
}

// The counterpart of writeAll. A missing length gives an empty string.
std::string readSized(int fd) {
    std::size_t size = 0;
    if (::read(fd, &size, sizeof size) != sizeof size) return {};
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        // A pipe may deliver fewer bytes than asked for, so reading goes on until the announced
        // size has arrived or the writer is gone.
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

Profile parsed(const std::string& text) {
    Profile profile;
    std::istringstream lines(text);
    std::string key;
    std::string value;
    while (std::getline(lines, key) && std::getline(lines, value)) profile.emplace(key, value);
    return profile;
}

// How a child ended and what it reported. A child that was killed before its report leaves the
// marks at zero and both profiles empty; if the pipe or the fork's child fails, neither flag is
// set.
struct ChildRun {
    bool killed = false;
    bool finished = false;
    Marks marks;
    Profile before;
    Profile after;
};

ChildRun runChild(const fs::path& path, const PathCase& c, bool runPath, long killAt) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Does not return, so the child never runs on into the parent's half of this function or
        // the rest of the test.
        playChild(path, c, runPath, killAt, fds[1]);
    }
    ::close(fds[1]);
    ChildRun run;
    // The parent's copy of the write end is closed by now; with it open, this read would wait
    // forever for a child that died without reporting.
    if (::read(fds[0], &run.marks, sizeof run.marks) == sizeof run.marks) {
        run.before = parsed(readSized(fds[0]));
        // Both profiles are read before waiting for the child: one larger than the pipe's buffer
        // would otherwise block the child in its write while the parent waits for it to exit.
        run.after = parsed(readSized(fds[0]));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The profile as the next start finds it.
Profile restarted(const fs::path& path) {
    // Opened without the settings that name the cutting VFS. SQLite recovers the database from its
    // log on opening, as it would at a real restart.
    const engine::SqlitePreferenceStore store(path, [](std::string_view) {});
    return asProfile(store);
}

// The database is copied with its side files, and old ones are removed even if the source has
// none. A -wal file left by an earlier kill would otherwise sit beside a database it does not
// belong to.
void copyProfile(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(to.string() + suffix);
        if (fs::exists(from.string() + suffix)) {
            fs::copy_file(from.string() + suffix, to.string() + suffix);
        }
    }
}

// The keys the path changed, with their values before and after it.
std::map<std::string, std::pair<std::string, std::string>> changes(const Profile& before,
                                                                   const Profile& after) {
    // Keys from both sides are gathered, so an entry the path created or deleted counts as a
    // change too.
    std::set<std::string> keys;
    for (const auto& entry : before) keys.insert(entry.first);
    for (const auto& entry : after) keys.insert(entry.first);
    std::map<std::string, std::pair<std::string, std::string>> changed;
    for (const std::string& key : keys) {
        const auto was = before.find(key);
        const auto is = after.find(key);
        const std::string from = was == before.end() ? "(none)" : was->second;
        const std::string to = is == after.end() ? "(none)" : is->second;
        if (from != to) changed.emplace(key, std::make_pair(from, to));
    }
    return changed;
}

// Uses the same "(none)" marker as changes(), so a key that is absent before and after the restart
// compares equal.
std::string valueIn(const Profile& profile, const std::string& key) {
    const auto found = profile.find(key);
    return found == profile.end() ? "(none)" : found->second;
}

using support::PrintTo;

class ValueKill : public ::testing::TestWithParam<PathCase> {};

TEST_P(ValueKill, AKillAnywhereLeavesTheWholeChangeOrNone) {
    const PathCase& c = GetParam();
    support::TempFolder folder;
    const fs::path start = folder / "start.db";
    const fs::path work = folder / "profile.db";
    ASSERT_TRUE(runChild(start, c, false, 0).finished) << "the setup failed";
    copyProfile(start, work);
    // The measuring run: its marks give the kill points, and its two profiles give the only
    // outcomes accepted later.
    const ChildRun whole = runChild(work, c, true, 0);
    ASSERT_TRUE(whole.finished) << "the path failed without a kill";
    const auto changed = changes(whole.before, whole.after);
    ASSERT_FALSE(changed.empty()) << "the path changed nothing; the kills would test nothing";
    ASSERT_GT(whole.marks.afterPath, whole.marks.afterPrelude) << "the path wrote nothing";

    // Before the commit's first write and at the first write after it; the sweep, at every write
    // of the commit too.
    const long first = whole.marks.afterPrelude + 1;
    // With 40 writes after the prelude and 46 after the path, first is 41 and last is 46. The
    // short test kills at 41 and 47, and the sweep at each write from 41 to 47.
    const long last = whole.marks.afterPath;
    std::vector<long> points = {first, last + 1};
    if (fullSweep()) {
        points.clear();
        for (long k = first; k <= last + 1; ++k) points.push_back(k);
    }
    int none = 0;
    int all = 0;
    for (const long k : points) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        // Each kill starts from the prepared profile again, so damage or progress from one run
        // cannot reach the next.
        copyProfile(start, work);
        const ChildRun run = runChild(work, c, true, k);
        // A kill point past the run's total number of writes is never reached. Then the child must
        // finish normally, and the profile must still hold one of the two outcomes.
        ASSERT_TRUE(run.killed || (k > whole.marks.total && run.finished));
        const Profile found = restarted(work);
        int fromBefore = 0;
        int fromAfter = 0;
        // Each changed key is compared with both outcomes. With three changed keys, counts of 3
        // and 0 mean nothing was kept and 0 and 3 mean all was; 2 and 1 is a torn change.
        for (const auto& [key, values] : changed) {
            const std::string value = valueIn(found, key);
            fromBefore += value == values.first ? 1 : 0;
            fromAfter += value == values.second ? 1 : 0;
        }
        const int keys = static_cast<int>(changed.size());
        std::string detail;
        for (const auto& [key, values] : changed) {
            detail += key + ": " + values.first + " -> " + values.second + ", found " +
                      valueIn(found, key) + "\n";
        }
        EXPECT_TRUE(fromBefore == keys || fromAfter == keys) << "half a change:\n" << detail;
        none += fromBefore == keys ? 1 : 0;
        all += fromAfter == keys && fromBefore != keys ? 1 : 0;
    }
    std::cout << "value kills: " << c.name << ": " << points.size() << " kills over writes "
              << first << ".." << last + 1 << " (" << changed.size() << " keys), " << none
              << " none, " << all << " whole\n";
    // Both outcomes have to occur. If every kill gave the same one, the kill points would have
    // missed the commit and the check above would prove little.
    EXPECT_GT(none, 0) << "no kill fell before the commit";
    EXPECT_GT(all, 0) << "no kill fell after the commit";
}

INSTANTIATE_TEST_SUITE_P(Paths, ValueKill, ::testing::ValuesIn(kPaths), support::CaseName());

}  // namespace
}  // namespace app
