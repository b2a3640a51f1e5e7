#pragma once

#include <vector>

#include "client/sound/SoundRecipe.h"

namespace client::sound {

// The loudest a rendered clip is let be: a clip whose layers add up higher is scaled down to
// it, so no clip clips.
inline constexpr float kPeakCeiling = 0.89f;

// The samples of `clip` at kSampleRate, from -1 to 1, heard in its room from `rooms` (a room
// it names that is not there leaves it dry). The same recipe gives the same samples on every
// run: the noise is seeded by the clip's name.
std::vector<float> render(const Clip& clip, const std::vector<Room>& rooms);

// A room's response, its energy 1.
std::vector<float> roomResponse(const Room& room);

}  // namespace client::sound
