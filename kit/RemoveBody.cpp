/*
 * Destroys its object after a delay; a new call replaces the pending removal, and a negative delay
 * only cancels it.
 */
#include "kit/RemoveBody.h"

#include "engine/core/Runtime.h"

namespace kit {

void RemoveBody::removeAfter(float seconds) {
    stopRoutines("Removal");
    if (seconds >= 0) startRoutine("Removal", removal(seconds));
}

engine::Routine RemoveBody::removal(float seconds) {
    co_await engine::seconds(seconds);
    if (enabled()) runtime().destroy(object());
}

}  // namespace kit
