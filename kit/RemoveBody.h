#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kit {

// Takes what a death leaves behind (a body, a dropped gun) out of the scene a while after it
// fell: removeAfter(seconds) destroys the component's object that many seconds of game time
// later, unless the component is switched off meanwhile. A negative time keeps it until the
// scene ends.
class RemoveBody : public engine::Component {
public:
    void removeAfter(float seconds);

private:
    engine::Routine removal(float seconds);
};

}  // namespace kit
