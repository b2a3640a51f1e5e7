// The looks of data/Looks: each sky a scene shows has its own, and a fault names where it is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client/render/Looks.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(DUNMERE_DATA_DIR) / "Looks/Looks.xml";

TEST(LooksTest, EverySkyTheScenesShowHasALookOfItsOwnAndTheSnowFalls) {
    const Looks looks = Looks::load(kShipped);
    for (const char* sky :
         {"DunmereSky", "spring", "spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk"}) {
        EXPECT_EQ(looks.forSky(sky).name, sky);
        EXPECT_EQ(looks.forSky(sky).snowfall, std::string(sky).starts_with("snow")) << sky;
    }
    EXPECT_EQ(looks.forSky("no such sky").name, "default");
    EXPECT_LT(*looks.forSky("autumn_dusk").sunElevation, 30) << "the autumn's low sun";
}

struct FaultCase {
    const char* name;
    const char* look;  // a <Look> element, or a whole document when it starts with '<?'
    const char* message;
};
using support::PrintTo;

class LooksFaultTest : public ::testing::TestWithParam<FaultCase> {};

constexpr const char* kGood =
    R"(name="%s" zenith="1 2 3" horizon="1 2 3" sunStrength="1" skyLight="1 2 3" )"
    R"(groundLight="1 2 3" fogDensity="0.01" clouds="0.5" cloudColor="1 2 3")";

std::string look(std::string name, std::string attributes = {}) {
    std::string good = kGood;
    good.replace(good.find("%s"), 2, name);
    return "<Look " + good + " " + attributes + "/>";
}

TEST_P(LooksFaultTest, IsRefusedNamingTheFileTheLookAndTheAttribute) {
    const support::TempFolder folder;
    const auto file = folder / "Looks.xml";
    std::ofstream(file) << "<Looks>" << look("default") << GetParam().look << "</Looks>";
    try {
        Looks::load(file);
        FAIL() << "loaded";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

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
                      FaultCase{"UnclosedElement", "<Look", "at byte"}),
    support::CaseName{});

TEST(LooksTest, ADocumentWithoutTheDefaultLookIsRefused) {
    const support::TempFolder folder;
    const auto file = folder / "Looks.xml";
    std::ofstream(file) << "<Looks>" << look("spring") << "</Looks>";
    EXPECT_THROW(Looks::load(file), std::runtime_error);
}

}  // namespace
}  // namespace client
