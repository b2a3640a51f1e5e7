#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

// The experience needed to leave the player's current level ("curr_lvl"), read from the
// player-level document on the first frame.
//
// Document entries are named "xp_" + the level number (xp_1 for level 1), each with the
// children "xp_need" and "player_level".
class PlayerLevels : public engine::Component {
public:
    static constexpr std::string_view kResource = "CustomData/PlayerLevels";

    // Called for every "xp_need" or "player_level" value of the entry of `level`, in document
    // order, with the element's name. Shared with the main-menu controller, which also copies the
    // need into the profile. A value that is not a decimal integer throws ParseError; the values
    // passed before it stay passed.
    using LevelValue = std::function<void(std::string_view element, int value)>;
    static void readLevel(std::string_view file, int level, const LevelValue& take);
    // The highest level the document has an entry for (0 for none); throws as readLevel does.
    static int lastLevel(std::string_view file);

    void start() override;

    // The persistent folder followed directly by `name` (which starts with a separator).
    std::string getPath(std::string_view name) const;
    // Reads getPath(file) + ".xml" when that file exists; does nothing otherwise.
    void checkFileExists(std::string_view file);
    // Takes the values of the current level's entry out of a whole document text. No matching
    // entry leaves the previous values.
    void readingData(std::string_view file);

    int size = 0;
    int xpNeeded = 0;
    int levelNo = 0;
};

}  // namespace game
