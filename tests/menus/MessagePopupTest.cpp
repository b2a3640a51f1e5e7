/*
 * Tests the mission briefing, which shows a level's title, types its message and hint, flickers
 * its panel and hands over to play on Exit. BriefingScene fills the first level's start entry,
 * then builds the briefing under the scene's UI with two cameras and an enemy. Stepping the scene
 * starts the briefing and advances the typing, while Exit switches cameras, UI, mission flags and
 * the enemy at once. The typing position is kept in counters that outlast one message, so what was
 * typed before affects a later one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "menus/Message_Popup.h"
#include "opponents/AIController.h"
#include "support/CampaignFixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

// A campaign scene whose level-1 briefing reads "Dock" / "Go" / "Now", with the briefing and
// play cameras, the briefing's own UI and a first enemy to send in.
class BriefingScene {
public:
    // Fills the level entry before any step, because the briefing takes its texts and camera
    // offset from there.
    explicit BriefingScene(std::string message = "Go", std::string hint = "Now") {
        StartCameraManager& entry = scene.manager().startmanager[0];
        entry.Title = "Dock";
        entry.Message = std::move(message);
        entry.Hint = std::move(hint);
        entry.Offset = {0, 2, -3};
        firstEnemy = &scene.addEnemy(0).object();
        // Starts as a Sniper so that the change to Attacking on Exit can be seen.
        firstEnemy->getComponent<AIController>()->enemytype = EnemyType::Sniper;
        entry.ObjectToEnable = firstEnemy;

        // Guards the rest of the constructor, so the component is added and all its fields are
        // assigned within one construction.
        engine::Runtime::Construction building(scene.runtime);
        engine::Object& holder = scene.runtime.createObject("Briefing", &scene.ui().object());
        // The inset of 5 on each side is deliberate: the test that expects an offset of 0 then
        // shows that the briefing sets its own rectangle.
        holder.addComponent<engine::RectTransform>().stretch({5, 5}, {-5, -5});
        briefing = &holder.addComponent<Message_Popup>();
        briefing->Title = label("Title");
        briefing->Message1 = label("Message");
        briefing->Message2 = label("Hint");
        engine::Object& panel = scene.runtime.createObject("Panel", &holder);
        panel.addComponent<engine::Image>();
        briefing->POPUP = panel;
        // Both cameras start disabled, so whichever is enabled later was switched on by the
        // briefing or by Exit.
        briefingCamera = &camera("Briefing camera", false);
        playCamera = &camera("Play camera", false);
        briefing->CameratobeOFF = briefingCamera->object();
        briefing->CameratobeON = playCamera->object();
        briefing->GameplayUI = scene.ui().Gameplay;
        briefing->StartCameraUI = &holder;
    }

    std::string message() const { return briefing->Message1->text(); }
    std::string hint() const { return briefing->Message2->text(); }

    // The runtime in this scene owns what the pointers below refer to; they are valid only as long
    // as it and those objects live.
    CampaignFixture scene;
    Message_Popup* briefing = nullptr;
    engine::Camera* briefingCamera = nullptr;
    engine::Camera* playCamera = nullptr;
    engine::Object* firstEnemy = nullptr;

private:
    // Parents the text to the briefing, so the briefing pointer must be set before the first call.
    engine::Ref<engine::Text> label(const std::string& name) {
        return scene.runtime.createObject(name, &briefing->object()).addComponent<engine::Text>();
    }

    engine::Camera& camera(const std::string& name, bool enabled) {
        auto& view = scene.runtime.createObject(name).addComponent<engine::Camera>();
        view.setEnabled(enabled);
        return view;
    }
};

TEST(Message_Popup, TheBriefingShowsTheLevelFromTheBriefingCamera) {
    BriefingScene world;
    world.scene.step(0.02f);
    EXPECT_TRUE(world.briefingCamera->enabled());
    EXPECT_FALSE(world.scene.ui().Gameplay->activeSelf());
    EXPECT_EQ(world.briefing->Title->text(), "Dock");
    const engine::Transform& view = world.briefingCamera->transform();
    // The offset is added along the world axes, without turning it by the rotation of the start
    // point.
    const engine::Vec3 expected =
        world.scene.start(0).transform().position() + engine::Vec3{0, 2, -3};
    EXPECT_EQ(view.position(), expected);
    EXPECT_NEAR(view.eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(world.briefing->RT->offsetMin(), (engine::Vec2{0, 0}));
}

TEST(Message_Popup, TypesTheQuotedMessageThenTheQuotedHint) {
    BriefingScene world;
    world.scene.step(0.06f);
    const std::string partial = world.message();
    EXPECT_FALSE(partial.empty());
    EXPECT_LT(partial.size(), 4u);
    // A prefix test: searching backwards from position 0 can match only at the very start. The
    // quoted text has four characters, so a partial one has one to three.
    EXPECT_EQ(std::string("\"Go\"").rfind(partial, 0), 0u);
    EXPECT_EQ(world.hint(), "");

    world.scene.step(0.4f);
    EXPECT_EQ(world.message(), "\"Go\"");
    EXPECT_EQ(world.hint(), "\"Now\"");
    // The counter stops at the last index of the four quoted characters, not at their number.
    EXPECT_EQ(world.briefing->m1_n, 3);
}

TEST(Message_Popup, AnEmptyMessageTypesNeitherItNorTheHint) {
    BriefingScene world("", "Now");
    // Half a second is enough to type both texts in the ordinary case, so the empty hint shows
    // that it waits for a message that does not get typed.
    world.scene.step(0.5f);
    EXPECT_EQ(world.message(), "");
    EXPECT_EQ(world.hint(), "");
}

// The counters are never reset, so a shorter second briefing starts past its own end.
TEST(Message_Popup, ASecondShorterBriefingTypesNothingMore) {
    BriefingScene world;
    world.scene.step(0.5f);
    // With its quotes the new message has three characters, the last at index 2, while the counter
    // already stands at 3. The title is set directly and so still changes.
    world.briefing->DisplayMessage("Again", "A", "B");
    world.scene.step(0.5f);
    EXPECT_EQ(world.briefing->Title->text(), "Again");
    EXPECT_EQ(world.message(), "\"Go\"");
    EXPECT_EQ(world.hint(), "\"Now\"");
}

TEST(Message_Popup, ThePanelFlickers) {
    BriefingScene world;
    bool moved = false;
    float dimmest = 1;
    // Flicker need not show in each frame, so movement and the lowest alpha are gathered over 50
    // frames. The alpha must stay at 0.9 or above in every frame and fall below 1 in at least one.
    for (int frame = 0; frame < 50; ++frame) {
        world.scene.step(0.02f);
        const engine::RectTransform& rect = *world.briefing->RT;
        moved = moved || rect.offsetMin() != engine::Vec2{} || rect.offsetMax() != engine::Vec2{};
        const float alpha = world.briefing->POPUP->getComponent<engine::Image>()->color().a;
        EXPECT_GE(alpha, 0.9f);
        dimmest = std::min(dimmest, alpha);
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(dimmest, 1);
}

TEST(Message_Popup, ExitHandsOverToPlayAndSendsTheFirstEnemyIn) {
    BriefingScene world;
    world.scene.step(0.1f);
    EXPECT_TRUE(world.scene.manager().inBriefing) << "the mission waits for the briefing";
    // No step follows, so everything checked below must have happened inside Exit itself.
    world.briefing->Exit();

    EXPECT_FALSE(world.scene.manager().inBriefing);
    EXPECT_FALSE(world.briefingCamera->enabled());
    EXPECT_TRUE(world.playCamera->enabled());
    EXPECT_TRUE(world.scene.ui().Gameplay->activeSelf());
    EXPECT_FALSE(world.briefing->object().activeSelf());
    EXPECT_TRUE(world.scene.manager().isStartRunning);
    EXPECT_TRUE(world.scene.manager().StartHostageTime);
    auto* ai = world.firstEnemy->getComponent<AIController>();
    EXPECT_EQ(ai->enemytype, EnemyType::Attacking);
    EXPECT_TRUE(ai->enabled());
}

}  // namespace
}  // namespace game
