/*
 * Turns seconds into timer text by flooring, so 59.9 s still shows 0:59 and the minutes never roll
 * over into hours.
 */
#include "mission/MissionClock.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string clockText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

}  // namespace game
