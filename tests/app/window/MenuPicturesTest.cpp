// Every picture a menu page or the briefing shows is a picture, not a flat box: the colours inside
// each slot that shows a sprite spread (the guns' and the animals' drawn from their models).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "WindowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menus/GunStore.h"

namespace client::testing {
namespace {

class MenuPicturesTest : public WindowTest {
protected:
    // How far the colours inside `rect` spread: the variances of red, green and blue summed.
    static double colourSpread(const Picture& frame, engine::Rect rect) {
        std::array<double, 3> sum{}, squares{};
        int count = 0;
        for (int y = std::max(0, static_cast<int>(rect.min.y));
             y < std::min(frame.height, static_cast<int>(rect.max().y)); ++y) {
            for (int x = std::max(0, static_cast<int>(rect.min.x));
                 x < std::min(frame.width, static_cast<int>(rect.max().x)); ++x, ++count) {
                for (std::size_t k = 0; k < 3; ++k) {
                    sum[k] += frame.at(x, y)[k];
                    squares[k] += frame.at(x, y)[k] * frame.at(x, y)[k];
                }
            }
        }
        double spread = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double mean = count ? sum[k] / count : 0;
            spread += count ? squares[k] / count - mean * mean : 0;
        }
        return spread;
    }

    // Checks every shown picture slot (an image given a sprite; a button's sprite names its
    // state, drawn as the button with its caption) of the frame; returns the sprites they showed.
    std::set<std::string> expectPicturesVary(const std::string& where) {
        frames(2);
        const Picture frame = client->capture();
        std::set<std::string> shown;
        for (const engine::Image* image : runtime->findObjectsOfType<engine::Image>()) {
            if (!image->enabled() || !image->sprite()) continue;
            if (image->object().getComponent<engine::Button>()) continue;
            if (engine::CanvasGroup::combinedAlpha(image->object()) < 0.9f) continue;
            const engine::Rect rect =
                image->object().getComponent<engine::RectTransform>()->screenRect();
            shown.insert(image->sprite()->name);
            EXPECT_GT(colourSpread(frame, rect), 60.0)
                << where << ": " << image->sprite()->name << " is drawn as a flat box";
        }
        return shown;
    }

    void click(const std::string& path) {
        engine::Object* object = runtime->find(path);
        ASSERT_NE(object, nullptr) << path;
        object->getComponent<engine::Button>()->click();
        frames(30);
    }

    void openMenu(const char* button) {
        runtime->loadSceneNow(*runtime->scenes().indexOf("Main"));
        frames(30);
        click(std::string("Canvas/MainMenu/") + button);
    }
};

// Every page of the menus with a picture, every gun of the store, and every season with every
// hunt of it (the animals they hunt).
TEST_F(MenuPicturesTest, EveryPictureSlotOfTheMenusShowsAPicture) {
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::Tutorial, "Done");
    prefs.setString(game::keys::Snow, "unlocked");
    prefs.setString(game::keys::Autumn, "unlocked");
    std::set<std::string> shown;
    const auto add = [&](const std::set<std::string>& names) {
        shown.insert(names.begin(), names.end());
    };
    openMenu("Guns");
    for (const std::string_view gun : game::GunStore::kKnownGuns) {
        click("Canvas/GunStore/Gun " + std::string(gun));
        add(expectPicturesVary("the gun store, " + std::string(gun)));
    }
    openMenu("Campaign");
    add(expectPicturesVary("the campaign's missions"));
    openMenu("Items");
    add(expectPicturesVary("the items"));
    for (const char* season : {"Spring", "Snow", "Autumn"}) {
        openMenu("Hunting");
        click(std::string("Canvas/SeasonSelection/") + season);
        for (int level = 1; level <= 10; ++level) {
            add(expectPicturesVary(std::string(season) + "'s mission " + std::to_string(level)));
            click("Canvas/LevelSelection/Next");
        }
        click("Canvas/LevelSelection/Back");
        add(expectPicturesVary(std::string("the season ") + season));
    }
    for (const char* picture : {"AK 47", "M4A 1", "season_spring", "season_snow", "season_autumn",
                                "sunny", "cash", "Deer", "Rabbit", "Bear", "Rhino"}) {
        EXPECT_TRUE(shown.count(picture)) << picture << " was not shown";
    }
}

TEST_F(MenuPicturesTest, TheBriefingPanelIsAPicture) {
    auto& prefs = runtime->preferences();
    prefs.setString(game::keys::GPSeason, "Dunmere");
    prefs.setString(game::keys::GPSeries, "Primary");
    prefs.setInt(game::keys::seriesLevel("Dunmere", "Primary"), 2);
    prefs.setString(game::keys::Musics, "False");
    runtime->loadSceneNow(*runtime->scenes().indexOf("GamePlay"));
    frames(120);
    EXPECT_TRUE(expectPicturesVary("the briefing").count("briefing_panel"));
}

}  // namespace
}  // namespace client::testing
