// One headless frame of a campaign mission in the whole "GamePlay" scene (board, HUD with every
// enemy's marker, player rig, sound), timed frame by frame after a warm-up (the load excluded);
// each case reports the median, p99 and worst frame and the counts that prove its setup.
//
//   DensestLayout      the fortress (level 10) with its reinforcement wave brought in at once,
//                      so all 32 soldiers are in play; alerted, firing, the player walking and
//                      firing. Goal: a median under 30 us.
//   Soldiers/N/mode    a generated layout of N soldiers on one field: idle (nobody alerted),
//                      standing (all alerted and firing from their places) or walking (as
//                      standing, with one soldier in ten running a long attack route across the
//                      field, so about that many are on the move in any frame).
//   Floor/N/mode       the same scene's lower bound: DetourCrowd's own update, the shots of a
//                      frame as bare nearest-hit rays along the lines the soldiers fire on
//                      (from shooters spread over the whole field, as the frame's are), one
//                      read of each soldier's state.
// Goals: 3,000 standing median <= 1.0 ms, p99 <= 3 ms, max <= 5 ms; 3,000 walking median <= 1.5
// ms, p99 <= 3 ms, max <= 5 ms; 10,000 standing median <= 4 ms, p99 <= 8 ms; every median within
// 3x its floor; 3,000 standing under 64 MiB resident at its peak, its load included, with the
// navigation cache warm (run it alone with --benchmark_filter for the resident figure of that
// scene only). The cases keep their navigation meshes where the game does, in a cache folder:
// $DUNMERE_BENCH_NAVCACHE, else dunmere-bench-navcache in the system's temporary folder; the
// first run of a layout builds its mesh, later runs read it (navmesh_warm says which; remove the
// folder for the cold figure).
//
// Before timing, each case checks what it claims: every soldier's agent on the navigation mesh,
// every soldier's marker on the HUD, and in combat every soldier alerted; after timing, that
// every soldier is still in play and, walking, that soldiers walked. A case whose scene falls
// short fails instead of measuring less.
// Counters besides the frame times: alive, alerted, moving (mean per frame), shots_per_frame
// (mean) and shots_max (the most in one frame), allocs_per_frame (every malloc of the process,
// C++ new included, during the timed frames), VmRSS_MiB and VmHWM_MiB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "Figures.h"
#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "menus/Message_Popup.h"
#include "mission/GameManager.h"
#include "mission/RespawnController.h"
#include "opponents/AIController.h"
#include "opponents/ModifiedHealthBar.h"
#include "opponents/NPCAttack.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDensestLevel = 10;
constexpr int kSettleFrames = 300;
constexpr int kAimUpFrames = 30;
// The player walks forward and back, turning about every two seconds.
constexpr int kWalkTurnFrames = 120;
constexpr float kSoldierSpacing = 5;
// One soldier in this many walks in the walking cases.
constexpr int kWalkerEvery = 10;
// Frames played to count the floor's shots per frame, untimed.
constexpr int kShotSampleFrames = 600;
// Metres per second above which an agent counts as moving.
constexpr float kMovingSpeed = 0.1f;
// Where a soldier's shot starts, above its feet.
constexpr engine::Vec3 kMuzzle{0, 1.35f, 0};
// Metres from a soldier's axis to beyond its capsule (radius 0.4).
constexpr float kOutsideOwnCapsule = 0.45f;

std::filesystem::path navCacheFolder() {
    if (const char* folder = std::getenv("DUNMERE_BENCH_NAVCACHE"); folder && *folder) {
        return folder;
    }
    return std::filesystem::temp_directory_path() / "dunmere-bench-navcache";
}

std::size_t keptMeshes(const std::filesystem::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        if (file.path().extension() == ".navmesh") ++count;
    }
    return count;
}

enum class Mode { Idle, Standing, Walking };

bool combat(Mode mode) {
    return mode != Mode::Idle;
}

