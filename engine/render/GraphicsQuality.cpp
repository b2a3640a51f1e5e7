/*
 * Maps the quality setting to and from its stored name through the kLevels table.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/platform/PreferenceStore.h"

namespace engine {

GraphicsQuality GraphicsQualitySetting::stored(const PreferenceStore& prefs) {
    // The match is exact, so a stored "High" names no level and gives Medium.
    return named(prefs.getString(kKey)).value_or(kDefault);
}

void GraphicsQualitySetting::store(PreferenceStore& prefs, GraphicsQuality quality) {
    prefs.setString(kKey, level(quality).name);
}

const QualityLevel& GraphicsQualitySetting::level(GraphicsQuality quality) {
    // Indexes by enum value, so the rows of kLevels must stay in the enum's order.
    return kLevels[static_cast<std::size_t>(quality)];
}

std::optional<GraphicsQuality> GraphicsQualitySetting::named(std::string_view name) {
    for (const QualityLevel& level : kLevels) {
        if (level.name == name) return level.quality;
    }
    return std::nullopt;
}

}  // namespace engine
