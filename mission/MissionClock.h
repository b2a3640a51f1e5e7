#pragma once

#include <string>

namespace game {

// What a mission's timer shows: total minutes and seconds, 75 s is "1:15", 3725 s "62:05".
std::string clockText(float seconds);

// A mission's time is up once its timer reads 0:00, the campaign's and the hunt's alike.
inline bool timeIsUp(float secondsLeft) {
    return secondsLeft < 1.0f;
}

}  // namespace game
