#include "profile/UpdateSettings.h"

#include <array>

namespace game {

namespace {

// The catalogue (GameData, GunStore) is built in and never downloaded.
constexpr std::array<std::string_view, 6> kDocuments = {
    "PlayerLevels", "Tasks", "Achievements", "Inapp", "RifleSeries", "ShotgunSeries",
};

}  // namespace

UpdateSettings UpdateSettings::fromBaseUrl(std::string_view baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
    UpdateSettings settings;
    for (std::string_view file : kDocuments) {
        settings.files.emplace_back(file);
        settings.urls.push_back(std::string(baseUrl) + "/" + std::string(file) + ".xml");
    }
    return settings;
}

}  // namespace game
