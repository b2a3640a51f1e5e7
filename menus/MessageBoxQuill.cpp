/*
 * Types a message into a label by way of a routine. UpdateMessage stores the text and calls
 * InteractEvent, which shows the box and starts TypeMessage; stopping the running routines first
 * lets a new message replace a half-typed one.
 */
#include "menus/MessageBoxQuill.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace game {

void MessageBoxQuill::UpdateMessage(const std::string& msg) {
    message = msg;
    stopAllRoutines();
    if (messageBox) messageBox->setActive(false);
    InteractEvent();
}

// `speed` is a delay in seconds, so a larger value types more slowly: 0.05 takes about one second
// for 20 characters. It stays in force for later messages.
void MessageBoxQuill::UpdateMessage(const std::string& msg, float speed) {
    characterDelay = speed;
    UpdateMessage(msg);
}

void MessageBoxQuill::InteractEvent() {
    if (messageBox) messageBox->setActive(true);
    stopAllRoutines();
    startRoutine("TypeMessage", TypeMessage());
}

engine::Routine MessageBoxQuill::TypeMessage() {
    if (messageBoxText) messageBoxText->setText("");
    // The copy keeps the loop on one text even if `message` changes during a wait.
    const std::string text = message;
    for (char c : text) {
        co_await engine::seconds(characterDelay);
        if (messageBoxText) messageBoxText->setText(messageBoxText->text() + c);
        auto* source = messageBox ? messageBox->getComponent<engine::AudioSource>() : nullptr;
        if (source) source->play();
    }
}

// UpdateMessage is overloaded, so its entry picks the overload by argument count; with no argument
// it types an empty message.
const engine::Methods& MessageBoxQuill::methods() const {
    static const engine::Methods table{
        {"UpdateMessage",
         [](engine::Component& target, std::span<const engine::Arg> args) -> engine::Arg {
             auto& box = static_cast<MessageBoxQuill&>(target);
             const std::string msg = args.empty() ? "" : engine::argAs<std::string>(args[0]);
             if (args.size() > 1) {
                 box.UpdateMessage(msg, engine::argAs<float>(args[1]));
             } else {
                 box.UpdateMessage(msg);
             }
             return {};
         }},
        engine::method("InteractEvent", &MessageBoxQuill::InteractEvent),
        engine::method("TypeMessage", &MessageBoxQuill::TypeMessage),
    };
    return table;
}

}  // namespace game
