/*
 * Loads the menu's outside addresses once and hands them out: `of` fills the runtime's shared
 * record through read, and later calls return it as it stands.
 */
#include "menus/MenuSettings.h"

#include "engine/core/Runtime.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

void take(pugi::xml_node root, const char* element, std::string& value) {
    std::string text = xml::innerText(root.child(element));
    if (!text.empty()) value = std::move(text);
}

}  // namespace

const MenuSettings& MenuSettings::of(engine::Runtime& runtime) {
    MenuSettings& settings = runtime.state<MenuSettings>();
    if (settings.loaded) return settings;
    // Set before the reading, so a document that fails is not parsed and reported again on each
    // call.
    settings.loaded = true;
    if (auto text = runtime.resources().text(kResource)) {
        readOrReport(runtime, kResource, *text, [&] { settings.read(*text); });
    }
    if (!settings.applicationId.empty()) {
        runtime.app().setApplicationIdentifier(settings.applicationId);
    }
    return settings;
}

void MenuSettings::read(std::string_view text) {
    const pugi::xml_document document = xml::parse(text);
    const pugi::xml_node root = xml::root(document);
    // The copy starts from the present values, so missing elements keep them and `loaded` survives
    // the assignment back.
    MenuSettings parsed = *this;
    take(root, "storeListingPrefix", parsed.storeListingPrefix);
    take(root, "moreGamesUrl", parsed.moreGamesUrl);
    take(root, "applicationId", parsed.applicationId);
    *this = std::move(parsed);
}

std::string MenuSettings::storeListing(engine::Runtime& runtime) const {
    return storeListingPrefix + runtime.app().applicationIdentifier();
}

}  // namespace game
