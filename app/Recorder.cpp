/*
 * Turns a run into a text log that the replay can run again. The runtime's step and input
 * listeners and the application's own calls all end up here, and each event becomes a line in the
 * order it came. Frames are only counted; the count goes out as one `step` line before the next
 * line of another kind, which keeps frames and commands in order. The first event also puts the
 * stored preferences ahead of everything else in the script.
 */
#include "app/Recorder.h"

#include <charconv>
#include <cstdio>

#include "app/ObjectPath.h"
#include "app/ScriptLine.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace app {

std::string exactText(float value) {
    char buffer[32];
    // Without a precision, to_chars picks the shortest digits that read back to the same float,
    // whatever the locale. It writes no terminating zero, so the string is cut at `end`.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string worldHashText(const engine::Runtime& runtime) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx",
                  static_cast<unsigned long long>(runtime.stateHash()));
    return buffer;
}

Recorder::Recorder(engine::Runtime& runtime, std::ostream& out, std::uint64_t seed, float frameTime)
    : runtime_(runtime), out_(out), frameTime_(frameTime) {
    out_ << kFormat << '\n'
         << "seed " << seed << '\n'
         << "clock " << runtime_.clock().now().toUniversalTime().ticks() << '\n'
         << "frametime " << exactText(frameTime) << '\n';
    // Both listeners capture `this`, so the runtime must outlive the recorder and the destructor
    // has to clear them.
    runtime_.setStepListener([this](float deltaTime) { frame(deltaTime); });
    runtime_.input().setListener([this](const engine::InputChange& change) {
        // Sets made by the game itself inside a frame happen again when the frame is replayed.
        if (runtime_.inFrame()) return;
        const std::string name = quoteWord(change.name);
        switch (change.kind) {
            case engine::InputChange::Kind::Axis:
                write("axis " + name + " " + exactText(change.value));
                break;
            case engine::InputChange::Kind::Button:
                write("button " + name + (change.value != 0 ? " down" : " up"));
                break;
            case engine::InputChange::Kind::Key:
                write("key " + name + (change.value != 0 ? " down" : " up"));
                break;
        }
    });
}

Recorder::~Recorder() {
    runtime_.setStepListener({});
    runtime_.input().setListener({});
    flushFrames();
    // The leading '#' makes splitScriptLine drop this line as a comment.
    out_ << "# end after " << runtime_.time().frameCount << " frames\n";
    out_.flush();
}

void Recorder::command(std::string_view line) {
    write(line);
}

void Recorder::call(const engine::Component& component, std::string_view operation,
                    std::span<const engine::Arg> args) {
    const std::string path = objectPath(runtime_, component.object());
    if (path.empty()) {
        runtime_.log().error("recorder: no path leads to '" + component.object().name() +
                             "' alone; its " + std::string(operation) + " is not in the log");
        return;
    }
    std::string line =
        "call " + quoteWord(path) + " " + component.typeName() + " " + quoteWord(operation);
    for (const engine::Arg& arg : args) line += " " + quoteWord(engine::argText(arg));
    write(line);
}

// The profile as it stands when the run begins; a replay starts from an empty store.
void Recorder::begin() {
    if (begun_) return;
    begun_ = true;
    for (const auto& [key, typed] : runtime_.preferences().listAll()) {
        // `typed` is "TYPE VALUE", split at the first space only: "string a b" gives the type
        // "string" and the value "a b".
        const auto space = typed.find(' ');
        const std::string type = typed.substr(0, space);
        const std::string value = space == std::string::npos ? "" : typed.substr(space + 1);
        // quoteWord leaves a newline as it is, and the log holds one command per line.
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) {
            runtime_.log().warning("recorder: the profile key '" + key +
                                   "' spans lines and is not in the log");
            continue;
        }
        out_ << "pref set " << quoteWord(key) << ' ' << type << ' ' << quoteWord(value) << '\n';
    }
}

void Recorder::frame(float deltaTime) {
    begin();
    // Frames counted so far ran at the old time, so they go out first. Two frames at 0.02 and one
    // at 0.05 give "step 2", "frametime 0.05", "step 1".
    if (deltaTime != frameTime_) {
        flushFrames();
        frameTime_ = deltaTime;
        out_ << "frametime " << exactText(deltaTime) << '\n';
    }
    ++pendingFrames_;
}

void Recorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    out_ << "step " << pendingFrames_ << '\n';
    pendingFrames_ = 0;
}

void Recorder::write(std::string_view line) {
    begin();
    flushFrames();
    out_ << line << '\n';
}

}  // namespace app
