#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/Component.h"

namespace engine {

// A legacy clip player: clips by name, each with its own clock, speed and wrap mode, played
// outright or cross-faded. Clocks advance in update with the scaled frame time, so pausing the
// game holds every pose. An unknown clip name is a warning and changes nothing.
class Animation : public Component {
public:
    // Adds a clip, or returns the one of that name (keeping its length).
    AnimationState& addClip(std::string name, float lengthSeconds);
    AnimationState* state(std::string_view name) const;
    std::size_t clipCount() const { return states_.size(); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // The default clip, played by play() without a name.
    const std::string& clip() const { return clip_; }
    void setClip(std::string name) { clip_ = std::move(name); }

    // Plays the clip at full weight and stops every other one at once. A clip that already
    // plays goes on where it is; one that was stopped starts from its beginning (from its end
    // when its speed is negative).
    bool play(std::string_view name);
    bool play() { return play(clip_); }
    // Fades the clip in and every other playing clip out over `fadeSeconds`.
    bool crossFade(std::string_view name, float fadeSeconds = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Setting it applies to every clip, and to clips added later.
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode);

    void update() override;

private:
    AnimationState* find(std::string_view name, const char* operation) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string clip_;
    WrapMode wrapMode_ = WrapMode::Once;
};

}  // namespace engine
