#pragma once

#include <string>

#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "scenes/main/MainScene.h"

namespace engine {
class Object;
}

namespace game {
class UIManager;
}

// The content of each menu page, one file each (MainMenuPage.cpp, GunStorePage.cpp...). `page`
// is the page's own object: it covers the canvas below the header, is named after the page and
// already carries its canvas group. Positions inside it are relative to its centre; it is
// ui::kReference wide and kPageHeight high.
namespace scenes {

inline constexpr float kHeaderHeight = 80;
inline constexpr float kPageHeight = 640;
// The colours of the bursts that fly out when cash, gold or energy change hands or a level is
// reached.
inline constexpr engine::Color kCashBurst = engine::Color::fromBytes(110, 210, 100);
inline constexpr engine::Color kGoldBurst = engine::Color::fromBytes(255, 200, 40);
inline constexpr engine::Color kEnergyBurst = engine::Color::fromBytes(90, 190, 255);
inline constexpr engine::Color kLevelUpBurst = engine::Color::fromBytes(255, 236, 150);

void buildMainMenuPage(const MainMenu& menu, engine::Object& page);
void buildMissionSelectionPage(const MainMenu& menu, engine::Object& page);
// The loading screen a mission start puts over the menu.
engine::Template loadingScreen();
// A mission list on `page`: the details of one mission of `season` ("" follows "GPSeason"),
// the previous/next, play and equip buttons and the back button; without series tabs.
game::UIManager& buildMissionList(const MainMenu& menu, engine::Object& page, std::string season,
                                  std::string title);
void buildSeasonSelectionPage(const MainMenu& menu, engine::Object& page);
void buildLevelSelectionPage(const MainMenu& menu, engine::Object& page);
void buildGunStorePage(const MainMenu& menu, engine::Object& page);
void buildGameStorePage(const MainMenu& menu, engine::Object& page);
void buildPlayerStorePage(const MainMenu& menu, engine::Object& page);
// The tasks page; its sub-panels "DailyTasks" and "GameAch" are built by the next two.
void buildTasksPage(const MainMenu& menu, engine::Object& page);
void buildDailyTasksPanel(const MainMenu& menu, engine::Object& panel);
void buildAchievementsPanel(const MainMenu& menu, engine::Object& panel);
void buildMoreGamesPage(const MainMenu& menu, engine::Object& page);
void buildSettingsPage(const MainMenu& menu, engine::Object& page);

// The header strip across the top of the canvas.
void buildHeader(const MainMenu& menu, engine::Object& header);
// The templates the controller spawns: the pop-up (PopUpTemplate.cpp), the result screens
// GameUp and GameOver (RewardScreens.cpp) and the free-cash panel (FreeCashPanel.cpp). Each
// leaves its field empty until its screen exists; the controller then skips it.
void buildPopUpTemplate(const MainMenu& menu);
// The pop-up template itself; the hunting scene raises its hint from it too.
engine::Template popUpTemplate();
void buildRewardScreens(const MainMenu& menu);
void buildFreeCashPanel(const MainMenu& menu);

// The first-start tutorial over the main menu (TutorialPanel.cpp).
void buildTutorial(const MainMenu& menu);

// The "Back" button every page but the main menu has, at the page's lower left.
engine::Object& backButton(const MainMenu& menu, engine::Object& page);

}  // namespace scenes
