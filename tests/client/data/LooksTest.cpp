// The looks of data/Looks: each sky a scene shows has its own, and a fault names where it is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client/render/Looks.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client {
namespace {

// Loads the shipped looks and small documents written for the purpose, and checks which look a sky
// gets and what is said of a faulty file. A sky is looked up by name, and one without a look gets
// the one named "default". A fault in one look costs the whole file: the message is kept in
// damaged() and lookups still answer with a default look, so callers get one either way.
const std::filesystem::path kShipped = std::filesystem::path(DUNMERE_DATA_DIR) / "Looks/Looks.xml";

TEST(LooksTest, EverySkyTheScenesShowHasALookOfItsOwnAndItsSeasonsAir) {
    const Looks looks = Looks::load(kShipped);
    const std::pair<const char*, Fall> skies[] = {
        {"DunmereSky", Fall::None},   {"spring", Fall::Pollen},  {"spring_dusk", Fall::Pollen},
        {"snow", Fall::Snow},         {"snow_dusk", Fall::Snow}, {"autumn", Fall::Leaves},
        {"autumn_dusk", Fall::Leaves}};
    for (const auto& [sky, fall] : skies) {
        EXPECT_EQ(looks.forSky(sky).name, sky);
        EXPECT_EQ(looks.forSky(sky).fall, fall) << sky;
    }
    EXPECT_EQ(looks.forSky("no such sky").name, "default");
    // The elevation is dereferenced, so this look has to state one of its own.
    EXPECT_LT(*looks.forSky("autumn_dusk").sunElevation, 30) << "the autumn's low sun";
}

struct FaultCase {
    const char* name;
    const char* look;  // a <Look> element, or a whole document when it starts with '<?'
    const char* message;
};
using support::PrintTo;

class LooksFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Holds the attributes a look must have, so an element made from it loads without a fault. The %s
// is a plain marker that look() replaces with the name, not a printf format.
constexpr const char* kGood =
    R"(name="%s" zenith="1 2 3" horizon="1 2 3" sunStrength="1" skyLight="1 2 3" )"
    R"(groundLight="1 2 3" fogDensity="0.01" clouds="0.5" cloudColor="1 2 3")";

std::string look(std::string name, std::string attributes = {}) {
    std::string good = kGood;
    good.replace(good.find("%s"), 2, name);
    return "<Look " + good + " " + attributes + "/>";
}

// The file is left out for a plain clear day, its fault kept for the player.
TEST_P(LooksFaultTest, IsRefusedNamingTheFileTheLineTheLookAndTheAttribute) {
    const support::TempFolder folder;
    const auto file = folder / "Looks.xml";
    std::ofstream(file) << "<Looks>\n" << look("default") << GetParam().look << "</Looks>";
    const Looks looks = Looks::load(file);
    const std::string& message = looks.damaged();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the file and line.
    EXPECT_EQ(message.rfind(file.string() + ", line 2", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_EQ(looks.forSky("dim").name, "default");
}

// Each element is right up to the fault it is meant to show, because the first fault met is the
// one reported: the sunStrength case needs a good zenith and horizon, and the fall case every
// required attribute. The unclosed element breaks the XML itself, so its message comes from the
// parser.
INSTANTIATE_TEST_SUITE_P(
    Faults, LooksFaultTest,
    ::testing::Values(FaultCase{"MissingAttribute", "<Look name=\"dim\" zenith=\"1 2 3\"/>",
                                "look \"dim\": horizon: missing"},
                      FaultCase{"ColourOutOfRange", "<Look name=\"x\" zenith=\"1 2 300\"/>",
                                "look \"x\": zenith: '1 2 300' is not three numbers from 0 to 255"},
                      FaultCase{"ColourWithTooFewNumbers", "<Look name=\"x\" zenith=\"1 2\"/>",
                                "zenith: '1 2' is not three numbers"},
                      FaultCase{
                          "NumberOutOfRange",
                          "<Look name=\"x\" zenith=\"1 2 3\" horizon=\"1 2 3\" sunStrength=\"9\"/>",
                          "sunStrength: '9' is not a number from 0 to 4"},
                      FaultCase{"UnknownFall",
                                R"(<Look name="x" zenith="1 2 3" horizon="1 2 3" sunStrength="1" )"
                                R"(skyLight="1 2 3" groundLight="1 2 3" fogDensity="0.01" )"
                                R"(clouds="0.5" cloudColor="1 2 3" fall="rain"/>)",
                                "fall: 'rain' is not one of snow, leaves, pollen"},
                      FaultCase{"UnclosedElement", "<Look", "Error parsing"}),
    support::CaseName{});

TEST(LooksTest, ADocumentWithoutTheDefaultLookIsRefused) {
    const support::TempFolder folder;
    const auto file = folder / "Looks.xml";
    std::ofstream(file) << "<Looks>" << look("spring") << "</Looks>";
    const Looks looks = Looks::load(file);
    EXPECT_NE(looks.damaged().find("no look named \"default\""), std::string::npos);
    // The spring look has no fault of its own, yet it is dropped with the rest of the file.
    EXPECT_EQ(looks.forSky("spring").name, "default") << "the built-in clear day";
}

}  // namespace
}  // namespace client
