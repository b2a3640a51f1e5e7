// Every picture a menu page or the briefing shows is a picture, not a flat box: the brightness of
// the pixels inside each slot that shows a sprite's picture varies.
#include <gtest/gtest.h>

#include <set>

#include "WindowFixture.h"
#include "client/texture/Recipe.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace client::testing {
namespace {

class MenuPicturesTest : public WindowTest {
protected:
    // The names of the sprites that have pictures.
    std::set<std::string> pictures() const {
        std::set<std::string> names;
        for (const auto& recipe : texture::readRecipeFile(
                 std::filesystem::path(DUNMERE_DATA_DIR) / "Sprites" / "Sprites.xml", "Sprites",
                 "Sprite")) {
            names.insert(recipe.name);
        }
        return names;
    }

    // Checks each shown image whose sprite has a picture; returns how many there were.
    int expectPicturesVary(const std::string& where) {
        const std::set<std::string> named = pictures();
        const Picture frame = client->capture();
        int slots = 0;
        for (const engine::Image* image : runtime->findObjectsOfType<engine::Image>()) {
            if (!image->enabled() || !image->sprite() || !named.count(image->sprite()->name))
                continue;
            if (engine::CanvasGroup::combinedAlpha(image->object()) < 0.9f) continue;
            const engine::Rect rect =
                image->object().getComponent<engine::RectTransform>()->screenRect();
            ++slots;
            EXPECT_GT(luminanceOf(frame, rect).variance, 20.0)
                << where << ": " << image->sprite()->name << " is drawn as a flat box";
        }
        return slots;
    }
};

TEST_F(MenuPicturesTest, EveryMenuPageShowsItsPicturesAsPictures) {
    runtime->preferences().setString(game::keys::Tutorial, "Done");
    int slots = 0;
    for (const char* button : {"Guns", "Campaign", "Hunting", "Items"}) {
        runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
        frames(30);
        runtime->find(std::string("Canvas/MainMenu/") + button)
            ->getComponent<engine::Button>()
            ->click();
        frames(60);
        slots += expectPicturesVary(button);
    }
    EXPECT_GE(slots, 6) << "the gun, the price, the season, the weather and the items";
}

TEST_F(MenuPicturesTest, TheBriefingPanelIsAPicture) {
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), 2);
    prefs.setString(game::keys::Musics, "False");
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    frames(120);
    EXPECT_EQ(expectPicturesVary("the briefing"), 1);
}

}  // namespace
}  // namespace client::testing
