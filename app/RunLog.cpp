/*
 * Connects a runtime's log to a file, an error stream and a crash report. attachRunLog opens the
 * file and the crash report as one shared object, held by both the log listener and a frame
 * system. The listener copies lines out, and the frame system passes on the scene name at each
 * scene load.
 */
#include "app/RunLog.h"

#include <memory>

#include "app/Version.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CrashReport.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LogFile.h"

namespace app {

namespace {

struct Sinks {
    engine::LogFile file;
    // Must stay declared before crash: members are built in declaration order, and crash takes
    // file in its constructor.
    engine::CrashReport crash;

    explicit Sinks(const std::filesystem::path& folder)
        : file(folder / "dunmere.log"), crash(folder, versionText(), file) {}
};

// Tells the crash report each scene the runtime enters.
class SceneWatch final : public engine::FrameSystem {
public:
    explicit SceneWatch(engine::Runtime& runtime) : runtime_(runtime) {}
    void advance(float /*deltaTime*/) override {}
    void sceneLoaded() override {
        // sinks is null until attachRunLog assigns it, so an earlier scene load is ignored.
        if (sinks) sinks->crash.setScene(runtime_.currentSceneName());
    }

    std::shared_ptr<Sinks> sinks;

private:
    engine::Runtime& runtime_;
};

}  // namespace

void attachRunLog(engine::Runtime& runtime, const Options& options, std::ostream& err) {
    const std::filesystem::path folder =
        engine::files::userFolder(engine::files::UserFolder::State);
    auto sinks = std::make_shared<Sinks>(folder);
    runtime.system<SceneWatch>().sinks = sinks;
    engine::Log& log = runtime.log();
    log.setDebugEnabled(options.verbose);
    // Holds sinks by value, which keeps them alive with the listener, but err by reference, so
    // that stream must outlive the listener.
    log.addListener([sinks, &err](const engine::LogLine& line) {
        sinks->file.write(line.level, line.text);
        if (line.level != engine::LogLevel::Info) {
            err << "log " << engine::logLevelName(line.level) << ": " << line.text << '\n';
        }
    });
    // Checked after the listener is added, so the warning still reaches err when the file cannot
    // take it.
    if (!sinks->file.ok())
        log.warning("no log file: " + sinks->file.path().string() + " cannot be written");
    log.info(versionText() + " started; log in " + sinks->file.path().string());
}

}  // namespace app
