// What the window shows of the start-up screen and of a campaign mission, read off its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "WindowFixture.h"
#include "controls/InputControl.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Text.h"
#include "menus/GameController.h"
#include "opponents/AIController.h"
#include "opponents/CharacterDamage.h"

namespace client::testing {
namespace {

constexpr Rgb kStartUpBackground{24, 30, 38};
constexpr Rgb kSky{150, 186, 220};
// A pixel counts as scenery only when its distance to a listed colour is strictly below this,
// which leaves room for shading.
constexpr int kTolerance = 40;

// Pixels of `rect` that are neither of the given colours (nor pure black or white, which the
// sights draw).
int figurePixels(const Picture& picture, engine::Rect rect, std::initializer_list<Rgb> scenery) {
    int count = 0;
    // Clipping to the picture keeps picture.at inside the pixels. A rectangle lying wholly outside
    // gives x0 >= x1 or y0 >= y1, so the loops do not run and the count is 0.
    const int x0 = std::max(0, static_cast<int>(rect.min.x));
    const int y0 = std::max(0, static_cast<int>(rect.min.y));
    const int x1 = std::min(picture.width, static_cast<int>(rect.max().x));
    const int y1 = std::min(picture.height, static_cast<int>(rect.max().y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = picture.at(x, y);
            // Near-white and near-black pixels are left out of the count, so white lettering
            // scores only through pixels that blend into what lies behind it.
            bool background = distance(p, {0, 0, 0}) < 30 || distance(p, {255, 255, 255}) < 30;
            for (Rgb c : scenery) background = background || distance(p, c) < kTolerance;
            if (!background) ++count;
        }
    }
    return count;
}

TEST_F(WindowTest, TheStartUpTipIsDrawnInsideItsRectangle) {
    runtime->loadSceneNow(0);
    frames(1);
    auto* tip = runtime->find("Canvas/Tip")->getComponent<engine::Text>();
    // Without any text the pixel count below could not tell a drawing fault from an empty tip, so
    // the test ends here.
    ASSERT_FALSE(tip->text().empty());
    const engine::Rect rect = rectOf("Canvas/Tip");
    const Picture picture = client->capture();
    EXPECT_GT(figurePixels(picture, rect, {kStartUpBackground}), 200)
        << "no text in the tip's rect";
    // Screen y grows upwards, so "above" starts at max().y. The band is as wide as the tip and 30
    // pixels high, and begins 4 pixels clear of the edge.
    const engine::Rect above{{rect.min.x, rect.max().y + 4}, {rect.size.x, 30}};
    EXPECT_EQ(figurePixels(picture, above, {kStartUpBackground}), 0) << "the tip spills upwards";
}

TEST_F(WindowTest, TheMainMenuShowsItsButtonsWithTheirCaptions) {
    runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
    frames(60);
    const Picture picture = client->capture();
    const engine::Rect campaign = rectOf("Canvas/MainMenu/Campaign");
    // Three pixels in from the left edge at half height, the button's fill is expected rather than
    // a letter of the caption.
    const unsigned char* edge =
        picture.at(static_cast<int>(campaign.min.x + 3), static_cast<int>(campaign.center().y));
    EXPECT_LT(distance(edge, {58, 72, 92}), kTolerance) << "the button's own colour";
    // The fill colour is passed as scenery, so what is counted inside the button is the lettering.
    EXPECT_GT(figurePixels(picture, campaign, {{58, 72, 92}}), 100) << "the caption";
}

// The pop-up's panel is opaque: the menu's "Hunting" button lies under it and none of its caption
// reads through.
TEST_F(WindowTest, APopUpsPanelHidesThePageBeneathIt) {
    runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
    frames(60);
    runtime->findObjectOfType<game::GameController>()->ShowPopUp("", "", "", "OK", "ok");
    frames(30);
    const Picture picture = client->capture();
    const engine::Rect hidden = rectOf("Canvas/MainMenu/Hunting");
    const engine::Color panel = engine::palette::kPanel;
    const auto byte = [](float channel) { return static_cast<int>(channel * 255 + 0.5f); };
    const Rgb face{byte(panel.r), byte(panel.g), byte(panel.b)};
    int seenThrough = 0;
    for (int y = static_cast<int>(hidden.min.y); y < static_cast<int>(hidden.max().y); ++y) {
        for (int x = static_cast<int>(hidden.min.x); x < static_cast<int>(hidden.max().x); ++x) {
            seenThrough += distance(picture.at(x, y), face) > 12 ? 1 : 0;
        }
    }
    EXPECT_EQ(seenThrough, 0) << "pixels of the page show through the pop-up";
}

class CampaignPictureTest : public WindowTest {
protected:
    // Living enemies of the selected layout, nearest first.
    std::vector<engine::Object*> enemies() const {
        std::vector<engine::Object*> found;
        for (auto* ai : runtime->findObjectsOfType<game::AIController>()) {
            // A controller without a CharacterDamage component is skipped, as is one whose hit
            // points have run out.
            const auto* damage = ai->object().getComponent<game::CharacterDamage>();
            if (damage && damage->hitPoints > 0) found.push_back(&ai->object());
        }
        // The eye position is read once per call, so the order holds for where the camera stood
        // then and is not updated when it moves later.
        const engine::Vec3 eye = engine::Camera::main(*runtime)->transform().position();
        std::sort(found.begin(), found.end(), [&](auto* a, auto* b) {
            return distance(a->transform().position(), eye) <
                   distance(b->transform().position(), eye);
        });
        return found;
    }

