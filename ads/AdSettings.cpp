/*
 * Fills one settings record per runtime from an XML resource and turns bad values into warnings
 * instead of failures. The first `of` call fetches the text and passes it to `read`, and later
 * calls return the same record. `read` sends each known element through a converter that throws on
 * bad text; the throw becomes a warning and the field keeps its earlier value.
 */
#include "ads/AdSettings.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "profile/ParseError.h"
#include "profile/ReadOrReport.h"
#include "profile/XmlText.h"

namespace game {

namespace {

std::optional<VideoResult> videoResultNamed(std::string_view name) {
    if (name == "finished") return VideoResult::Finished;
    if (name == "skipped") return VideoResult::Skipped;
    if (name == "failed") return VideoResult::Failed;
    return std::nullopt;
}

// Only these four spellings pass. "TRUE" or "1" throws, so in `read` the flag keeps its default.
bool flagNamed(std::string_view text) {
    if (text == "True" || text == "true") return true;
    if (text == "False" || text == "false") return false;
    throw ParseError("not True or False");
}

double seconds(std::string_view text) {
    const double value = xml::parseFloat(text);
    if (value < 0) throw ParseError("a negative duration");
    return value;
}

// The sign is tested before the cast because -1 would otherwise wrap to 18446744073709551615.
std::uint64_t seedNamed(std::string_view text) {
    const int value = xml::parseInt(text);
    if (value < 0) throw ParseError("a negative seed");
    return static_cast<std::uint64_t>(value);
}

double share(std::string_view text) {
    const double value = xml::parseFloat(text);
    if (value < 0 || value > 1) throw ParseError("not a share from 0 to 1");
    return value;
}

// `T` is deduced from the lookup function, so one helper serves both enums. It turns the lookup's
// empty result into an exception that quotes the text.
template <class T>
T named(std::optional<T> (*lookup)(std::string_view), std::string_view text) {
    if (auto value = lookup(text)) return *value;
    throw ParseError("'" + std::string(text) + "' is not one of the names");
}

}  // namespace

AdSettings& AdSettings::of(engine::Runtime& runtime) {
    AdSettings& settings = runtime.state<AdSettings>();
    if (settings.loaded) return settings;
    // Set before the reading, so a missing or damaged resource is tried once and its damage is not
    // reported again on each call.
    settings.loaded = true;
    auto text = runtime.resources().text(kResource);
    if (!text) return settings;
    std::string warnings;
    readOrReport(runtime, kResource, *text, [&] { warnings = settings.read(*text); });
    // `warnings` stays empty when `read` throws, so this report covers only a document that parsed
    // but held bad elements.
    if (!warnings.empty()) DamagedDocuments::report(runtime, damagedFile(kResource, warnings));
    return settings;
}

std::string AdSettings::read(std::string_view text) {
    const pugi::xml_document document = xml::parse(text);
    const pugi::xml_node root = xml::root(document);
    std::string warnings;
    auto take = [&](const char* element, auto&& assign) {
        const pugi::xml_node node = root.child(element);
        if (!node) return;
        try {
            assign(xml::innerText(node));
        } catch (const std::exception& error) {
            if (!warnings.empty()) warnings += "; ";
            warnings += "line " + std::to_string(xml::lineAt(text, node.offset_debug())) + ": <" +
                        element + ">: " + error.what();
        }
    };
    using Text = std::string_view;
    take("mode", [&](Text t) { mode = named(adModeNamed, t); });
    take("mobileAdsAppId", [&](Text t) { mobileAdsAppId = t; });
    take("bannerUnitId", [&](Text t) { bannerUnitId = t; });
    take("bannerUnitIdMainMenu", [&](Text t) { bannerUnitIdMainMenu = t; });
    take("InterstitialIDs", [&](Text t) { InterstitialIDs = t; });
    take("rewardedVideoUnitId", [&](Text t) { rewardedVideoUnitId = t; });
    take("gameId", [&](Text t) { gameId = t; });
    take("TestMode", [&](Text t) { TestMode = flagNamed(t); });
    take("loadSeconds", [&](Text t) { loadSeconds = seconds(t); });
    take("fillRate", [&](Text t) { fillRate = share(t); });
    take("seed", [&](Text t) { seed = seedNamed(t); });
    take("loadFails", [&](Text t) { loadFails = flagNamed(t); });
    take("retrySeconds", [&](Text t) { retrySeconds = seconds(t); });
    take("interstitialSeconds", [&](Text t) { interstitialSeconds = seconds(t); });
    take("videoSeconds", [&](Text t) { videoSeconds = seconds(t); });
    take("videoOutcome", [&](Text t) { videoOutcome = named(videoResultNamed, t); });
    take("rewardAmount", [&](Text t) { rewardAmount = xml::parseFloat(t); });
    take("rewardType", [&](Text t) { rewardType = t; });
    return warnings;
}

std::optional<AdMode> adModeNamed(std::string_view name) {
    if (name == "off") return AdMode::Off;
    if (name == "test") return AdMode::Test;
    return std::nullopt;
}

std::string_view videoResultName(VideoResult result) {
    switch (result) {
        case VideoResult::Finished:
            return "finished";
        case VideoResult::Skipped:
            return "skipped";
        case VideoResult::Failed:
            return "failed";
    }
    // Reached only by a value outside the enum.
    return "failed";
}

}  // namespace game
