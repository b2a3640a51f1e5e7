// What the human-model bot sees of the window and what its mouse does there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WindowFixture.h"
#include "app/human/HumanHand.h"
#include "app/human/HumanView.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "opponents/CharacterDamage.h"

namespace client::testing {
namespace {

engine::Object& enemyNamed(engine::Runtime& runtime, const std::string& name) {
    for (auto* enemy : runtime.findObjectsOfType<game::CharacterDamage>()) {
        if (enemy->object().name() == name) return enemy->object();
    }
    ADD_FAILURE() << "no enemy " << name;
    return runtime.findObjectsOfType<game::CharacterDamage>().front()->object();
}

TEST_F(WindowTest, TheBotSeesAnEnemyOnlyInsideTheViewAndWithNothingInTheWay) {
    startCampaign(1);
    const app::HumanView view(*runtime);
    engine::Object& guard = enemyNamed(*runtime, "Guard1");
    const auto seenAt = [&](float side) {
        face(guard.transform().position() + engine::Vec3{0, 1.35f, 0}, side);
        frames(1);
        return view.targets();
    };
    const auto guardAt = [](const std::vector<app::SeenTarget>& seen, float side) {
        return std::count_if(seen.begin(), seen.end(), [side](const app::SeenTarget& t) {
            return std::abs(t.offset.x - side) < 1 && std::abs(t.offset.y) < 1;
        });
    };
    EXPECT_GE(guardAt(seenAt(5), 5), 1) << "five degrees right of the crosshair";
    EXPECT_TRUE(seenAt(180).empty()) << "every guard is behind the view";
    // A crate moved in front of the eye: the guard is where the view looks, but hidden.
    engine::Object* crate = nullptr;
    for (auto* box : runtime->findObjectsOfType<engine::BoxCollider>()) {
        if (box->object().name() == "Crate1") crate = &box->object();
    }
    ASSERT_NE(crate, nullptr);
    seenAt(0);
    const engine::Transform& eye = engine::Camera::main(*runtime)->transform();
    crate->transform().setPosition(eye.position() + eye.forward() * 2.5f);
    EXPECT_EQ(guardAt(seenAt(0), 0), 0);
}

TEST_F(WindowTest, TheBotSeesWhichPanelCoversTheButtonItWants) {
    runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
    frames(30);
    runtime->find("Canvas/MainMenu/Campaign")->getComponent<engine::Button>()->click();
    frames(60);
    const auto buttons = app::HumanView(*runtime).buttons();
    const auto named = [&](const std::string& panel, const std::string& label) {
        return std::find_if(buttons.begin(), buttons.end(), [&](const app::ShownButton& b) {
            return b.panel == panel && b.label == label;
        });
    };
    // A new player's first visit: the explanation lies over the page's Play button.
    const auto play = named("MissionSelection", "Play");
    ASSERT_NE(play, buttons.end());
    EXPECT_EQ(play->coveredBy, "Tutorial");
    const auto next = named("Tutorial", "Next");
    ASSERT_NE(next, buttons.end());
    EXPECT_TRUE(next->coveredBy.empty());
    EXPECT_EQ(named("GunStore", "Buy"), buttons.end()) << "a page not shown shows no buttons";
}

TEST_F(WindowTest, TheBotsMouseMovesTurnTheViewTheWayAMouseDoes) {
    startCampaign(1);
    // The pointer rests on the window, as a player's does (a window mapped under a resting
    // pointer may not hear it enter, and only a window with the pointer captures it).
    SDL_WarpMouseInWindow(client->window(), 640, 360);
    // A loaded X server tells the window of the pointer some frames late.
    for (int i = 0; i < 300 && !app::HumanHand::pointerCaptured(); ++i) frames(1, true);
    ASSERT_TRUE(app::HumanHand::pointerCaptured()) << "the pointer is captured in play";
    const app::HumanView view(*runtime);
    app::HumanHand hand(client->window());
    const app::Heading before = *view.heading();
    // Right and away from the player: the view turns right and looks up.
    hand.nudge(200, -100);
    frames(1, true);
    const app::Heading after = *view.heading();
    EXPECT_GT(after.yaw - before.yaw, 1.0f);
    EXPECT_GT(after.pitch - before.pitch, 0.5f);
}

}  // namespace
}  // namespace client::testing