    // Pixels in a box around where the camera projects `world` that the enemy's figure changes:
    // the picture with it hidden against the picture with it shown, so that hills, sky or
    // anything else behind it count for nothing.
    int figureAround(engine::Object& enemy, engine::Vec3 world, float half) {
        auto* figure = enemy.getComponent<engine::SkinnedMeshRenderer>();
        figure->setEnabled(false);
        frames(1);
        const Picture without = client->capture();
        figure->setEnabled(true);
        frames(1);
        const Picture with = client->capture();
        return changedPixels(with, without,
                             engine::Camera::main(*runtime)->worldToScreenPoint(world), half);
    }

    // The ground as drawn (lit), sampled low in the middle of the picture, left of the HUD.
    static Rgb groundColor(const Picture& picture) {
        const unsigned char* p = picture.at(picture.width / 3, picture.height / 8);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(CampaignPictureTest, AnEnemyIsDrawnWhereTheCameraProjectsItAndTheHudOverTheGround) {
    startCampaign(1);
    bool seen = false;
    for (engine::Object* enemy : enemies()) {
        const engine::Vec3 head = enemy->transform().position() + engine::Vec3{0, 1.68f, 0};
        face(head, 8);
        frames(2);
        ASSERT_GT(engine::Camera::main(*runtime)->worldToScreenPoint(head).z, 0);
        if (figureAround(*enemy, head, 2) >= 6) {
            seen = true;
            break;
        }
    }
    EXPECT_TRUE(seen) << "no enemy drawn at its projected point";

    const Picture picture = client->capture();
    // The ground's mean over a patch, its texture's grain varying each pixel; the grass's darker
    // blades leave the near ground a deep olive.
    std::array<int, 3> sum{};
    for (int y = picture.height / 8 - 16; y < picture.height / 8 + 16; ++y) {
        for (int x = picture.width / 3 - 32; x < picture.width / 3 + 32; ++x) {
            for (std::size_t c = 0; c < 3; ++c) sum[c] += picture.at(x, y)[c];
        }
    }
    const unsigned char olive[3] = {static_cast<unsigned char>(sum[0] / 2048),
                                    static_cast<unsigned char>(sum[1] / 2048),
                                    static_cast<unsigned char>(sum[2] / 2048)};
    EXPECT_LT(distance(olive, {104, 122, 78}), 130)
        << "the ground's olive: " << int(olive[0]) << " " << int(olive[1]) << " " << int(olive[2]);
    const engine::Rect health = rectOf("Canvas/Gameplay/HealthBar");
    const unsigned char* bar =
        picture.at(static_cast<int>(health.min.x + 4), static_cast<int>(health.center().y));
    EXPECT_LT(distance(bar, {200, 40, 40}), kTolerance) << "the health bar's red";
    const engine::Rect fire = rectOf("Canvas/Gameplay/Fire");
    EXPECT_GT(figurePixels(picture, fire, {groundColor(picture), kSky}), 100) << "the Fire button";
}

// Every camera fills the screen: the one drawn last (the briefing's over the player's) is all
// that shows, and nothing of another camera's view shows through its sky.
TEST_F(CampaignPictureTest, OnlyTheCameraDrawnLastShows) {
    startCampaign(1);
    engine::Object* enemy = enemies().front();
    const engine::Vec3 head = enemy->transform().position() + engine::Vec3{0, 1.68f, 0};
    face(head, 8);
    frames(2);
    ASSERT_GE(figureAround(*enemy, head, 3), 6) << "the player's view shows the enemy";
    engine::Object& overhead = runtime->createObject("Overhead");
    overhead.transform().setPosition({0, 50, 0});
    overhead.transform().setEulerAngles({-90, 0, 0});
    overhead.addComponent<engine::Camera>();
    frames(2);
    EXPECT_EQ(figureAround(*enemy, head, 3), 0) << "an upward view shows only sky";
}

TEST_F(CampaignPictureTest, TheScopeDrawsTheSameEnemyLarger) {
    startCampaign(1);
    engine::Object* enemy = enemies().front();
    auto chest = [&] { return enemy->transform().position() + engine::Vec3{0, 1.1f, 0}; };
    face(chest(), 0.6f);
    frames(2);
    const int plain = figureAround(*enemy, chest(), 120);
    runtime->findObjectOfType<game::InputControl>()->Zooming();
    frames(60);
    face(chest(), 0.6f);
    frames(2);
    const int scoped = figureAround(*enemy, chest(), 120);
    EXPECT_GT(plain, 0);
    EXPECT_GT(scoped, 4 * plain) << "plain " << plain << ", through the scope " << scoped;
}

}  // namespace
}  // namespace client::testing
