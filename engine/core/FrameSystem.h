#pragma once

namespace engine {

// A world service the runtime advances every frame after the first-frame hooks and before the
// every-frame hooks (physics, navigation). Created on first use by Runtime::system<T>().
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void advance(float deltaTime) = 0;
    // Called after a new scene was built, before its first frame.
    virtual void sceneLoaded() {}
};

}  // namespace engine
