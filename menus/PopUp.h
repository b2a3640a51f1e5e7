#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

namespace game {

// The modal question of the menus and the gameplay scene: a title, a body text and one action
// button whose action name is dispatched by PopUpAction. Every raise makes a fresh instance of
// a template; closing destroys it, and several may be open at once.
class PopUp : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> msg;
    engine::Ref<engine::Text> buttonText;
    std::string action;
    engine::AudioClipPtr clicked;
    engine::AudioClipPtr popupSound;

    // Instantiates `popupTemplate` under `parent`, names the instance `name` (kept when empty)
    // and fills it. Null when the template is empty or has no PopUp: the question is then
    // logged as a warning so a scene that lacks its template is noticed.
    static PopUp* raise(const engine::Template& popupTemplate, engine::Object& parent,
                        std::string_view name, std::string label, std::string des,
                        std::string btnText, std::string act);

    void start() override;

    void setPopUp(std::string label, std::string des, std::string btnText, std::string act);
    // Plays `aud` once on the pop-up's audio source while "Sounds" is "True".
    void Sound(const engine::AudioClipPtr& aud);
    void PopUpAction();
    void closePopUp();

    const engine::Methods& methods() const override;

private:
    bool dispatchMenuAction();
    bool dispatchGunName();
    // True when bought, which closes the pop-up.
    bool purchaseEnergy();
    void purchaseSeason(std::string_view seasonKey);
    void openPackStore(std::string_view pack);
    void openStoreListing();
};

}  // namespace game
