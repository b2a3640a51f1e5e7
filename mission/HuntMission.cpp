/*
 * Turns the <Hunt> elements of an XML text into mission records, looks them up by series, season
 * and number, and writes a chosen one into the preferences. Reading is strict about the series and
 * the numbers, and one bad element ends the whole read with an error. Lookup and series length
 * share the inSeries rule, so both agree on which levels belong together.
 */
#include "mission/HuntMission.h"

#include "engine/platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"
#include "profile/SelectedMission.h"
#include "profile/XmlText.h"

namespace game {

namespace {

// A missing attribute leaves the value as it was, so an element without "time" keeps the default
// 0. A parse error is raised again with the element and attribute named, which the parser alone
// could not tell.
template <class T, class F>
void read(const pugi::xml_node& node, const char* attribute, T& value, F&& parse) {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) return;
    try {
        value = parse(std::string_view(found.value()));
    } catch (const std::exception& error) {
        xml::fail(node, std::string("<Hunt> ") + attribute + ": " + error.what());
    }
}

void readInt(const pugi::xml_node& node, const char* attribute, int& value) {
    read(node, attribute, value, xml::parseInt);
}

}  // namespace

bool isHuntingSeries(std::string_view series) {
    return series == "Sniper" || series == "Rifle" || series == "Shotgun";
}

// A "Rifle" mission matches whatever season is asked for; a "Sniper" mission needs both names to
// match.
bool inSeries(const HuntMission& mission, std::string_view series, std::string_view season) {
    return mission.series == series && (series != "Sniper" || mission.season == season);
}

int HuntMission::targetCount() const {
    if (target == "Chiefs") return chiefs;
    if (target == "Commandors") return commandors;
    if (target == "Soldiers") return soldiers;
    if (target == "Rangers") return rangers;
    return 0;
}

HuntMission readHuntMission(const pugi::xml_node& node) {
    HuntMission mission;
    mission.series = node.attribute("series").as_string();
    // Checked before the numbers are read, so a wrong or missing series is the first error
    // reported. Season and target are taken as they stand.
    if (!isHuntingSeries(mission.series)) {
        xml::fail(node, "<Hunt> series: '" + mission.series +
                            "' is not a hunting series (Sniper, Rifle or Shotgun)");
    }
    mission.season = node.attribute("season").as_string();
    mission.target = node.attribute("target").as_string();
    readInt(node, "level", mission.number);
    read(node, "time", mission.time, xml::parseFloat);
    readInt(node, "chiefs", mission.chiefs);
    readInt(node, "commandors", mission.commandors);
    readInt(node, "soldiers", mission.soldiers);
    readInt(node, "rangers", mission.rangers);
    return mission;
}

// The records own copies of their strings, so they stay valid after the parsed document is
// destroyed on return.
std::vector<HuntMission> readHuntMissions(std::string_view text) {
    const pugi::xml_document document = xml::parse(text);
    std::vector<HuntMission> missions;
    for (const pugi::xml_node& node : xml::root(document).children("Hunt")) {
        missions.push_back(readHuntMission(node));
    }
    return missions;
}

// The result points into the caller's vector and lasts only as long as that vector is neither
// changed nor destroyed. The first match wins; no match gives nullptr.
const HuntMission* findHuntMission(const std::vector<HuntMission>& missions,
                                   std::string_view series, std::string_view season, int number) {
    for (const HuntMission& mission : missions) {
        if (inSeries(mission, series, season) && mission.number == number) return &mission;
    }
    return nullptr;
}

// Counts entries rather than taking the highest number: levels 1, 2 and 5 give a length of 3.
int huntSeriesLength(const std::vector<HuntMission>& missions, std::string_view series,
                     std::string_view season) {
    int length = 0;
    for (const HuntMission& mission : missions) length += inSeries(mission, series, season) ? 1 : 0;
    return length;
}

// All four counts are written, zeros included, so none is left over from the hunt selected before.
void writeHuntSelection(engine::PreferenceStore& prefs, const HuntMission& mission,
                        const HuntRewards& rewards) {
    SelectedMission::select(prefs, mission.season, mission.series, mission.number);
    prefs.setFloat(keys::GPTime, mission.time);
    prefs.setString(keys::GPTarget, mission.target);
    prefs.setInt(keys::GPChiefs, mission.chiefs);
    prefs.setInt(keys::GPCommandors, mission.commandors);
    prefs.setInt(keys::GPSoldiers, mission.soldiers);
    prefs.setInt(keys::GPRangers, mission.rangers);
    prefs.setInt(keys::CashReward, rewards.cash);
    prefs.setInt(keys::GoldReward, rewards.gold);
    prefs.setInt(keys::XpReward, rewards.xp);
    // The stored names are lower case, unlike the series names. A "Sniper" hunt leaves this key
    // untouched.
    if (mission.series == "Rifle") prefs.setString(keys::CurrentSeries, "rifle");
    if (mission.series == "Shotgun") prefs.setString(keys::CurrentSeries, "shotgun");
}

}  // namespace game