// N soldiers in a square in front of the player, firing from where they stand; in the walking
// layout every tenth one runs an attack route from one side of the field to the other and back.
std::string generatedLevels(int soldiers, Mode mode) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(soldiers))));
    const float width = kSoldierSpacing * static_cast<float>(side);
    const float depth = width;
    std::ostringstream xml;
    xml << "<Levels><Level name=\"Field\" gun=\"Assault\" health=\"100\" enemyCount=\"" << soldiers
        << "\" start=\"0 1.8 0\" startYaw=\"180\" movePoint=\"0 0 -6\">"
        << "<Briefing title=\"Field\" message=\"Soldiers.\" hint=\"\" view=\"0 5 -20\""
        << " viewYaw=\"180\" offset=\"0 3 12\" firstEnemy=\"\"/>"
        << "<Ground name=\"Ground\" center=\"0 -0.1 " << -(10 + depth / 2) << "\" size=\""
        << width + 20 << " 0.2 " << depth + 40 << "\"/>";
    const float left = -width / 2;
    const float right = width / 2;
    for (int i = 0; i < soldiers; ++i) {
        const float x = kSoldierSpacing * (static_cast<float>(i % side) - side / 2.0f);
        const float z = -15 - kSoldierSpacing * static_cast<float>(i / side);
        xml << "<Enemy name=\"Soldier" << i << "\" position=\"" << x << " 0 " << z << "\"";
        if (mode == Mode::Walking && i % kWalkerEvery == 0) {
            xml << " kind=\"Attacking\" patrol=\"" << x << " 0 " << z << "\" attack=\"" << right
                << " 0 " << z + 1 << "; " << left << " 0 " << z + 1 << "; " << right << " 0 "
                << z + 1 << "; " << left << " 0 " << z + 1 << "\" runSpeed=\"2\"";
        } else {
            xml << " kind=\"Static\"";
        }
        xml << " damage=\"1\" fireInterval=\"2.5\"/>";
    }
    xml << "</Level></Levels>";
    return xml.str();
}

// What a frame did, counted outside its timing.
struct FrameCounts {
    int shots = 0;
    int moving = 0;
};

