// The generator's recipes: the shipped ones paint the same bytes every time, world textures tile,
// and a malformed recipe is refused naming its line and attribute.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <string>

#include "client/texture/Generator.h"
#include "client/texture/Recipe.h"
#include "support/NamedCases.h"

namespace client::texture {
namespace {

using support::PrintTo;

const std::filesystem::path kData = DUNMERE_DATA_DIR;

std::vector<Recipe> shipped() {
    std::vector<Recipe> all =
        readRecipeFile(kData / "Sprites" / "Sprites.xml", "Sprites", "Sprite");
    return all;
}

// Generates each recipe twice and compares all bytes, then takes the variance of the brightness
// over the pixels to catch a picture that came out as one colour.
TEST(TextureRecipes, EveryShippedRecipePaintsTheSameBytesTwiceAndNoFlatPicture) {
    const std::vector<Recipe> recipes = shipped();
    ASSERT_FALSE(recipes.empty());
    for (const Recipe& recipe : recipes) {
        const Picture first = generate(recipe);
        EXPECT_EQ(first.rgba, generate(recipe).rgba) << recipe.name;
        // The cast comes first so that the whole product is worked out in size_t, as the vector's
        // size is.
        ASSERT_EQ(first.rgba.size(), static_cast<std::size_t>(recipe.width) * recipe.height * 4);
        // A picture, not one colour: the brightness of its pixels varies.
        double sum = 0, squares = 0;
        const std::size_t pixels = first.rgba.size() / 4;
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned char* p = &first.rgba[i * 4];
            // The weights add up to 1, so y stays on the scale of 0 to 255. Alpha is left out: a
            // picture that varies only in transparency counts as flat.
            const double y = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += y;
            squares += y * y;
        }
        const double mean = sum / static_cast<double>(pixels);
        // Mean of the squares less the square of the mean, with a limit of 25, a standard
        // deviation of 5. Half the pixels at 100 and half at 110 give 11050 - 11025 = 25, which is
        // just not enough.
        EXPECT_GT(squares / static_cast<double>(pixels) - mean * mean, 25.0) << recipe.name;
    }
}

// The same text is passed all three times and only the parsed seed changes, so the key has to
// follow the parsed attributes. Setting the seed back must bring back the first key, which rules
// out a key that differs on each read.
TEST(TextureRecipes, AChangedRecipeOrSeedHasAnotherKey) {
    pugi::xml_document document;
    const std::string text =
        R"(<Texture name="t" size="8 8" seed="2"><Noise><Stop color="0 0 0"/></Noise></Texture>)";
    ASSERT_TRUE(document.load_string(text.c_str()));
    const Recipe base = readRecipe(document.first_child(), "t.xml", text);
    document.first_child().attribute("seed").set_value("3");
    EXPECT_NE(readRecipe(document.first_child(), "t.xml", text).key, base.key);
    document.first_child().attribute("seed").set_value("2");
    EXPECT_EQ(readRecipe(document.first_child(), "t.xml", text).key, base.key);
}

// Noise fields repeat over the picture, so the last column runs on into the first as smoothly
// as any two neighbouring columns do.
TEST(TextureRecipes, AFieldTilesWithoutASeam) {
    pugi::xml_document document;
    const std::string text = R"(<Texture name="t" size="64 64">
        <Noise scale="3 5" octaves="4"><Stop at="0" color="0 0 0"/><Stop at="1" color="255 255 255"/></Noise>
        <Cells scale="4" blend="multiply"><Stop at="0" color="128 128 128"/><Stop at="1" color="255 255 255"/></Cells>
      </Texture>)";
    ASSERT_TRUE(document.load_string(text.c_str()));
    const Picture picture = generate(readRecipe(document.first_child(), "t.xml", text));
    // Adds up the differences between two columns, or two rows when across is false, over their 64
    // pixels. The stops are all grey, so the red channel stands for the other two.
    auto step = [&](int a, int b, bool across) {
        long total = 0;
        for (int i = 0; i < 64; ++i) {
            const unsigned char* p = across ? picture.at(a, i) : picture.at(i, a);
            const unsigned char* q = across ? picture.at(b, i) : picture.at(i, b);
            total += std::abs(p[0] - q[0]);
        }
        return total;
    };
    for (const bool across : {true, false}) {
        long inside = 0;
        // Takes the largest of the 63 steps between neighbours inside the picture. The wrap from
        // 63 to 0 is held to that one rather than to the mean, because noise has steeper and
        // flatter places and the edge may fall on a steep one.
        for (int i = 0; i + 1 < 64; ++i) inside = std::max(inside, step(i, i + 1, across));
        EXPECT_LE(step(63, 0, across), inside) << (across ? "left and right" : "top and bottom");
    }
}

