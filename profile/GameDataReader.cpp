/*
 * Turns the built-in game data and gun store texts into nested lists that screens search by name
 * or number. On awake the reader settles whether it is the one that outlives scene changes, then
 * parses both texts. Each constructor takes one XML node and builds its children in turn: seasons
 * hold series, series hold levels, and gun categories hold guns. Tables of element names and
 * member pointers decide which field a value goes to. Lookups return pointers into these lists, so
 * reading a text again invalidates them.
 */
#include "profile/GameDataReader.h"

#include <span>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

using Levels = GameDataReader::Levels;
using MyGuns = GameDataReader::MyGuns;

// Pairs an element name with a member pointer, so that one loop can fill any record type. A new
// field needs its member and a table row, not another branch.
template <class Record>
using TextField = std::pair<std::string_view, std::string Record::*>;
template <class Record>
using IntField = std::pair<std::string_view, int Record::*>;
template <class Record>
using FloatField = std::pair<std::string_view, float Record::*>;

// The element name and the member's name may differ, as "target" fills MainTarget. The names on
// the left must match the catalogue exactly, or the field keeps its default.
constexpr TextField<Levels> kLevelTexts[] = {
    {"objective", &Levels::Objective},
    {"gun", &Levels::Gun},
    {"target", &Levels::MainTarget},
    {"gun_type", &Levels::GunType},
};
constexpr IntField<Levels> kLevelInts[] = {
    {"number", &Levels::levelNo},         {"reward_gold", &Levels::GoldReward},
    {"reward_cash", &Levels::CashReward}, {"xp", &Levels::Xp},
    {"chief", &Levels::Chiefs},           {"commandor", &Levels::Commandors},
    {"soldier", &Levels::Soldiers},       {"ranger", &Levels::Rangers},
};
constexpr TextField<MyGuns> kGunTexts[] = {
    {"name", &MyGuns::Name},          {"price_type", &MyGuns::PriceType},
    {"fire_mode", &MyGuns::FireMode}, {"sight", &MyGuns::Sight},
    {"shot", &MyGuns::Shot},          {"model", &MyGuns::Model},
};
constexpr IntField<MyGuns> kGunInts[] = {
    {"price_value", &MyGuns::Price}, {"clip", &MyGuns::Clip},   {"accuracy", &MyGuns::Accuracy},
    {"damage", &MyGuns::Damage},     {"range", &MyGuns::Range}, {"fire_rate", &MyGuns::FireRate},
    {"reserve", &MyGuns::Reserve},
};
constexpr FloatField<MyGuns> kGunFloats[] = {
    {"reload_time", &MyGuns::ReloadTime},
    {"sight_fov", &MyGuns::SightFov},
    {"recoil", &MyGuns::Recoil},
    {"recoil_recovery", &MyGuns::RecoilRecovery},
};

// Sets the field that `element` names, if any; other elements are ignored.
template <class Record>
void assign(Record& record, pugi::xml_node element, std::span<const TextField<Record>> texts,
            std::span<const IntField<Record>> ints) {
    // Called once per child element, so when a record repeats an element the last one wins.
    const std::string_view name = element.name();
    for (const auto& [tag, field] : texts) {
        if (name == tag) record.*field = xml::innerText(element);
    }
    for (const auto& [tag, field] : ints) {
        if (name == tag) record.*field = xml::intOf(element);
    }
}

// Screens look names up by scanning the whole list, so of two equal names the last one counts.
template <class Record, class Key, class Match>
const Record* lastMatch(const std::vector<Record>& list, const Key& key, Match matches) {
    // Stays null when nothing matches, so callers must test the result. There is no early exit,
    // because a later match has to replace an earlier one.
    const Record* found = nullptr;
    for (const Record& record : list) {
        if (matches(record, key)) found = &record;
    }
    return found;
}

template <class Record>
const Record* lastNamed(const std::vector<Record>& list, std::string_view name) {
    return lastMatch(list, name, [](const Record& r, std::string_view n) { return r.Name == n; });
}

// The catalogue's lists: the root's last child.
pugi::xml_node entryList(const pugi::xml_document& document) {
    return xml::root(document).last_child();
}

}  // namespace

GameDataReader::Levels::Levels(pugi::xml_node level) {
    for (pugi::xml_node element : level.children()) {
        assign<Levels>(*this, element, kLevelTexts, kLevelInts);
        // The only decimal field of a level, so it is read directly and not through a table.
        if (std::string_view(element.name()) == "time") LevelTime = xml::floatOf(element);
    }
}

// A series element wraps its levels once: only its last child, the level list, is read.
GameDataReader::Series::Series(pugi::xml_node series) : Name(series.name()) {
    // A series without children gives an empty list, because pugixml lets a null node be iterated
    // as having none.
    for (pugi::xml_node level : series.last_child().children()) listOfLevels.emplace_back(level);
}

