#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/InputControl.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "kit/FPSPlayer.h"
#include "support/MissionScene.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

using support::PrintTo;

struct ScopeCase {
    const char* name;
    const char* season;  // the mission scene builds a campaign or a hunt by season
    const char* series;
    const char* start;  // the button that starts the mission (briefing, hint)
    std::vector<std::string> hidden;
    std::vector<std::string> kept;
};

class ScopeView : public ::testing::TestWithParam<ScopeCase> {};

bool drawn(const engine::Runtime& runtime, const std::string& path) {
    const engine::Object* object = runtime.findIncludingInactive(path);
    EXPECT_NE(object, nullptr) << path;
    const auto* graphic = object ? object->getComponent<engine::Graphic>() : nullptr;
    return graphic && graphic->enabled();
}

// Through the scope the counters and the timer would lie over the view: they go while it is up
// and come back after it; the ammunition and health stay.
TEST_P(ScopeView, HidesTheHudPartsOverTheViewAndKeepsAmmunitionAndHealth) {
    const ScopeCase& c = GetParam();
    auto mission = support::startMission(c.season, c.series, c.start);
    engine::Runtime& runtime = *mission;
    const auto run = [&runtime](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) runtime.step(1.0f / 60);
    };
    auto* input = runtime.findObjectOfType<game::InputControl>();
    auto* player = runtime.findObjectOfType<kit::FPSPlayer>();
    ASSERT_TRUE(input && player);
    for (bool zoomed : {true, false}) {
        input->Zooming();
        run(0.5f);
        ASSERT_EQ(player->zoomed, zoomed);
        for (const std::string& path : c.hidden) EXPECT_EQ(drawn(runtime, path), !zoomed) << path;
        for (const std::string& path : c.kept) EXPECT_TRUE(drawn(runtime, path)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Missions, ScopeView,
    ::testing::Values(ScopeCase{"Campaign",
                                "Dunmere",
                                "Primary",
                                "Canvas/StartCameraUI/Briefing/Play",
                                {"Canvas/Gameplay/KillCount", "Canvas/Gameplay/Timer",
                                 "Canvas/Gameplay/XP"},
                                {"Canvas/Gameplay/BulletCount", "Canvas/Gameplay/HealthBar"}},
                      ScopeCase{"Hunt",
                                "Spring",
                                "Sniper",
                                "Canvas/Hint/Panel/Action",
                                {"Canvas/Timer", "Canvas/Targets"},
                                {"Canvas/Health"}}),
    support::CaseName());

}  // namespace
}  // namespace scenes