// A campaign mission after its briefing, with what its benchmark checks and drives.
class Mission {
public:
    // The shipped layouts, level `level`.
    explicit Mission(int level) { load(DUNMERE_DATA_DIR, level); }
    // A data folder whose campaign file holds one generated layout.
    explicit Mission(const std::string& levels) {
        // Beside the generated layout, copies of what a campaign mission also reads: the
        // catalogue and the structures' kinds.
        const std::filesystem::path shipped(DUNMERE_DATA_DIR);
        std::filesystem::create_directories(data_.path() / "Levels");
        std::filesystem::copy(shipped / "CustomData", data_.path() / "CustomData",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(shipped / "Levels" / "Structures.xml",
                                   data_.path() / "Levels" / "Structures.xml");
        data_.write("Levels/Dunmere.xml", levels);
        load(data_.path(), 1);
    }

    engine::Runtime& runtime() { return *runtime_; }
    game::GameManager& board() { return *game::GameManager::Instance(*runtime_); }
    engine::Vec3 playerPosition() const { return player_->transform().position(); }
    // What the soldiers fire at: the camera's target.
    engine::Vec3 aimPoint() const {
        const auto* camera = runtime_->findObjectOfType<kit::CameraControl>();
        return camera && camera->TargetPos ? camera->TargetPos->transform().position()
                                           : playerPosition();
    }
    // The navigation mesh came from the cache folder, not from a build.
    bool navMeshWarm() const { return navMeshWarm_; }

    // The soldiers of the layout in play.
    std::vector<game::AIController*> soldiers() const {
        return runtime_->findObjectsOfType<game::AIController>();
    }

    void bringWaveNow() {
        game::LevelManager& layout = *board().currentLayout();
        layout.isRespawn = false;
        auto* wave = layout.RespawnObject->getComponent<game::RespawnController>();
        for (auto& enemy : wave->RespawnObjects) {
            auto* ai = enemy->getComponent<game::AIController>();
            ai->setEnabled(false);
            enemy->setActive(true);
            ai->setEnabled(true);
        }
        keepParts();
    }

    // Fills the input of the next frame: in combat the player looks up into the sky (so the
    // soldiers stay alive), walks and keeps firing; the soldiers' fire never brings it down.
    void drive(bool inCombat, int frame) {
        engine::Input& input = runtime_->input();
        player_->hitPoints = 1e9f;
        if (!inCombat) return;
        input.setAxis("Mouse Y", frame < kAimUpFrames ? 5.0f : 0.0f);
        input.setAxis("Joystick Move Y", (frame / kWalkTurnFrames) % 2 == 0 ? 1.0f : -1.0f);
        board().inputcontroller->FireButton(true);
    }

    // Plays one driven frame and counts what it did; `us` gets its time when given.
    FrameCounts frame(bool inCombat, double* us = nullptr, std::uint64_t* allocated = nullptr) {
        const std::vector<int> before = burstShots();
        drive(inCombat, played_++);
        const std::uint64_t allocationsBefore = bench::allocations();
        const auto start = std::chrono::steady_clock::now();
        runtime_->step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        if (allocated) *allocated += bench::allocations() - allocationsBefore;
        if (us) *us = std::chrono::duration<double, std::micro>(end - start).count();
        return counts(before);
    }

    void play(bool inCombat, int frames) {
        for (int i = 0; i < frames; ++i) frame(inCombat);
    }

private:
    void load(const std::filesystem::path& dataDir, int level) {
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.seed = 5;
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
        const std::filesystem::path cache = navCacheFolder();
        std::filesystem::create_directories(cache);
        runtime_->state<engine::NavCacheSettings>().folder = cache;
        const std::size_t meshesBefore = keptMeshes(cache);
        scenes::registerAll(runtime_->scenes());
        auto& prefs = runtime_->preferences();
        prefs.setString(game::keys::GPSeason, "Dunmere");
        prefs.setString(game::keys::GPSeries, "Primary");
        prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), level);
        runtime_->loadSceneNow(*runtime_->scenes().indexOf("GamePlay"));
        runtime_->step(kFrame);
        auto* briefing = runtime_->findObjectOfType<game::Message_Popup>();
        if (!briefing) {
            // A refused mission has no briefing: nothing after this would measure anything.
            std::fprintf(stderr, "campaign_frame: campaign level %d did not load from %s\n", level,
                         dataDir.c_str());
            for (const engine::LogLine& line : runtime_->log().lines()) {
                if (line.level == engine::LogLevel::Warning ||
                    line.level == engine::LogLevel::Error) {
                    std::fprintf(stderr, "  %s\n", line.text.c_str());
                }
            }
            std::exit(1);
        }
        briefing->Exit();
        player_ = runtime_->findObjectOfType<kit::FPSPlayer>();
        navMeshWarm_ = keptMeshes(cache) == meshesBefore;
        keepParts();
    }

    // The soldiers' guns and agents, looked up once: counting a frame must not cost frames.
    void keepParts() {
        guns_ = runtime_->findObjectsOfType<game::NPCAttack>();
        agents_.clear();
        for (const game::AIController* soldier : soldiers()) {
            agents_.push_back(soldier->object().getComponent<engine::NavMeshAgent>());
        }
    }

    std::vector<int> burstShots() const {
        std::vector<int> shots;
        shots.reserve(guns_.size());
        for (const game::NPCAttack* gun : guns_) shots.push_back(gun->shotsInBurst());
        return shots;
    }

    // A gun's burst count only grows within a burst and starts again from zero at the next:
    // a count below the one before means a new burst of that many shots.
    FrameCounts counts(const std::vector<int>& before) const {
        FrameCounts counted;
        for (std::size_t i = 0; i < guns_.size(); ++i) {
            const int now = guns_[i]->shotsInBurst();
            counted.shots += now >= before[i] ? now - before[i] : now;
        }
        for (const engine::NavMeshAgent* agent : agents_) {
            if (agent && agent->velocity().length() > kMovingSpeed) ++counted.moving;
        }
        return counted;
    }

    support::TempFolder data_;
    std::unique_ptr<engine::Runtime> runtime_;
    kit::FPSPlayer* player_ = nullptr;
    std::vector<game::NPCAttack*> guns_;
    std::vector<engine::NavMeshAgent*> agents_;
    int played_ = 0;
    bool navMeshWarm_ = false;
};

