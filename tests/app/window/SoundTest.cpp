// The mix OpenAL Soft makes of the game's sources, rendered through its loopback device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "WindowFixture.h"
#include "client/OpenAlDevice.h"
#include "controls/InputControl.h"
#include "engine/audio/AudioOutput.h"

namespace client::testing {
namespace {

int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

TEST_F(WindowTest, APlayersShotIsHeardInTheMix) {
    auto bank = std::make_shared<const SoundBank>(
        SoundBank::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml"));
    auto device = std::make_unique<OpenAlDevice>(bank, OpenAlDevice::Output::Loopback);
    OpenAlDevice& mix = *device;
    runtime->state<engine::AudioOutput>().setDevice(std::move(device));
    // Level 2: no soldier there fires before the player does (level 1 has one who does).
    startCampaign(2);
    constexpr int kTenthOfASecond = OpenAlDevice::kLoopbackRate / 10;
    mix.update(*runtime);
    const int quiet = peak(mix.render(kTenthOfASecond));

    runtime->findObjectOfType<game::InputControl>()->FireButton(true);
    frames(1);
    mix.update(*runtime);
    const int shot = peak(mix.render(kTenthOfASecond));
    EXPECT_GT(shot, 4000);
    EXPECT_GT(shot, 4 * std::max(quiet, 1)) << "quiet " << quiet << ", shot " << shot;
    runtime->state<engine::AudioOutput>().setDevice(nullptr);
}

}  // namespace
}  // namespace client::testing
