/*
 * Forks a process that commits numbered frames to a profile, kills it with SIGKILL after a random
 * delay of up to 20 ms, and inspects the file it leaves. The child sends each frame's number
 * through a pipe once the frame has ended, so the parent knows which frames must be in the file.
 * The rounds share one path, and each child goes on from the number stored there, so a loss would
 * also show against earlier rounds.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/SqlitePreferenceStore.h"
#include "support/RawProfile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChildFailed = 3;

// Writes frames until killed. Every frame sets several keys derived from its number, so a frame
// that reached the file only in part shows up as keys that disagree.
[[noreturn]] void writeFramesUntilKilled(const fs::path& path, int reportFd) {
    // A line logged by the store ends the child with exit code 3, which the parent sees as a round
    // that was not killed.
    engine::SqlitePreferenceStore store(path, [](std::string_view) { ::_exit(kChildFailed); });
    for (int frame = store.getInt("frame") + 1;; ++frame) {
        store.beginFrame();
        store.setInt("frame", frame);
        store.setInt("triple", 3 * frame);
        store.setFloat("half", 0.5f * static_cast<float>(frame));
        store.setString("text", "frame " + std::to_string(frame));
        store.endFrame();
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(kChildFailed);
    }
}

// The last frame number the child reported before the pipe closed; 0 when none.
int lastReported(int readFd) {
    int last = 0;
    int frame = 0;
    while (::read(readFd, &frame, sizeof frame) == sizeof frame) last = frame;
    return last;
}

struct Round {
    int reported = 0;
    bool killed = false;
};

Round runAndKill(const fs::path& path, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Does not return, so the child never goes on into the parent's code or the remaining
        // tests.
        writeFramesUntilKilled(path, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Round round;
    // Numbers written before the kill stay in the pipe. With the child dead and this side's write
    // end closed, read() returns 0 after the last one instead of blocking.
    round.reported = lastReported(fds[0]);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ::close(fds[0]);
    return round;
}

int storedFrame(const test::RawProfile& file) {
    const auto frame = file.value("frame");
    return frame ? std::stoi(*frame) : 0;
}

void expectWholeFrames(const test::RawProfile& file, int frame) {
    if (frame == 0) return;
    EXPECT_EQ(file.value("triple"), std::to_string(3 * frame));
    // A missing key becomes NaN, which equals nothing, so it fails here.
    EXPECT_EQ(std::stod(file.value("half").value_or("nan")), 0.5 * frame);
    EXPECT_EQ(file.value("text"), "frame " + std::to_string(frame));
}

TEST(SqliteCrashTest, KilledWriterLosesNoReportedFrameAndLeavesAnIntactFile) {
    const int kills = std::getenv("CI") ? 200 : 40;
    support::TempFolder folder;
    const fs::path path = folder / "profile.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int stored = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Round round = runAndKill(path, std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(round.killed) << "the writer stopped by itself (it logged an error)";
        if (!fs::exists(path)) {
            ASSERT_EQ(stored, 0) << "the profile file vanished";
            continue;  // killed before the file was created
        }
        test::RawProfile file(path);
        ASSERT_EQ(file.integrity(), "ok");
        const int frame = storedFrame(file);
        // The file may be ahead of the report: a kill between endFrame and write() can leave frame
        // 8 stored with only 7 reported.
        ASSERT_GE(frame, round.reported);
        ASSERT_GE(frame, stored) << "a committed frame went missing";
        expectWholeFrames(file, frame);
        stored = frame;
    }
    EXPECT_GT(stored, 0) << "the writer never got to commit a frame; the kills tested nothing";
}

}  // namespace
