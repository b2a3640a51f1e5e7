// The profile store's hot paths. Reads and sets touch only the in-memory mirror and should stay
// under a microsecond; the frame-end commit of a busy frame (20 keys, fsync'd) under a
// millisecond. Run a Release build with --benchmark_repetitions=9 and compare the medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Figures.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProfileKeys = 200;  // about the size of a played profile
constexpr int kKeysPerFrame = 20;

class Profile {
public:
    Profile() {
        store_ = std::make_unique<engine::SqlitePreferenceStore>(folder_ / "profile.db");
        store_->beginFrame();
        for (const std::string& key : keys_) store_->setInt(key, 1);
        store_->endFrame();
    }
    ~Profile() {
        store_.reset();  // closes the database before its folder goes
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    engine::SqlitePreferenceStore& store() { return *store_; }
    const std::string& key(int index) const { return keys_[index % kProfileKeys]; }

private:
    static std::vector<std::string> makeKeys() {
        std::vector<std::string> keys;
        for (int i = 0; i < kProfileKeys; ++i)
            keys.push_back("DunmerePrimary_Key" + std::to_string(i));
        return keys;
    }

    support::TempFolder folder_;
    std::vector<std::string> keys_ = makeKeys();
    std::unique_ptr<engine::SqlitePreferenceStore> store_;
};

void PreferenceGet(benchmark::State& state) {
    Profile profile;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(profile.store().getInt(profile.key(i++)));
}

// Inside a frame, as the game sets keys; the commit is left to the frame end outside the timing.
void PreferenceSet(benchmark::State& state) {
    Profile profile;
    profile.store().beginFrame();
    int i = 0;
    for (auto _ : state) {
        profile.store().setInt(profile.key(i), i);
        ++i;
    }
    profile.store().endFrame();
}

void PreferenceFrameCommit(benchmark::State& state) {
    Profile profile;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        profile.store().beginFrame();
        for (int k = 0; k < kKeysPerFrame; ++k) profile.store().setInt(profile.key(k), frame);
        profile.store().endFrame();
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerFrame);
}

BENCHMARK(PreferenceGet);
BENCHMARK(PreferenceSet);
BENCHMARK(PreferenceFrameCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
