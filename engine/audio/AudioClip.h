#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundCues.h"

namespace engine {

// A sound asset as the game sees it: a name the client resolves to samples, and its length.
// Scenes share clips through AudioClipPtr; an empty pointer is "no clip".
struct AudioClip {
    std::string name;
    float length = 0;               // seconds at pitch 1
    SoundCue cue = SoundCue::None;  // what a caption tells of it
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr makeAudioClip(std::string name, float lengthSeconds,
                                  SoundCue cue = SoundCue::None) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds, cue});
}

}  // namespace engine
