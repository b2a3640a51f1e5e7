#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Where the menu sends the player outside the game: the store listing (a prefix followed by the
// application identifier) and the maker's other games. Read once per runtime from the resource
// "Settings/Menu"; an element that is missing or empty keeps its default, and a document that
// does not parse is reported (DamagedDocuments) and leaves every default. No address is built
// in: a game that names none has no "Rate Us" or "More Games" to offer, so it shows neither.
struct MenuSettings {
    static constexpr std::string_view kResource = "Settings/Menu";

    std::string storeListingPrefix;
    std::string moreGamesUrl;
    // Empty keeps the application's own identifier.
    std::string applicationId;
    bool loaded = false;

    // The settings of `runtime`, read on first use; a configured application id is handed to
    // the application services then.
    static const MenuSettings& of(engine::Runtime& runtime);
    // The store-listing address of this application.
    std::string storeListing(engine::Runtime& runtime) const;
    bool offersRating() const { return !storeListingPrefix.empty(); }
    bool offersMoreGames() const { return !moreGamesUrl.empty(); }
    // Takes the values out of a whole settings text.
    void read(std::string_view text);
};

}  // namespace game
