/*
 * Recolours a tab's own image and the text on its child named "Label" from the shared palette; a
 * tab that lacks one of these keeps the rest of the effect.
 */
#include "menus/SelectedTab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Text.h"

namespace game {

void showSelectedTab(engine::Object& tab, bool selected) {
    namespace palette = engine::palette;
    if (auto* face = tab.getComponent<engine::Image>()) {
        face->setColor(selected ? palette::kSelected : palette::kButton);
    }
    if (engine::Transform* label = tab.transform().find("Label")) {
        if (auto* text = label->object().getComponent<engine::Text>()) {
            text->setColor(selected ? palette::kSelectedLabel : palette::kLabel);
        }
    }
}

}  // namespace game
