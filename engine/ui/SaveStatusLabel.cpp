/*
 * Polls the save status each frame and rewrites the label, if one is set.
 */
#include "engine/ui/SaveStatusLabel.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace engine {

void SaveStatusLabel::update() {
    if (label) label->setText(std::string(saveWarning(runtime().preferences().saveStatus())));
}

}  // namespace engine
