/*
 * Shows one tutorial step at a time by object name and records in the profile when the tutorial is
 * over. start opens "step_1" on each run until that record reads "Done".
 */
#include "menus/TutorialGame.h"

#include "engine/core/Runtime.h"
#include "profile/ProfileKeys.h"

namespace game {

void TutorialGame::start() {
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(keys::Tutorial)) prefs.setString(keys::Tutorial, "NotDone");
    if (prefs.getString(keys::Tutorial) == "Done") {
        object().setActive(false);
        return;
    }
    OpenStep("step_1");
}

void TutorialGame::OpenStep(const std::string& name) {
    // "End" also passes through the loop, so a step of that name is shown while the others are
    // hidden.
    if (name == "End") runtime().preferences().setString(keys::Tutorial, "Done");
    for (const auto& step : Steps) {
        if (step) step->setActive(step->name() == name);
    }
}

// Unlike OpenStep, this does not write the profile, so passing "End" here does not finish the
// tutorial.
void TutorialGame::setTutorial(const std::string& step, const std::string& obj) {
    for (const auto& candidate : Steps) {
        if (!candidate) continue;
        if (candidate->name() != step) {
            candidate->setActive(false);
            continue;
        }
        candidate->setActive(true);
        for (const auto& pointer : Objects) {
            if (pointer && pointer->name() == obj)
                pointer->transform().setParent(&candidate->transform(), false);
        }
    }
}

const engine::Methods& TutorialGame::methods() const {
    static const engine::Methods table{
        engine::method("OpenStep", &TutorialGame::OpenStep),
        engine::method("setTutorial", &TutorialGame::setTutorial),
    };
    return table;
}

}  // namespace game
