/*
 * Moves the look-speed factor between the preferences, the slider and the scene's mouse looks. A
 * choice is stored first, then apply reads it back through stored and sets both axes alike. Within
 * the range, sliderPosition and factorAt undo each other.
 */
#include "profile/LookSpeed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "kit/MouseLook.h"
#include "profile/ProfileKeys.h"

namespace game {

namespace {

// Marks "sens" as holding a factor on the default look speed.
constexpr std::string_view kFactorMeaning = "factor";

float clamped(float factor) {
    return std::clamp(factor, LookSpeed::kLowest, LookSpeed::kHighest);
}

}  // namespace

float LookSpeed::stored(engine::PreferenceStore& prefs) {
    if (!prefs.hasKey(keys::Sens)) return 1;
    // The marker is written along with the reset, so later calls keep whatever choose has stored
    // since.
    if (prefs.getString(keys::SensMeaning) != kFactorMeaning) {
        prefs.setFloat(keys::Sens, 1);
        prefs.setString(keys::SensMeaning, std::string(kFactorMeaning));
    }
    const float factor = prefs.getFloat(keys::Sens);
    // std::clamp would let a NaN through, hence the finite test.
    return std::isfinite(factor) ? clamped(factor) : 1;
}

void LookSpeed::apply(engine::Runtime& runtime) {
    const float factor = stored(runtime.preferences());
    for (kit::MouseLook* look : runtime.findObjectsOfType<kit::MouseLook>()) {
        look->sensitivityX = factor;
        look->sensitivityY = factor;
    }
}

void LookSpeed::choose(engine::Runtime& runtime, float factor) {
    auto& prefs = runtime.preferences();
    prefs.setFloat(keys::Sens, clamped(factor));
    // Without the marker, the stored call inside apply would reset the new factor to 1.
    prefs.setString(keys::SensMeaning, std::string(kFactorMeaning));
    apply(runtime);
}

// Equal steps of the slider multiply the speed alike: log10 of the factor runs from -1 to 1.
float LookSpeed::sliderPosition(float factor) {
    return (std::log10(clamped(factor)) + 1) / 2;
}

float LookSpeed::factorAt(float position) {
    // Position 0.75 gives 10^0.5, about 3.16.
    return clamped(std::pow(10.0f, std::clamp(position, 0.0f, 1.0f) * 2 - 1));
}

std::string LookSpeed::text(float factor) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.2fx", static_cast<double>(factor));
    return shown;
}

}  // namespace game
