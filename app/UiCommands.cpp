/*
 * Lets text commands press UI widgets and read their state, label and screen position. Each
 * function looks up the components it needs on the given object and reports a misuse by throwing
 * CommandError, so a refused click changes nothing. clickWidget runs its checks before it touches
 * the widget; the other three only read.
 */
#include "app/UiCommands.h"

#include <cmath>
#include <sstream>

#include "app/CommandError.h"
#include "app/Numbers.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {

namespace {

// A player cannot press a locked or hidden widget either; say so rather than do nothing.
void requireInteractable(const engine::Selectable& widget, const engine::Object& object,
                         const char* kind) {
    if (!widget.isInteractable()) {
        throw CommandError(std::string("the ") + kind + " on '" + object.name() +
                           "' is not interactable");
    }
}

// Keeps a stray value from being silently ignored on widgets that have no use for one.
void refuseValue(const std::optional<std::string>& value, const char* kind) {
    if (value) throw CommandError(std::string("a ") + kind + " takes no value");
}

const char* flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void clickWidget(engine::Object& object, const std::optional<std::string>& value) {
    // The first match wins: an object with both a Button and a Toggle is clicked as a Button.
    if (auto* button = object.getComponent<engine::Button>()) {
        refuseValue(value, "Button");
        requireInteractable(*button, object, "Button");
        button->click();
    } else if (auto* toggle = object.getComponent<engine::Toggle>()) {
        refuseValue(value, "Toggle");
        requireInteractable(*toggle, object, "Toggle");
        toggle->click();
    } else if (auto* slider = object.getComponent<engine::Slider>()) {
        // The value is checked before the widget's state, so a malformed number on a locked slider
        // is reported as a bad number.
        if (!value) throw CommandError("a Slider takes a value: click PATH VALUE");
        auto number = parseNumber<float>(*value);
        if (!number) throw CommandError("'" + *value + "' is not a number");
        requireInteractable(*slider, object, "Slider");
        slider->setValue(*number);
    } else {
        throw CommandError("no Button, Toggle or Slider on '" + object.name() + "'");
    }
}

// Only a missing Text component is an error; a label with no text gives an empty string.
std::string labelText(const engine::Object& object) {
    const auto* label = object.getComponent<engine::Text>();
    if (!label) throw CommandError("no Text on '" + object.name() + "'");
    return label->text();
}

// The words come in a fixed order, and a component the object lacks adds none. The active flag
// takes the parents into account, so a widget that is on under an inactive parent shows
// active=false.
std::string widgetState(const engine::Object& object) {
    std::ostringstream state;
    state << "active=" << flag(object.activeInHierarchy());
    if (const auto* selectable = object.getComponent<engine::Selectable>()) {
        state << " interactable=" << flag(selectable->isInteractable());
    }
    // A Graphic's visible alpha comes first; the combined group alpha is used only for an object
    // with a CanvasGroup and no Graphic, so alpha appears at most once.
    if (const auto* graphic = object.getComponent<engine::Graphic>()) {
        state << " alpha=" << graphic->visibleAlpha();
    } else if (object.getComponent<engine::CanvasGroup>()) {
        state << " alpha=" << engine::CanvasGroup::combinedAlpha(object);
    }
    if (const auto* image = object.getComponent<engine::Image>()) {
        state << " fill=" << image->fillAmount();
    }
    if (const auto* toggle = object.getComponent<engine::Toggle>()) {
        state << " toggle=" << flag(toggle->isOn());
    }
    if (const auto* slider = object.getComponent<engine::Slider>()) {
        state << " slider=" << slider->value();
    }
    // Written last and unquoted: a label may hold spaces, so everything after text= belongs to it.
    if (const auto* text = object.getComponent<engine::Text>()) state << " text=" << text->text();
    return state.str();
}

// The rectangle's y runs up from the bottom of the screen, so the centre is subtracted from the
// height. On a screen 1080 high, a 100 by 40 rectangle centred at 300, 200 gives "300 880 100 40".
// Values are rounded to the nearest whole pixel.
std::string widgetCentre(const engine::Object& object, int screenHeight) {
    const auto* layout = object.getComponent<engine::RectTransform>();
    if (!layout) throw CommandError("no RectTransform on '" + object.name() + "'");
    const engine::Rect rect = layout->screenRect();
    const engine::Vec2 centre = rect.center();
    return std::to_string(std::lround(centre.x)) + " " +
           std::to_string(std::lround(static_cast<float>(screenHeight) - centre.y)) + " " +
           std::to_string(std::lround(rect.size.x)) + " " +
           std::to_string(std::lround(rect.size.y));
}

}  // namespace app
