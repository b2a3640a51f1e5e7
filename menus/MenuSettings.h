#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Where the menu sends the player outside the game: the store listing (a prefix followed by the
// application identifier) and the maker's other games. Read once per runtime from the resource
// "Settings/Menu"; an element that is missing or empty keeps its built-in default, and a
// document that does not parse is reported (DamagedDocuments) and leaves every default.
struct MenuSettings {
    static constexpr std::string_view kResource = "Settings/Menu";

    std::string storeListingPrefix = "https://play.google.com/store/apps/details?id=";
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Dunmere";
    // Empty keeps the application's own identifier.
    std::string applicationId;
    bool loaded = false;

    // The settings of `runtime`, read on first use; a configured application id is handed to
    // the application services then.
    static const MenuSettings& of(engine::Runtime& runtime);
    // The store-listing address of this application.
    std::string storeListing(engine::Runtime& runtime) const;
    // Takes the values out of a whole settings text.
    void read(std::string_view text);
};

}  // namespace game
