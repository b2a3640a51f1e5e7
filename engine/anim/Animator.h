#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// The parameter side of a state-machine animator. Which states and blends the parameters drive
// is the client's business; the game only writes parameters and tests read them back. A
// parameter comes into being when it is first set; reading an unset one gives its default.
class Animator : public Component {
public:
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // A trigger stays set until the client consumes it (consumeTrigger) or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True once for each pending trigger: the client calls it when a transition fires.
    bool consumeTrigger(std::string_view name);
    // How often the trigger was fired since the animator was created.
    int triggerCount(std::string_view name) const;

    // When set, the animation moves the object instead of the game code.
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    struct Trigger {
        bool pending = false;
        int fired = 0;
    };
    template <class T>
    static T lookup(const std::map<std::string, T, std::less<>>& table, std::string_view name);

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, Trigger, std::less<>> triggers_;
    bool applyRootMotion_ = false;
    float speed_ = 1;
};

}  // namespace engine