const Levels& GameDataReader::Series::getLevelsWithId(int id) const {
    // The id is a position counted from 0, unlike the number that findLevel takes. A negative id
    // becomes a huge index in the cast, so at() throws std::out_of_range for it as it does past
    // the end.
    return listOfLevels.at(static_cast<std::size_t>(id));
}

// Numbers start at 1, so a level without "number" (0) is never found.
const Levels* GameDataReader::Series::findLevel(int number) const {
    if (number < 1) return nullptr;
    return lastMatch(listOfLevels, number,
                     [](const Levels& level, int n) { return level.levelNo == n; });
}

GameDataReader::Seasons::Seasons(pugi::xml_node season) : Name(season.name()) {
    // The same wrapper as in a series, one level up: the series are the children of the season's
    // last child.
    for (pugi::xml_node series : season.last_child().children()) listOfSeries.emplace_back(series);
}

const GameDataReader::Series& GameDataReader::Seasons::getSeriesWithID(int id) const {
    return listOfSeries.at(static_cast<std::size_t>(id));
}

const GameDataReader::Series* GameDataReader::Seasons::findSeries(std::string_view name) const {
    return lastNamed(listOfSeries, name);
}

GameDataReader::MyGuns::MyGuns(pugi::xml_node gun) {
    for (pugi::xml_node element : gun.children()) {
        assign<MyGuns>(*this, element, kGunTexts, kGunInts);
        // Decimal fields are filled here because assign handles only texts and whole numbers.
        for (const auto& [tag, field] : kGunFloats) {
            if (std::string_view(element.name()) == tag) this->*field = xml::floatOf(element);
        }
    }
}

// Guns sit directly in their category, with no wrapper as seasons and series have.
GameDataReader::GunStore::GunStore(pugi::xml_node category) : Name(category.name()) {
    for (pugi::xml_node gun : category.children()) listOfGuns.emplace_back(gun);
}

const MyGuns* GameDataReader::GunStore::findGun(std::string_view name) const {
    return lastNamed(listOfGuns, name);
}

// Returns a reference so that awake can set the flag through it. The flag lives in the runtime's
// state, not in a reader, so every reader of one runtime sees the same value.
bool& GameDataReader::isLoaded(engine::Runtime& runtime) {
    return runtime.state<Loaded>().isLoaded;
}

GameDataReader* GameDataReader::find(engine::Runtime& runtime) {
    for (GameDataReader* reader : runtime.findObjectsOfType<GameDataReader>()) {
        // A surplus reader marks its object for destruction in awake but may still be listed, so
        // it is passed over here.
        if (!reader->object().markedForDestruction()) return reader;
    }
    return nullptr;
}

void GameDataReader::awake() {
    // The first reader to wake claims the flag and is kept across scene loads; one that wakes
    // while the flag is set gives up its object.
    if (isLoaded(runtime())) {
        runtime().destroy(object());
    } else {
        isLoaded(runtime()) = true;
        object().dontDestroyOnLoad();
    }
    // The catalogue is built in and never replaced by a download.
    GameData = runtime().resources().text("CustomData/GameData");
    GunStoreData = runtime().resources().text("CustomData/GunStore");
    // The two texts are read independently: if one is missing, its list is left as it was and the
    // other is still read.
    if (GameData) {
        readOrReport(runtime(), "CustomData/GameData", *GameData,
                     [&] { ReadingSeason(*GameData); });
    }
    if (GunStoreData) {
        readOrReport(runtime(), "CustomData/GunStore", *GunStoreData,
                     [&] { ReadingGunStore(*GunStoreData); });
    }
}

void GameDataReader::ReadingSeason(std::string_view file) {
    // Parsing comes before the clear, so a text that does not parse throws while the old list is
    // still whole.
    const pugi::xml_document document = xml::parse(file);
    AllSeason.clear();
    for (pugi::xml_node season : entryList(document).children()) AllSeason.emplace_back(season);
}

void GameDataReader::ReadingGunStore(std::string_view file) {
    const pugi::xml_document document = xml::parse(file);
    // From here on, pointers obtained earlier from findCategory or findGun are invalid.
    AllGuns.clear();
    for (pugi::xml_node category : entryList(document).children()) AllGuns.emplace_back(category);
}

const GameDataReader::Seasons* GameDataReader::findSeason(std::string_view name) const {
    // The returned season belongs to this reader, and the caller must not keep it beyond the
    // reader's life.
    return lastNamed(AllSeason, name);
}

const GameDataReader::GunStore* GameDataReader::findCategory(std::string_view name) const {
    return lastNamed(AllGuns, name);
}

}  // namespace game
