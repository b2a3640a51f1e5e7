/*
 * Runs the mission's briefing as two routines side by side: one flickers the panel, the other
 * types the texts. start raises the board's inBriefing flag, switches to the briefing camera and
 * screen, and looks up the level's entry for the camera position and the texts. Exit reverses the
 * switches, lowers the flag and sets the first enemy on the attack. The typing routines share
 * typeNext and keep their place in m1_n and m2_n, so their progress lives in the component and not
 * in the routine.
 */
#include "menus/Message_Popup.h"

#include <cstddef>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "mission/GameManager.h"
#include "mission/StartCameraManager.h"
#include "opponents/AIController.h"

namespace game {

namespace {

// Fifty characters a second at best: a text of 100 takes about 2 s.
constexpr double kCharacterDelay = 0.02;
constexpr float kShortestFlicker = 0.01f;
constexpr float kLongestFlicker = 0.15f;
constexpr float kDimmestFlash = 0.9f;
constexpr float kFlickerShift = 0.25f;

std::string inQuotes(const std::string& text) {
    return '"' + text + '"';
}

void setCameraEnabled(const engine::Ref<engine::Object>& holder, bool enabled) {
    if (!holder) return;
    if (auto* camera = holder->getComponent<engine::Camera>()) camera->setEnabled(enabled);
}

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Appends the character at `index` and tells whether the text goes on after it. An index past
// the text (a second briefing on the same counters) types nothing.
bool typeNext(const engine::Ref<engine::Text>& label, const std::string& text, int& index) {
    const auto at = static_cast<std::size_t>(index);
    if (index < 0 || at >= text.size()) return false;
    if (label) label->setText(label->text() + text[at]);
    // "Hi" with its quotes has 4 characters: the calls at 0, 1 and 2 return true, the one at 3
    // adds the closing quote and returns false, which ends the caller's loop.
    if (at + 1 >= text.size()) return false;
    ++index;
    return true;
}

}  // namespace

void Message_Popup::start() {
    // The mission starts when the briefing closes: a player still reading is not shot at.
    if (GameManager* board = GameManager::Instance(runtime())) board->inBriefing = true;
    // Comes before the animation, which moves the rectangle that Set_Transform stores in RT.
    Set_Transform();
    startRoutine("Pop_Animation");
    setCameraEnabled(CameratobeOFF, true);
    setShown(GameplayUI, false);
    setShown(StartCameraUI, true);
    const StartCameraManager* briefing = entry();
    // Without an entry the panel still flickers and Exit still works; the texts and the camera
    // position stay as they were.
    if (!briefing) {
        runtime().log().warning(object().name() + ": the level in play has no briefing entry");
        return;
    }
    placeBriefingCamera(*briefing);
    DisplayMessage(briefing->Title, briefing->Message, briefing->Hint);
}

void Message_Popup::Set_Transform() {
    RT = object().getComponent<engine::RectTransform>();
    if (!RT) return;
    RT->setOffsetMin({0, 0});
    RT->setOffsetMax({0, 0});
}

const StartCameraManager* Message_Popup::entry() const {
    const GameManager* board = GameManager::Instance(runtime());
    if (!board) return nullptr;
    const int index = board->getCurrentLevel();
    // The level is used as a 0-based index: with 5 entries, 0 to 4 find one and 5 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= board->startmanager.size()) {
        return nullptr;
    }
    return &board->startmanager[static_cast<std::size_t>(index)];
}

void Message_Popup::placeBriefingCamera(const StartCameraManager& briefing) const {
    if (!CameratobeOFF || !briefing.FollowObject) return;
    const engine::Transform& follow = briefing.FollowObject->transform();
    // Offset is added unrotated: turning the followed object turns the camera's view but not the
    // side it stands on.
    CameratobeOFF->transform().setPosition(follow.position() + briefing.Offset);
    CameratobeOFF->transform().setEulerAngles(follow.eulerAngles());
}

