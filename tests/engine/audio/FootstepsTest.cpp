// What only presents the world to a listener: steps as a walker moves, left out of the world
// hash and silent without a sound device.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Footsteps.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

class CountingDevice final : public AudioDevice {
public:
    explicit CountingDevice(int& shots) : shots_(shots) {}
    void play(const AudioSource&, const AudioClip&, float) override {}
    void playOneShot(const AudioSource&, const AudioClip&, float) override { ++shots_; }
    void stop(const AudioSource&) override {}
    void release(const AudioSource&) override {}

private:
    int& shots_;
};

class FootstepsTest : public ::testing::Test {
protected:
    Footsteps& walker(bool listening) {
        if (listening)
            runtime.state<AudioOutput>().setDevice(std::make_unique<CountingDevice>(steps));
        Object& body = runtime.createObject("Walker");
        auto& feet = body.addComponent<Footsteps>();
        feet.source = body.addComponent<AudioSource>(AudioSource::kPresentation);
        feet.step = makeAudioClip("step", 0.3f);
        feet.stride = 1.5f;
        feet.hearingDistance = 1000;
        return feet;
    }
    // `seconds` of walking along x at `speed` metres a second.
    void walk(Footsteps& feet, float speed, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Transform& at = feet.transform();
            at.setPosition(at.position() + Vec3{speed * kFrame, 0, 0});
            runtime.step(kFrame);
        }
    }

    Runtime runtime;
    int steps = 0;
};

TEST_F(FootstepsTest, AStepEachStrideWhileItMovesAndNoneStandingOrUnheard) {
    const struct {
        const char* name;
        bool listening;
        float speed;
        int steps;
    } cases[] = {{"walking 6 m", true, 2, 4},  // the first half a stride in
                 {"standing", true, 0, 0},
                 {"a jump across the map", true, 600, 0},
                 {"no sound device", false, 2, 0}};
    for (const auto& c : cases) {
        runtime.state<AudioOutput>().setDevice(nullptr);
        steps = 0;
        Footsteps& feet = walker(c.listening);
        runtime.step(kFrame);
        walk(feet, c.speed, 3);
        EXPECT_EQ(steps, c.steps) << c.name;
        runtime.destroy(feet.object());
        runtime.step(kFrame);
    }
}

// A replay recorded before the steps were added keeps its hash: they are left out of it.
TEST_F(FootstepsTest, WhatOnlyPresentsTheWorldIsLeftOutOfItsHash) {
    Object& body = runtime.createObject("Walker");
    runtime.step(kFrame);
    const std::uint64_t before = runtime.stateHash();
    body.addComponent<Footsteps>();
    body.addComponent<AudioSource>(AudioSource::kPresentation);
    EXPECT_EQ(runtime.stateHash(), before);
    body.addComponent<AudioSource>();
    EXPECT_NE(runtime.stateHash(), before);
}

}  // namespace
}  // namespace engine
