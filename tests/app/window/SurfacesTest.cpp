// The world's surfaces as the window draws them: a textured surface shows its grain rather than
// one flat colour.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/core/Runtime.h"
#include "kit/MouseLook.h"

namespace client::testing {
namespace {

class SurfacesTest : public WindowTest {
protected:
    // The ground a step or two ahead of the player's feet, left of the sights and clear of the
    // HUD's buttons: the view looks steeply down so nothing but ground is in the region.
    Luminance groundAhead() {
        engine::Camera::main(*runtime)->object().getComponent<kit::MouseLook>()->pitch = -60;
        frames(3);
        const Picture picture = client->capture();
        const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
        return luminanceOf(picture, {{w * 0.3f, h * 0.35f}, {w * 0.12f, h * 0.12f}});
    }
};

// A flat face under the sun is one colour but for its texture: the campaign's ground shows its
// grain.
TEST_F(SurfacesTest, TheGroundOfAMissionShowsItsTexturesGrain) {
    startCampaign(2);
    const Luminance ground = groundAhead();
    EXPECT_GT(ground.variance, 6.0) << "mean " << ground.mean;
}

}  // namespace
}  // namespace client::testing
