// The texture cache: a picture is generated once and read back after, a changed recipe or a
// damaged file is made again, and without a usable folder pictures are still made.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>

#include "client/Png.h"
#include "client/texture/Generator.h"
#include "client/texture/TextureCache.h"
#include "engine/core/Log.h"
#include "support/NamedCases.h"
#include "support/TempFolder.h"

namespace client::texture {
namespace {

// Texts made here differ in the seed alone. The parsed document is gone when this returns, so the
// recipe has to hold its own values.
Recipe recipe(const char* seed) {
    const std::string text = std::string(R"(<Texture name="grass" size="32 16" seed=")") + seed +
                             R"("><Noise octaves="3"><Stop at="0" color="40 80 30"/>)"
                             R"(<Stop at="1" color="120 160 60"/></Noise></Texture>)";
    pugi::xml_document document;
    document.load_string(text.c_str());
    return readRecipe(document.first_child(), "test", text);
}

// The log belongs to the fixture, so a warning can still be looked up after the cache that wrote
// it is gone.
class TextureCacheTest : public ::testing::Test {
protected:
    // Must stay declared above cacheFolder, whose initialiser uses it; members are initialised in
    // order of declaration.
    support::TempFolder folder;
    engine::Log log;
    std::filesystem::path cacheFolder = folder / "cache";
};

TEST_F(TextureCacheTest, GeneratesOnceThenReadsTheSameBytes) {
    const Recipe grass = recipe("1");
    // This cache is a temporary, gone after the statement. The one made next can only know the
    // picture from the folder, so its count of one read proves the file was used.
    Picture first = TextureCache(cacheFolder, log).picture(grass);
    TextureCache warm(cacheFolder, log);
    const Picture second = warm.picture(grass);
    EXPECT_EQ(warm.counts().read, 1);
    EXPECT_EQ(warm.counts().generated, 0);
    EXPECT_EQ(second.rgba, first.rgba);
    // Comparing with a fresh render as well shows that the trip through the file loses nothing.
    EXPECT_EQ(second.rgba, generate(grass).rgba);
}

TEST_F(TextureCacheTest, AChangedRecipeIsMadeAgainAndItsOldFileRemoved) {
    TextureCache cache(cacheFolder, log);
    const Recipe before = recipe("1"), after = recipe("2");
    cache.picture(before);
    const Picture changed = cache.picture(after);
    EXPECT_EQ(cache.counts().generated, 2);
    EXPECT_EQ(changed.rgba, generate(after).rgba);
    // Both recipes carry the name "grass" but get different files, so the old one would linger if
    // the cache did not remove it.
    EXPECT_FALSE(std::filesystem::exists(cache.fileOf(before)));
    EXPECT_TRUE(std::filesystem::exists(cache.fileOf(after)));
}

struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path&);
};

// TextureCacheTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedCacheTest : public TextureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsMadeAgainWithAWarningAndRewritten) {
    const Recipe grass = recipe("1");
    TextureCache(cacheFolder, log).picture(grass);
    // The first cache has left a good file. The damage is done before this one is asked for the
    // picture, so it meets the bad file on its first read.
    TextureCache cache(cacheFolder, log);
    GetParam().apply(cache.fileOf(grass));
    EXPECT_EQ(cache.picture(grass).rgba, generate(grass).rgba);
    EXPECT_EQ(cache.counts().generated, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "is damaged"));
    TextureCache again(cacheFolder, log);
    again.picture(grass);
    EXPECT_EQ(again.counts().read, 1) << "the good picture was written back";
}

INSTANTIATE_TEST_SUITE_P(
    TextureCache, DamagedCacheTest,
    ::testing::Values(
        Damage{"Truncated",
               [](const std::filesystem::path& file) {
                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
               }},
        Damage{"FlippedByte",
               [](const std::filesystem::path& file) {
                   // Opening for both reading and writing keeps the contents; an output stream
                   // alone would empty the file.
                   std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
                   // A PNG closes with a 12-byte end chunk, so a byte 20 from the end falls before
                   // that chunk and the file keeps its length.
                   bytes.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) - 20));
                   bytes.put('\x5a');
               }},
        Damage{"NotAPicture",
               [](const std::filesystem::path& file) { std::ofstream(file) << "hello"; }},
        Damage{"AnotherSize",
               [](const std::filesystem::path& file) {
                   // A valid picture of 2 x 2 x 4 = 16 bytes where the recipe asks for 32 by 16:
                   // it decodes without error, and only its size gives it away.
                   Picture small{2, 2, std::vector<unsigned char>(16, 200)};
                   std::string error;
                   ASSERT_TRUE(writePng(file, small, error)) << error;
               }}),
    support::CaseName());

TEST_F(TextureCacheTest, WithoutAFolderEveryPictureIsGeneratedWithOneWarning) {
    // A plain file stands where a parent folder is needed, so the cache folder cannot be created.
    std::ofstream(folder / "file") << "in the way";
    TextureCache cache(folder / "file" / "cache", log);
    const Recipe grass = recipe("1");
    EXPECT_EQ(cache.picture(grass).rgba, generate(grass).rgba);
    EXPECT_EQ(cache.picture(grass).rgba, generate(grass).rgba);
    // The same cache object was asked twice and generated twice, so it holds no picture in memory
    // between calls.
    EXPECT_EQ(cache.counts().generated, 2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot be made"));
}

}  // namespace
}  // namespace client::texture