// What the case claims of its scene before timing, or why it does not hold.
std::string setupFault(Mission& mission, std::size_t expected, bool inCombat) {
    const auto soldiers = mission.soldiers();
    if (soldiers.size() < expected) {
        return std::to_string(soldiers.size()) + " soldiers in play, not " +
               std::to_string(expected);
    }
    for (game::AIController* soldier : soldiers) {
        const std::string& name = soldier->object().name();
        auto* agent = soldier->object().getComponent<engine::NavMeshAgent>();
        if (!agent || !agent->isOnNavMesh()) return name + " is not on the navigation mesh";
        auto* marker = soldier->object().getComponent<game::ModifiedHealthBar>();
        if (!marker || !marker->HealthBar) return name + " has no marker on the HUD";
        if (inCombat && !soldier->isAttacked) return name + " is not alerted";
    }
    return {};
}

int alerted(const Mission& mission) {
    const auto inPlay = mission.soldiers();
    return static_cast<int>(std::count_if(inPlay.begin(), inPlay.end(),
                                          [](const auto* soldier) { return soldier->isAttacked; }));
}

void measure(benchmark::State& state, Mission& mission, std::size_t soldiers, Mode mode) {
    const bool inCombat = combat(mode);
    mission.play(inCombat, kSettleFrames);
    if (const std::string fault = setupFault(mission, soldiers, inCombat); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    bench::FrameTimes frames;
    std::uint64_t allocated = 0;
    long shots = 0;
    long moving = 0;
    int shotsMax = 0;
    for (auto _ : state) {
        double us = 0;
        const FrameCounts counts = mission.frame(inCombat, &us, &allocated);
        state.SetIterationTime(us / 1e6);
        frames.add(us);
        shots += counts.shots;
        moving += counts.moving;
        shotsMax = std::max(shotsMax, counts.shots);
    }
    if (frames.empty()) return;
    const double count = static_cast<double>(frames.count());
    // The library's first short runs only size the real one: too short for a volley.
    const bool covered = frames.count() >= kSettleFrames;
    if (mission.soldiers().size() < soldiers) {
        state.SkipWithError("soldiers died during the timed frames");
        return;
    }
    if (covered && mode == Mode::Walking && moving == 0) {
        state.SkipWithError("no soldier walked during the timed frames");
        return;
    }
    if (covered && inCombat && shots == 0) {
        state.SkipWithError("nobody fired during the timed frames");
        return;
    }
    frames.report(state);
    state.counters["us_per_enemy"] = frames.median() / static_cast<double>(soldiers);
    state.counters["alive"] = static_cast<double>(mission.soldiers().size());
    state.counters["alerted"] = alerted(mission);
    state.counters["moving"] = static_cast<double>(moving) / count;
    state.counters["shots_per_frame"] = static_cast<double>(shots) / count;
    state.counters["shots_max"] = shotsMax;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / count;
    state.counters["VmRSS_MiB"] = bench::statusMiB("VmRSS");
    state.counters["VmHWM_MiB"] = bench::statusMiB("VmHWM");
    state.counters["navmesh_warm"] = mission.navMeshWarm() ? 1 : 0;
}

// The soldiers' state a frame cannot help reading: every cache line of each one's AI, gun and
// agent, found before the timing starts.
struct StateBlock {
    const void* at;
    std::size_t size;
};

std::vector<StateBlock> soldierState(const std::vector<game::AIController*>& soldiers) {
    std::vector<StateBlock> blocks;
    for (const game::AIController* soldier : soldiers) {
        blocks.push_back({soldier, sizeof(game::AIController)});
        blocks.push_back(
            {soldier->object().getComponent<game::NPCAttack>(), sizeof(game::NPCAttack)});
        blocks.push_back(
            {soldier->object().getComponent<engine::NavMeshAgent>(), sizeof(engine::NavMeshAgent)});
    }
    return blocks;
}

std::uint64_t touch(const std::vector<StateBlock>& blocks) {
    constexpr std::size_t kLine = 64;
    std::uint64_t sum = 0;
    for (const StateBlock& block : blocks) {
        const auto* bytes = static_cast<const unsigned char*>(block.at);
        for (std::size_t at = 0; at < block.size; at += kLine) sum += bytes[at];
    }
    return sum;
}

// The same scene's lower bound, its three parts timed each frame: the crowd's own update, as
// many bare nearest-hit rays as a frame of the case fires on average, each from a soldier's
// muzzle at what the soldiers aim at, the shooters spread evenly over the field (a ray from the
// back rows crosses the crowd, one from the front row crosses nothing), and one read of each
// soldier's state.
void measureFloor(benchmark::State& state, Mission& mission, std::size_t soldiers, Mode mode) {
    mission.play(true, kSettleFrames);
    if (const std::string fault = setupFault(mission, soldiers, true); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    long sampled = 0;
    for (int i = 0; i < kShotSampleFrames; ++i) sampled += mission.frame(true).shots;
    const int shots = static_cast<int>(sampled / kShotSampleFrames);
    const auto inPlay = mission.soldiers();
    const std::vector<StateBlock> soldierBlocks = soldierState(inPlay);
    auto& physics = mission.runtime().system<engine::PhysicsWorld>();
    engine::NavCrowd& crowd = *mission.runtime().system<engine::NavigationWorld>().crowd();
    const engine::Vec3 target = mission.aimPoint();
    const std::size_t stride = std::max<std::size_t>(1, inPlay.size() / std::max(1, shots));
    bench::FrameTimes crowdTimes;
    bench::FrameTimes rayTimes;
    bench::FrameTimes touchTimes;
    bench::FrameTimes floor;
    const auto since = [](auto start) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        crowd.update(kFrame);
        const double crowdUs = since(start);
        start = std::chrono::steady_clock::now();
        for (int shot = 0; shot < shots; ++shot) {
            const engine::Vec3 muzzle =
                inPlay[(static_cast<std::size_t>(shot) * stride) % inPlay.size()]
                    ->transform()
                    .position() +
                kMuzzle;
            // A bare ray has nothing to see through: it starts just outside the shooter's
            // own capsule, where the shot's first possible hit is.
            const engine::Vec3 way = (target - muzzle).normalized();
            const engine::Vec3 from = muzzle + way * kOutsideOwnCapsule;
            benchmark::DoNotOptimize(physics.raycast(from, way, engine::distance(from, target)));
        }
        const double rayUs = since(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(touch(soldierBlocks));
        const double touchUs = since(start);
        crowdTimes.add(crowdUs);
        rayTimes.add(rayUs);
        touchTimes.add(touchUs);
        floor.add(crowdUs + rayUs + touchUs);
        state.SetIterationTime((crowdUs + rayUs + touchUs) / 1e6);
    }
    if (floor.empty()) return;
    floor.report(state);
    state.counters["crowd_median_us"] = crowdTimes.median();
    state.counters["rays_median_us"] = rayTimes.median();
    state.counters["touch_median_us"] = touchTimes.median();
    state.counters["shots_per_frame"] = shots;
    state.counters["walking"] = mode == Mode::Walking ? 1 : 0;
}

void DensestLayout(benchmark::State& state) {
    Mission mission(kDensestLevel);
    mission.bringWaveNow();
    measure(state, mission, 32, Mode::Standing);
}

void Soldiers(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const auto mode = static_cast<Mode>(state.range(1));
    Mission mission(generatedLevels(soldiers, mode));
    measure(state, mission, static_cast<std::size_t>(soldiers), mode);
}

void Floor(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    const auto mode = static_cast<Mode>(state.range(1));
    Mission mission(generatedLevels(soldiers, mode));
    measureFloor(state, mission, static_cast<std::size_t>(soldiers), mode);
}

constexpr int kIdle = static_cast<int>(Mode::Idle);
constexpr int kStanding = static_cast<int>(Mode::Standing);
constexpr int kWalking = static_cast<int>(Mode::Walking);

BENCHMARK(DensestLayout)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(Soldiers)
    ->ArgNames({"soldiers", "mode"})
    ->ArgsProduct({{30, 300, 1000, 3000}, {kIdle, kStanding, kWalking}})
    ->Args({10000, kStanding})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1);
BENCHMARK(Floor)
    ->ArgNames({"soldiers", "mode"})
    ->ArgsProduct({{3000}, {kStanding, kWalking}})
    ->Args({10000, kStanding})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
