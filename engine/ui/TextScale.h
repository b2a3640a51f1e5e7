#pragma once

namespace engine {

// The player's interface scale for texts: runtime.state<TextScale>(). The window client draws
// every label's font at its size times `factor`, as large as its box allows and never smaller
// than the label's own size shrunk by the factor below 1.
struct TextScale {
    static constexpr float kSmallest = 0.75f;
    static constexpr float kLargest = 1.5f;
    float factor = 1;
};

}  // namespace engine
