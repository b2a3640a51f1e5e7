// The mix OpenAL Soft makes of placed sources through its loopback device: distance, voices
// and pauses, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "client/sound/OpenAlDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace client {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRate = OpenAlDevice::kLoopbackRate;

std::shared_ptr<const SoundBank> shippedBank() {
    static const auto bank = std::make_shared<const SoundBank>(
        SoundBank::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml"));
    return bank;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

// The mean step between samples over the mean sample: lower for a duller sound.
double brightness(const std::vector<std::int16_t>& samples) {
    double steps = 0, sizes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps += std::abs(samples[i] - samples[i - 1]);
        sizes += std::abs(static_cast<double>(samples[i]));
    }
    return steps / std::max(sizes, 1.0);
}

// A listener at the origin looking down -z, and sources the test places.
class MixTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object& eye = runtime.createObject("Eye");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();
        auto device = std::make_unique<OpenAlDevice>(shippedBank(), OpenAlDevice::Output::Loopback);
        mix = device.get();
        runtime.state<engine::AudioOutput>().setDevice(std::move(device));
        step();
    }
    void TearDown() override { runtime.state<engine::AudioOutput>().setDevice(nullptr); }

    engine::AudioSource& sourceAt(engine::Vec3 at, bool placed = true) {
        auto& source = runtime.createObject("Source").addComponent<engine::AudioSource>();
        source.transform().setPosition(at);
        source.spatialBlend = placed ? 1.0f : 0.0f;
        return source;
    }
    void step() {
        runtime.step(kFrame);
        mix->update(runtime);
    }
    std::vector<std::int16_t> seconds(float length) {
        return mix->render(static_cast<int>(length * kRate));
    }

    engine::Runtime runtime;
    OpenAlDevice* mix = nullptr;
    engine::AudioClipPtr shot = engine::makeAudioClip("enemy_gunshot", 1.1f);
};

// Near, a shot cracks and its tail goes on after it; far across the valley it is the duller,
// its echo heard long after.
TEST_F(MixTest, AShotHasATailAndIsDullerFarAway) {
    sourceAt({0, 0, -10}).playOneShot(shot);
    step();
    const std::vector<std::int16_t> near = seconds(2);
    const auto window = [](const std::vector<std::int16_t>& s, float from, float to) {
        return std::vector<std::int16_t>(s.begin() + static_cast<long>(from * kRate),
                                         s.begin() + static_cast<long>(to * kRate));
    };
    const int crack = peakOf(window(near, 0, 0.1f));
    ASSERT_GT(crack, 3000);
    const int tail = peakOf(window(near, 0.3f, 0.8f));
    EXPECT_GT(tail, crack / 50) << "no tail";
    EXPECT_LT(tail, crack / 2) << "the tail does not fall away";

    sourceAt({0, 0, -110}).playOneShot(shot);
    step();
    const std::vector<std::int16_t> far = seconds(2.5f);
    EXPECT_LT(peakOf(far), crack / 3);
    EXPECT_LT(brightness(far), brightness(near) * 0.5);
    EXPECT_GT(peakOf(window(far, 1.0f, 2.0f)), peakOf(far) / 50) << "no echo from afar";
}

// Thirty soldiers firing at once take a few voices; the player's own shot, fired last, is heard
// over them.
TEST_F(MixTest, AFightOfThirtyLeavesThePlayersShotClear) {
    std::vector<engine::AudioSource*> soldiers;
    for (int i = 0; i < 30; ++i) {
        const float angle = static_cast<float>(i) * 0.21f;
        const float metres = 30 + static_cast<float>(i);  // all nearer than a far shot
        soldiers.push_back(&sourceAt({metres * std::sin(angle), 0, -metres * std::cos(angle)}));
    }
    const auto volley = [&] {
        for (engine::AudioSource* soldier : soldiers) soldier->playOneShot(shot);
    };
    volley();
    step();
    EXPECT_LE(mix->voicesSounding(), static_cast<std::size_t>(OpenAlDevice::kSameClipVoices));
    const int fight = peakOf(seconds(0.1f));
    ASSERT_GT(fight, 500);
    seconds(2);

    auto& gun = sourceAt({}, false);
    gun.priority = engine::AudioPriority::Own;
    volley();
    gun.playOneShot(engine::makeAudioClip("rifle_shot", 1.2f));
    volley();  // a second volley must not take the player's voice
    step();
    EXPECT_GT(peakOf(seconds(0.1f)), 2 * fight);
}

// A paused game holds the world's sounds; the music and the interface play on.
TEST_F(MixTest, APauseHoldsTheWorldAndKeepsTheMusic) {
    const struct {
        engine::AudioBus bus;
        bool heard;
    } cases[] = {{engine::AudioBus::Effects, false},
                 {engine::AudioBus::Music, true},
                 {engine::AudioBus::Interface, true}};
    for (const auto& c : cases) {
        auto& source = sourceAt({}, false);
        source.bus = c.bus;
        source.setClip(engine::makeAudioClip("menu_music", 10));
        source.setLoop(true);
        source.play();
        runtime.setTimeScale(0);
        step();
        seconds(0.05f);
        EXPECT_EQ(peakOf(seconds(0.5f)) > 300, c.heard) << int(c.bus);
        runtime.setTimeScale(1);
        step();
        EXPECT_GT(peakOf(seconds(0.5f)), 300) << int(c.bus) << " after the pause";
        source.stop();
        step();
        seconds(2);
    }
}

}  // namespace
}  // namespace client
