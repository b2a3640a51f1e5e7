#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

struct StartCameraManager;

// The briefing at the start of a campaign mission: a flickering panel, a briefing camera placed
// near a level object, the level's title at once and its message and hint typed out in quotes.
// Its button (Exit) hands over to play: the play camera and controls come on, the start run
// begins and the first enemy attacks.
class Message_Popup : public engine::Component {
public:
    // The briefing's own rectangle, taken on its first frame.
    engine::Ref<engine::RectTransform> RT;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Message1;
    engine::Ref<engine::Text> Message2;
    // Next character of the message and of the hint; never reset.
    int m1_n = 0;
    int m2_n = 0;
    // Carries the graphic that flickers.
    engine::Ref<engine::Object> POPUP;
    // Carries the briefing camera.
    engine::Ref<engine::Object> CameratobeOFF;
    // Carries the play camera.
    engine::Ref<engine::Object> CameratobeON;
    engine::Ref<engine::Object> GameplayUI;
    engine::Ref<engine::Object> StartCameraUI;

    void start() override;

    // Shows the title at once and types the message, then the hint, each in double quotes. An
    // empty text counts as none: an empty message types nothing, not even the hint.
    void DisplayMessage(const std::string& T, const std::string& M1, std::string M2);
    void Exit();

    engine::Routine Pop_Animation();
    // Types `m1` into Message1 from m1_n on, one character per 0.02 s, then the hint `m2`.
    engine::Routine DisplayMessage1_StepbyStep(std::string m1, std::string m2);
    // Types `M` into Message2 from m2_n on, one character per 0.02 s.
    engine::Routine DisplayMessage2_StepbyStep(std::string M);
    void Set_Transform();

    const engine::Methods& methods() const override;

private:
    const StartCameraManager* entry() const;
    void placeBriefingCamera(const StartCameraManager& briefing) const;
    void flash();
    engine::Routine flickerWait();
    void attackWithFirstEnemy(const StartCameraManager& briefing) const;
};

}  // namespace game