void Message_Popup::DisplayMessage(const std::string& T, const std::string& M1, std::string M2) {
    if (!T.empty() && Title) Title->setText(T);
    if (M1.empty()) return;
    // Emptiness is tested before the quotes go on, since a quoted empty text has two characters.
    startRoutine("DisplayMessage1_StepbyStep",
                 DisplayMessage1_StepbyStep(inQuotes(M1), std::move(M2)));
}

// The strings are taken by value because the routine outlives DisplayMessage's call; references to
// its locals would dangle after the first wait.
engine::Routine Message_Popup::DisplayMessage1_StepbyStep(std::string m1, std::string m2) {
    bool more = true;
    while (more) {
        co_await engine::seconds(kCharacterDelay);
        more = typeNext(Message1, m1, m1_n);
    }
    // Awaited in place, so the hint starts after the message's last character.
    if (!m2.empty()) co_await DisplayMessage2_StepbyStep(inQuotes(m2));
}

engine::Routine Message_Popup::DisplayMessage2_StepbyStep(std::string M) {
    bool more = true;
    while (more) {
        co_await engine::seconds(kCharacterDelay);
        more = typeNext(Message2, M, m2_n);
    }
}

// Jitters the briefing's corners by a quarter pixel between random short pauses, for as long as
// the briefing exists.
engine::Routine Message_Popup::Pop_Animation() {
    for (;;) {
        co_await flickerWait();
        flash();
        // Takes back the shift left by the round before, whose last step sets offsetMax to {0,
        // 0.25}. A round has four pauses, 0.04 to 0.6 s in all.
        if (RT) RT->setOffsetMax({0, 0});
        if (RT) RT->setOffsetMin({kFlickerShift, 0});
        co_await flickerWait();
        flash();
        if (RT) RT->setOffsetMin({0, kFlickerShift});
        co_await flickerWait();
        flash();
        if (RT) RT->setOffsetMin({0, 0});
        if (RT) RT->setOffsetMax({kFlickerShift, 0});
        co_await flickerWait();
        flash();
        if (RT) RT->setOffsetMax({0, kFlickerShift});
    }
}

engine::Routine Message_Popup::flickerWait() {
    co_await engine::seconds(runtime().random().range(kShortestFlicker, kLongestFlicker));
}

void Message_Popup::flash() {
    if (!POPUP) return;
    if (auto* graphic = POPUP->getComponent<engine::Graphic>()) {
        // Sets the whole colour, so a tint on the graphic gives way to white at 0.9 to 1 opacity.
        graphic->setColor(
            engine::Color::white().withAlpha(runtime().random().range(kDimmestFlash, 1.0f)));
    }
}

void Message_Popup::Exit() {
    setCameraEnabled(CameratobeOFF, false);
    setCameraEnabled(CameratobeON, true);
    setShown(GameplayUI, true);
    setShown(StartCameraUI, false);
    GameManager* board = GameManager::Instance(runtime());
    if (board) board->inBriefing = false;
    if (board) board->isStartRunning = true;
    // The entry is looked up afresh; a level without one skips the attack and still starts.
    if (const StartCameraManager* briefing = entry()) attackWithFirstEnemy(*briefing);
    if (board) board->StartHostageTime = true;
}

// Switching the AI off and on again re-runs its enable set-up in its new kind.
void Message_Popup::attackWithFirstEnemy(const StartCameraManager& briefing) const {
    if (!briefing.ObjectToEnable) return;
    auto* ai = briefing.ObjectToEnable->getComponentInChildren<AIController>();
    if (!ai) return;
    ai->setEnabled(false);
    ai->enemytype = EnemyType::Attacking;
    ai->setEnabled(true);
}

const engine::Methods& Message_Popup::methods() const {
    static const engine::Methods table{
        engine::method("DisplayMessage", &Message_Popup::DisplayMessage),
        engine::method("Exit", &Message_Popup::Exit),
        engine::method("Pop_Animation", &Message_Popup::Pop_Animation),
        engine::method("DisplayMessage1_StepbyStep", &Message_Popup::DisplayMessage1_StepbyStep),
        engine::method("DisplayMessage2_StepbyStep", &Message_Popup::DisplayMessage2_StepbyStep),
        engine::method("Set_Transform", &Message_Popup::Set_Transform),
    };
    return table;
}

}  // namespace game
