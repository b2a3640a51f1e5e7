#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace game {

// The read-only mission and gun catalogue, read once on creation. The first instance survives
// every scene load; one that a later scene brings along removes itself at the end of the frame.
// Screens look records up here and never change them.
class GameDataReader : public engine::Component {
public:
    // One mission. Fields whose element is absent stay 0 or empty.
    struct Levels {
        explicit Levels(pugi::xml_node level);

        std::string Objective;
        float LevelTime = 0;  // seconds
        int levelNo = 0;      // from 1; 0 is never found by a lookup
        int GoldReward = 0;
        int CashReward = 0;
        int Xp = 0;
        std::string Gun;  // a gun Name of the gun catalogue
        int Chiefs = 0;
        int Commandors = 0;
        int Soldiers = 0;
        int Rangers = 0;
        std::string MainTarget;  // "Chiefs", "Commandors", "Rangers" or "Soldiers"
        std::string GunType;     // "Sniper" or "Rifle"
    };

    struct Series {
        explicit Series(pugi::xml_node series);
        // Zero-based position; throws std::out_of_range past the end.
        const Levels& getLevelsWithId(int id) const;
        // The last level numbered `number` (from 1), or nullptr.
        const Levels* findLevel(int number) const;

        std::string Name;
        std::vector<Levels> listOfLevels;
    };

    struct Seasons {
        explicit Seasons(pugi::xml_node season);
        const Series& getSeriesWithID(int id) const;
        const Series* findSeries(std::string_view name) const;

        std::string Name;
        std::vector<Series> listOfSeries;
    };

    struct MyGuns {
        explicit MyGuns(pugi::xml_node gun);

        std::string Name;       // also the stem of the gun's preference keys
        std::string PriceType;  // "cash" or "gold"
        int Price = 0;
        int Clip = 0;  // the four ratings are 0 to 100
        int Accuracy = 0;
        int Damage = 0;
        int Range = 0;

        // Beyond the store's fields: how the gun handles in play that the ratings do not say
        // (turned into the kit's values by gunStats, profile/GunHandling.h).
        std::string FireMode;      // "auto" or "semi"
        int FireRate = 0;          // rounds a minute
        int Reserve = 0;           // rounds carried beside the clip
        float ReloadTime = 0;      // seconds
        std::string Sight;         // "scope" or "iron"
        float SightFov = 0;        // degrees of view through the sights
        float Recoil = 0;          // degrees the aim kicks up with each shot
        float RecoilRecovery = 0;  // degrees per second it settles back
        std::string Shot;          // the shot's sound
        std::string Model;         // the mesh of the gun in the player's hands
    };

    // One gun category, not the store screen.
    struct GunStore {
        explicit GunStore(pugi::xml_node category);
        const MyGuns* findGun(std::string_view name) const;

        std::string Name;
        std::vector<MyGuns> listOfGuns;
    };

    // Class-level: true once an instance has claimed the single-instance role.
    struct Loaded {
        bool isLoaded = false;
    };
    static bool& isLoaded(engine::Runtime& runtime);
    // The surviving instance, or nullptr before one was created.
    static GameDataReader* find(engine::Runtime& runtime);

    void awake() override;

    // Replace the lists with the ones read from a whole catalogue text. A number that does not
    // parse throws: the entry being built is dropped and the entries before it stay.
    void ReadingSeason(std::string_view file);
    void ReadingGunStore(std::string_view file);

    const Seasons* findSeason(std::string_view name) const;
    const GunStore* findCategory(std::string_view name) const;

    std::vector<Seasons> AllSeason;
    std::vector<GunStore> AllGuns;
    std::optional<std::string> GameData;
    std::optional<std::string> GunStoreData;
};

}  // namespace game