// A faulty recipe with the whole message it must give. The message is compared to the last
// character, so rewording an error in the reader means changing it here too.
struct BadRecipe {
    const char* name;
    const char* xml;
    const char* message;
};

class BadRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipeTest, IsRefusedNamingItsLineAndAttribute) {
    const std::string text = std::string("<Sprites>\n") + GetParam().xml + "\n</Sprites>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    try {
        // The first child is the wrapper and its first child the recipe. The whole text goes along
        // with the node, since the expected line numbers count from the start of that text.
        readRecipe(document.first_child().first_child(), "Sprites.xml", text);
        // Reached only if nothing was thrown. An exception of a type other than runtime_error
        // passes the handler by and is reported by GoogleTest as a failure.
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Reading stops at the first fault, so a case should be sound up to the mistake it is about. The
// model cases therefore start with a good Fill where the fault lies in the Model, and
// LayerAfterTheModel has a Model that is accepted before the Fill that is not.
INSTANTIATE_TEST_SUITE_P(
    TextureRecipes, BadRecipeTest,
    ::testing::Values(
        BadRecipe{"NoName", R"(<Sprite><Fill color="1 2 3"/></Sprite>)",
                  "Sprites.xml line 2: <Sprite> name: is missing"},
        BadRecipe{"NoLayers", R"(<Sprite name="a"/>)",
                  "Sprites.xml line 2: <Sprite>: has no layers"},
        BadRecipe{"HugeSize", R"(<Sprite name="a" size="100000 4"><Fill color="1 2 3"/></Sprite>)",
                  "Sprites.xml line 2: <Sprite> size: '100000 4' is not one or two whole numbers "
                  "from 1 to 2048"},
        BadRecipe{"UnknownLayer", "<Sprite name=\"a\">\n<Blur/></Sprite>",
                  "Sprites.xml line 3: <Blur>: is not a layer (Fill, Gradient, Noise, Ridges, "
                  "Cells, Grain, Disc, Box, Polygon, Model)"},
        BadRecipe{"ColourOutOfRange", R"(<Sprite name="a"><Fill color="300 0 0"/></Sprite>)",
                  "Sprites.xml line 2: <Fill> color: '300 0 0' is not three or four numbers from "
                  "0 to 255 (red green blue alpha)"},
        BadRecipe{"NotANumber",
                  R"(<Sprite name="a"><Noise scale="four"><Stop color="1 1 1"/></Noise></Sprite>)",
                  "Sprites.xml line 2: <Noise> scale: 'four' is not a number"},
        BadRecipe{"StopsOutOfOrder",
                  "<Sprite name=\"a\"><Noise>\n<Stop at=\"0.5\" color=\"1 1 1\"/>\n"
                  "<Stop at=\"0.2\" color=\"1 1 1\"/></Noise></Sprite>",
                  "Sprites.xml line 4: <Stop> at: comes before the stop above it; stops go in "
                  "rising order"},
        BadRecipe{"FieldWithoutStops", R"(<Sprite name="a"><Cells/></Sprite>)",
                  "Sprites.xml line 2: <Cells>: needs at least one <Stop at=\"..\" color=\"..\"/>"},
        BadRecipe{"PolygonOfTwoPoints",
                  R"(<Sprite name="a"><Polygon points="0 0, 1 1" color="1 1 1"/></Sprite>)",
                  "Sprites.xml line 2: <Polygon> points: wants at least 3 points of two numbers "
                  "each"},
        BadRecipe{"UnknownBlend",
                  R"(<Sprite name="a"><Fill blend="screen" color="1 1 1"/></Sprite>)",
                  "Sprites.xml line 2: <Fill> blend: 'screen' is not mix or multiply"},
        BadRecipe{"ModelWithoutMesh",
                  R"(<Sprite name="a"><Fill color="1 1 1"/><Model yaw="90"/></Sprite>)",
                  "Sprites.xml line 2: <Model> mesh: is missing"},
        BadRecipe{
            "ModelSeenFromBelowTheGround",
            R"(<Sprite name="a"><Fill color="1 1 1"/><Model mesh="Deer" pitch="-95"/></Sprite>)",
            "Sprites.xml line 2: <Model> pitch: '-95' is not one number from -89 to 89"},
        BadRecipe{"LayerAfterTheModel",
                  "<Sprite name=\"a\"><Model mesh=\"Deer\"/>\n<Fill color=\"1 1 1\"/></Sprite>",
                  "Sprites.xml line 3: <Fill>: comes after the <Model>, which is drawn last"}),
    support::CaseName{});

}  // namespace
}  // namespace client::texture
