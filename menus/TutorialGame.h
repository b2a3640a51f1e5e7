#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The one-time menu tutorial: named step objects ("step_1", ...) shown one at a time, and
// pointer objects a step can take as its children. "End" marks it done; from then on it hides
// itself on every menu start.
class TutorialGame : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Objects;
    std::vector<engine::Ref<engine::Object>> Steps;

    void start() override;
    void OpenStep(const std::string& name);
    void setTutorial(const std::string& step, const std::string& obj);

    const engine::Methods& methods() const override;
};

}  // namespace game
