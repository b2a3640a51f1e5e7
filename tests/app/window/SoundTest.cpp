// The mix OpenAL Soft makes of the game's sources, rendered through its loopback device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "WindowFixture.h"
#include "client/sound/OpenAlDevice.h"
#include "controls/InputControl.h"
#include "engine/audio/AudioOutput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "opponents/Animal.h"
#include "profile/ProfileKeys.h"
#include "profile/Settings.h"

namespace client::testing {
namespace {

// Samples are widened to int because the magnitude of -32768 does not fit in 16 bits. An empty
// buffer gives 0.
int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

// The runtime's sound goes to OpenAL Soft's loopback device, whose mix the test renders.
OpenAlDevice& loopback(engine::Runtime& runtime) {
    auto bank = std::make_shared<const SoundBank>(
        SoundBank::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Sounds" / "Sounds.xml"));
    auto device = std::make_unique<OpenAlDevice>(bank, OpenAlDevice::Output::Loopback);
    OpenAlDevice& mix = *device;
    runtime.state<engine::AudioOutput>().setDevice(std::move(device));
    return mix;
}

TEST_F(WindowTest, APlayersShotIsHeardInTheMix) {
    OpenAlDevice& mix = loopback(*runtime);
    game::Settings::choose(*runtime, game::keys::MusicVolume, "0");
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
    // Its tail rolls on after the crack, and falls away.
    mix.render(3 * kTenthOfASecond);
    const int tail = peak(mix.render(4 * kTenthOfASecond));
    EXPECT_GT(tail, quiet) << "quiet " << quiet << ", tail " << tail;
    EXPECT_LT(tail, shot / 2);
    runtime->state<engine::AudioOutput>().setDevice(nullptr);
}

// An animal near the hunter is heard calling when the hunt's alarm goes up.
TEST_F(WindowTest, AnAnimalNearbyIsHeardCalling) {
    OpenAlDevice& mix = loopback(*runtime);  // before the hunt, whose animals then have voices
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::Hint, "Done");
    prefs.setString(game::keys::GPSeason, "Spring");
    prefs.setString(game::keys::GPSeries, "Sniper");
    prefs.setInt(game::keys::seriesLevel("Spring", "Sniper"), 1);
    game::Settings::choose(*runtime, game::keys::MusicVolume, "0");
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    frames(30);
    auto* animal = runtime->findObjectOfType<game::Animal>();
    ASSERT_NE(animal, nullptr);
    // It stands 10 m in front of the hunter, held there.
    const engine::Transform& view = engine::Camera::main(*runtime)->transform();
    animal->object().getComponent<engine::NavMeshAgent>()->setEnabled(false);
    animal->transform().setPosition(view.position() + view.forward() * 10);
    constexpr int kTenthOfASecond = OpenAlDevice::kLoopbackRate / 10;
    frames(1);
    mix.update(*runtime);
    mix.render(kTenthOfASecond);
    const int quiet = peak(mix.render(5 * kTenthOfASecond));
    game::Animal::Alert(*runtime) = true;
    frames(1);
    mix.update(*runtime);
    const int call = peak(mix.render(5 * kTenthOfASecond));
    EXPECT_GT(call, 2.5 * std::max(quiet, 300)) << "quiet " << quiet << ", call " << call;
    runtime->state<engine::AudioOutput>().setDevice(nullptr);
}

// The effects slider scales the shot in the mix; the master slider scales it again.
TEST_F(WindowTest, TheVolumeSlidersChangeTheMixedLevel) {
    OpenAlDevice& mix = loopback(*runtime);
    startCampaign(2);
    constexpr int kTenthOfASecond = OpenAlDevice::kLoopbackRate / 10;
    auto* input = runtime->findObjectOfType<game::InputControl>();
    const auto shotPeak = [&](std::string_view key, const char* value) {
        game::Settings::choose(*runtime, key, value);
        frames(90);  // the gun is ready again and the last shot has died away
        mix.update(*runtime);
        mix.render(kTenthOfASecond);
        input->FireButton(true);
        frames(1);
        input->FireButton(false);
        mix.update(*runtime);
        return peak(mix.render(kTenthOfASecond));
    };
    const struct {
        std::string_view key;
        const char* value;
        float share;
    } cases[] = {// a shot at full volume clips: the measure starts below
                 {game::keys::EffectsVolume, "40", 1},
                 {game::keys::EffectsVolume, "20", 0.5f},
                 {game::keys::MasterVolume, "50", 0.25f},
                 {game::keys::EffectsVolume, "0", 0}};
    // The level's own sounds (soldiers' steps) go on under the shot.
    mix.update(*runtime);
    const auto quiet = static_cast<float>(peak(mix.render(kTenthOfASecond)));
    const int full = shotPeak(cases[0].key, cases[0].value);
    ASSERT_GT(full, 4000);
    for (const auto& c : cases) {
        const int heard = shotPeak(c.key, c.value);
        EXPECT_NEAR(heard, full * c.share, full * 0.05f + quiet) << c.key << "=" << c.value;
    }
    runtime->state<engine::AudioOutput>().setDevice(nullptr);
}

}  // namespace
}  // namespace client::testing
