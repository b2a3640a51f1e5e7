#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// The item page of the main menu ("PlayerStore"): item windows by category, one shown at a
// time. Each window's object carries a canvas group and a PlayerItems.
class PlayerStore : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> Windows;

    void start() override;

    // Shows the window named `Name` and redraws its items; hides the others.
    void OpenWindow(const std::string& Name);
    void CloseAllWindows();

    const engine::Methods& methods() const override;
};

}  // namespace game
