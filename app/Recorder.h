#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/ReplayHeader.h"
#include "engine/core/Methods.h"

namespace engine {
class Component;
class Runtime;
}  // namespace engine

namespace app {

// Writes the input log of a run (--record FILE), which --replay plays back (app/Replay.h).
//
// The log is a header and a console script. The header holds what a runtime is built from: the
// format line, the seed, the wall clock (universal ticks) and the frame time. At the first
// event the script begins with the whole profile as `pref set` lines; then every frame (as
// `step N`, runs of equal frame times counted together, `frametime S` before a change), every
// change a driver makes to the input record between frames, every console line that is not a
// step or an input line, and whatever the application does to the world from outside (the first
// scene load, the autoplay bot's button calls) as the console line that does the same.
// Numbers are written in their shortest form that reads back to the same bits.
class Recorder {
public:
    static constexpr std::string_view kFormat = kReplayFormat;

    Recorder(engine::Runtime& runtime, std::ostream& out, std::uint64_t seed, float frameTime);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A console line that acts on the world, exactly as it ran.
    void command(std::string_view line);
    // An operation by name that the application called on `component` between frames.
    void call(const engine::Component& component, std::string_view operation,
              std::span<const engine::Arg> args);

private:
    void begin();
    void frame(float deltaTime);
    void flushFrames();
    void write(std::string_view line);

    engine::Runtime& runtime_;
    std::ostream& out_;
    float frameTime_;
    long pendingFrames_ = 0;
    bool begun_ = false;
};

// The shortest decimal text that reads back as exactly `value`.
std::string exactText(float value);

// runtime.stateHash() as 16 hexadecimal digits, as `hash` and the end of a replay print it.
std::string worldHashText(const engine::Runtime& runtime);

}  // namespace app
