/*
 * Drives the real main menu scene headless and checks its layout, its header, its pop-ups and the
 * ways out of it. A fixture loads the scene into a fresh runtime, and the tests then step frames,
 * look objects up by their path under the canvas and click buttons through their components. The
 * layout tests walk the widget tree recursively and gather problems as lines of text, so one
 * failing run reports them together instead of stopping at the first. Changes made by a click or a
 * pop-up are checked only after a few more frames have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/DeveloperMode.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "profile/ProfileKeys.h"
#include "scenes/Registry.h"
#include "scenes/main/MenuUi.h"
#include "support/NamedCases.h"

namespace scenes {
namespace {

// Owns a runtime with the asked scene already loaded and settled. Each test makes its own, so
// preferences and scene changes do not leak from one into the next.
class MainScene {
public:
    // The scene name must be a registered one: the result of the index lookup is dereferenced
    // unchecked.
    explicit MainScene(bool developer = false, std::string_view scene = "Main",
                       engine::Vec2 screenSize = ui::kReference) {
        engine::RuntimeOptions options;
        // Preferences kept in memory start empty, so the expected values (1500 cash, 0/100
        // experience) do not depend on earlier runs.
        options.preferences = std::make_unique<engine::MemoryPreferenceStore>();
        options.dataDir = DUNMERE_DATA_DIR;
        options.seed = 1;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        // The screen size and the developer flag are set before the scene loads, since the menu is
        // built for them: the free-currency buttons exist or not by that flag.
        auto& screen = runtime->state<engine::RenderSettings>();
        screen.screenWidth = static_cast<int>(screenSize.x);
        screen.screenHeight = static_cast<int>(screenSize.y);
        runtime->state<game::DeveloperMode>().on = developer;
        registerAll(runtime->scenes());
        runtime->loadSceneNow(*runtime->scenes().indexOf(scene));
        // Ten frames, a sixth of a second, let the objects start and the header fill before a test
        // looks.
        step(10);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->step(1.0f / 60);
    }
    // Dereferences the result unchecked, so it may only be called while a scene with a controller
    // is loaded.
    game::GameController& controller() const {
        return *runtime->findObjectOfType<game::GameController>();
    }
    // Finds inactive objects too, so null means that the object was not made at all and not merely
    // that it is hidden. It searches the scene loaded at the moment and goes on working after a
    // scene change.
    engine::Object* find(const std::string& path) const {
        return runtime->findIncludingInactive("Canvas/" + path);
    }

    std::unique_ptr<engine::Runtime> runtime;
};

// Edges that meet do not overlap, also where scaling left them a rounding error apart.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // With a's right edge at 100.005 and b's left edge at 100, 100 + 0.01 < 100.005 is false, so
    // the two only touch.
    constexpr float kSlack = 0.01f;
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x &&
           a.min.y + kSlack < b.max().y && b.min.y + kSlack < a.max().y;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    // The same tolerance turned the other way: an inner box may stick out by up to 0.01 before it
    // counts as leaving.
    constexpr float kSlack = 0.01f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

// Asks only whether the widget has a canvas group, not whether that group shows it at the moment.
bool switched(const engine::Object& widget) {
    return widget.getComponent<engine::CanvasGroup>() != nullptr;
}

// Every widget below `object` lies inside its parent, no two siblings overlap, and every text
// fits its box. Siblings that both switch by canvas group (pages, task panels) take turns on
// the same place and may lie on each other.
void checkLayout(const engine::Object& object, std::vector<std::string>& problems) {
    // Null when the object has no rectangle of its own. Its children are then not tested for
    // leaving it, but still against each other.
    const auto* own = object.getComponent<engine::RectTransform>();
    std::vector<std::pair<const engine::Object*, engine::Rect>> placed;
    for (const engine::Transform* child : object.transform().children()) {
        const engine::Object& widget = child->object();
        const auto* rect = widget.getComponent<engine::RectTransform>();
        // A child without a rectangle is skipped together with everything below it.
        if (!rect) continue;
        const engine::Rect box = rect->screenRect();
        if (own && !inside(box, own->screenRect())) {
            problems.push_back(widget.name() + " leaves " + object.name());
        }
        // A font size counts in the canvas's units, as the layout does.
        const float units = engine::CanvasScaler::factorFor(widget);
        // The box is in screen pixels, so it is divided by the canvas factor first: at a factor of
        // 2, a box 200 pixels wide offers the text 100 units.
        if (const auto* text = widget.getComponent<engine::Text>();
            text && !ui::textFits(*text, box.size * (1 / units))) {
            problems.push_back("'" + text->text() + "' does not fit " + widget.name());
        }
        // An inactive widget is not drawn: it takes turns with its siblings (series banners).
        if (box.size.x > 0 && box.size.y > 0 && widget.activeSelf()) {
            // Only siblings placed earlier are in the list, so each pair is compared once and
            // reported once.
            for (const auto& [other, otherBox] : placed) {
                // Both must switch by canvas group to be let off; a page lying on an ordinary
                // widget is still a problem.
                if (overlaps(box, otherBox) && !(switched(widget) && switched(*other))) {
                    problems.push_back(widget.name() + " overlaps " + other->name() + " in " +
                                       object.name());
                }
            }
            placed.emplace_back(&widget, box);
        }
        // Goes down into inactive and empty widgets as well: they are spared the overlap test, but
        // their texts and children must still fit.
        checkLayout(widget, problems);
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The window sizes a player's screen may have, from an old 4:3 to an ultra-wide one.
class LayoutAtSize : public ::testing::TestWithParam<engine::Vec2> {};

TEST_P(LayoutAtSize, NoWidgetOverlapsItsSiblingsAndEveryTextFits) {
    // A developer run, so that the additional buttons take part in the layout check.
    MainScene menu(true, "Main", GetParam());
    menu.step(200);  // the objective is typed out
    std::vector<std::string> problems;
    checkLayout(*menu.runtime->find("Canvas"), problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The generator names each case by its size, such as 1024x768, because a test name may not hold
// arbitrary characters.
INSTANTIATE_TEST_SUITE_P(MainScene, LayoutAtSize,
                         ::testing::Values(engine::Vec2{1024, 768}, engine::Vec2{1280, 720},
                                           engine::Vec2{1920, 1080}, engine::Vec2{2560, 1440},
                                           engine::Vec2{3440, 1440}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& size) {
                             return std::to_string(static_cast<int>(size.param.x)) + "x" +
                                    std::to_string(static_cast<int>(size.param.y));
                         });

// Every button can be hit: at least 32 by 32 pixels on the reference screen (in its units).
TEST(MainSceneLayout, EveryButtonIsAtLeastThirtyTwoPixelsSquare) {
    MainScene menu(true);
    std::vector<std::string> small;
    for (const engine::Button* button : menu.runtime->findObjectsOfType<engine::Button>()) {
        const auto* rect = button->object().getComponent<engine::RectTransform>();
        if (!rect) continue;
        // Dividing by the canvas factor gives the size in reference units, so the limit of 32
        // holds whatever the factor is.
        const engine::Vec2 size =
            rect->screenRect().size * (1 / engine::CanvasScaler::factorFor(button->object()));
        if (size.x < 32 || size.y < 32) small.push_back(button->object().name());
    }
    EXPECT_TRUE(small.empty()) << joined(small);
}

TEST(MainSceneLayout, TheLongestPopUpTextsFitThePanel) {
    MainScene menu;
    // Two pop-ups are raised one after the other, and the loop below checks each one that is
    // found.
    menu.controller().ShowPopUp("", "Insufficient Cash",
                                "You have insufficient cash, purchase cash pack from the store",
                                "GUN STORE", "ok");
    menu.controller().ShowPopUp("", "Purchase Energy",
                                "You are now fully reloaded! Go and get the new mission.",
                                "PURCHASE", "ok");
    menu.step(1);
    std::vector<std::string> problems;
    // The walk starts at the pop-up itself, so it covers what lies inside it but not where it sits
    // in its parent.
    for (game::PopUp* popUp : menu.runtime->findObjectsOfType<game::PopUp>()) {
        checkLayout(popUp->object(), problems);
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(MainSceneStart, BothMenuNamesOpenTheMainMenuWithTheHeaderFilled) {
    for (std::string_view name : {"Main", "MainMenuQuill"}) {
        MainScene menu(false, name);
        // The expected count comes from the controller's own page table, so a page added there
        // must also be found in the scene.
        EXPECT_EQ(menu.controller().Menues.size(), std::size(game::GameController::kPages));
        EXPECT_EQ(menu.controller().Tasks.size(), 2u);
        EXPECT_EQ(menu.controller().visiblePage()->object().name(), "MainMenu") << name;
        EXPECT_EQ(menu.find("Header/Cash/Value")->getComponent<engine::Text>()->text(), "1500");
        EXPECT_EQ(menu.find("Header/Xp/Bar/Text")->getComponent<engine::Text>()->text(), "0/100");
    }
}

TEST(MainSceneStart, OnlyADeveloperRunHasTheFreeCurrencyButtons) {
    for (bool developer : {false, true}) {
        MainScene menu(developer);
        for (const char* name : {"DevCash", "DevGold", "DevXp", "DevEnergy"}) {
            // The button must exist exactly when the run is a developer's; a hidden button would
            // fail the ordinary run too.
            EXPECT_EQ(menu.find(std::string("MainMenu/") + name) != nullptr, developer) << name;
        }
    }
}

TEST(MainSceneStart, ShippedWithoutAddressesTheMenuOffersNoRatingAndNoOtherGames) {
    MainScene menu;
    EXPECT_EQ(menu.find("MainMenu/RateUs"), nullptr);
    EXPECT_EQ(menu.find("MainMenu/MoreGames"), nullptr);
    EXPECT_NE(menu.find("MainMenu/Exit"), nullptr);
}

// The menu's own Exit button shares the question's name; neither the Escape key nor the button
// may take the button for an open question. Yes on the question quits.
struct ExitCase {
    const char* name;
    bool byButton;
};

class MainSceneExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(MainSceneExit, AsksOnceAndItsYesQuits) {
    MainScene menu;
    // Asks twice without answering, so the second ask meets a question that is already open.
    for (int ask = 0; ask < 2; ++ask) {
        if (GetParam().byButton) {
            menu.find("MainMenu/Exit")->getComponent<engine::Button>()->click();
        } else {
            // The key is down for one frame and then released, which makes the second round a new
            // press and not one long hold.
            menu.runtime->input().setKey(engine::Key::Escape, true);
            menu.step(1);
            menu.runtime->input().setKey(engine::Key::Escape, false);
        }
        menu.step(2);
    }
    const auto questions = menu.runtime->findObjectsOfType<game::PopUp>();
    // None would mean that the second ask closed the question, two that it opened another over the
    // first.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front()->object().name(), "Exit");
    // Calls the pop-up's action directly, as the Yes answer.
    questions.front()->PopUpAction();
    EXPECT_TRUE(menu.runtime->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Asks, MainSceneExit,
                         ::testing::Values(ExitCase{"EscapeKey", false},
                                           ExitCase{"ExitButton", true}),
                         support::CaseName());

TEST(MainSceneStart, TheLeaderboardIsBuildIndexThreeAndLeadsBackToMain) {
    MainScene menu;
    auto& prefs = menu.runtime->preferences();
    // Stored before the click, so the score is there when the leaderboard scene loads.
    prefs.setInt(game::keys::PlayerScore, 700);
    menu.find("MainMenu/Leaderboard")->getComponent<engine::Button>()->click();
    menu.step(2);
    // Pins the build index itself; moving the scene in the registry breaks this.
    EXPECT_EQ(menu.runtime->currentSceneIndex(), 3);
    EXPECT_EQ(menu.find("Score")->getComponent<engine::Text>()->text(), "Score: 700");
    // No level was stored by this test, so this is the level shown for a fresh profile.
    EXPECT_EQ(menu.find("Level")->getComponent<engine::Text>()->text(), "Level: 1");
    menu.find("Back")->getComponent<engine::Button>()->click();
    menu.step(2);
    EXPECT_EQ(menu.runtime->currentSceneName(), "Main");
}

}  // namespace
}  // namespace scenes
