// The models as the window draws them: a crate where it is placed, and a .glb dropped into the
// player's models folder in its place, its texture laid by its own coordinates where it has them;
// the menus' pictures drawn from the models.
#include <gtest/gtest.h>

#include <fstream>

#include "client/Client.h"
#include "client/MeshLibrary.h"
#include "client/Png.h"
#include "client/model/Glb.h"
#include "client/model/ModelBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/TempFolder.h"

namespace client {
namespace {

// A crate 2 m across, 6 m in front of a camera, lit by the sky alone (no sun): every face shows
// its own hue, darker or lighter.
class ModelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Client::displayAvailable()) GTEST_SKIP() << "no display to open a window on";
    }

    Picture draw() {
        engine::RuntimeOptions options;
        options.dataDir = DUNMERE_DATA_DIR;
        options.userDataDir = folder / "data";
        engine::Runtime runtime(std::move(options));
        engine::Object& eye = runtime.createObject("Eye");
        eye.addComponent<engine::Camera>();
        eye.transform().setPosition({0, 1, -6});
        engine::Object& crate = runtime.createObject("Crate");
        crate.addComponent<engine::MeshRenderer>().mesh = "crate";
        crate.transform().setPosition({0, 1, 0});
        crate.transform().setLocalScale({2, 2, 2});
        WindowOptions window;
        window.vsync = false;
        window.sound = false;
        window.cacheFolder = folder / "cache";
        Client client(runtime, DUNMERE_DATA_DIR, window);
        runtime.step(1.0f / 60);
        return client.capture();
    }

    // The share of pixels in the middle fifth of the picture that `hue` holds for.
    template <class Hue>
    static double share(const Picture& picture, Hue hue) {
        int near = 0, all = 0;
        for (int y = picture.height * 2 / 5; y < picture.height * 3 / 5; ++y) {
            for (int x = picture.width * 2 / 5; x < picture.width * 3 / 5; ++x, ++all) {
                const unsigned char* p = picture.at(x, y);
                near += hue(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return static_cast<double>(near) / all;
    }

    // Drops `model` in under the name of mesh `key`.
    void drop(const Model& model, const std::string& key = "crate") {
        std::filesystem::create_directories(folder / "data" / "models");
        std::ofstream(folder / "data" / "models" / (key + ".glb"), std::ios::binary)
            << writeGlb(model);
    }

    // The cached file of the menu picture `name`.
    std::filesystem::path pictureFile(const std::string& name) const {
        for (const auto& entry :
             std::filesystem::directory_iterator(folder / "cache" / "textures")) {
            if (entry.path().filename().string().starts_with(name + ".")) return entry.path();
        }
        return {};
    }

    // The luminance's variance over the middle tenth of the picture, well inside the crate.
    static double variance(const Picture& picture) {
        double sum = 0, squares = 0;
        int count = 0;
        for (int y = picture.height * 9 / 20; y < picture.height * 11 / 20; ++y) {
            for (int x = picture.width * 9 / 20; x < picture.width * 11 / 20; ++x, ++count) {
                const unsigned char* p = picture.at(x, y);
                const double luminance = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
                sum += luminance;
                squares += luminance * luminance;
            }
        }
        const double mean = sum / count;
        return squares / count - mean * mean;
    }

    static Model blueBlock() {
        MeshPart block;
        block.color = engine::Color::fromBytes(30, 60, 230);
        Mesh mesh;
        mesh.parts = {block};
        return buildModel(mesh);
    }
    static bool blue(int r, int g, int b) { return b > g + 60 && g > r; }

    support::TempFolder folder;
};

TEST_F(ModelPictureTest, TheCrateFillsWhereItStandsAndADroppedModelReplacesIt) {
    const Picture made = draw();
    // The crate's wood (150 108 62): red above green above blue, where the sky is blue.
    const auto wood = [](int r, int g, int b) { return r > g + 6 && g > b + 6; };
    EXPECT_GT(share(made, wood), 0.9) << "the crate covers the middle of the picture in its wood";

    // A blue block dropped in under the crate's name.
    drop(blueBlock());
    const Picture dropped = draw();
    EXPECT_GT(share(dropped, blue), 0.9) << "the dropped model";
}

// The deer's picture in the menus is drawn from its model once and read from the cache after;
// a model dropped in for the deer draws it again, from that model.
TEST_F(ModelPictureTest, AMenuPictureOfAModelIsDrawnOnceAndAgainForAnotherModel) {
    draw();
    const std::filesystem::path first = pictureFile("Deer");
    ASSERT_FALSE(first.empty());
    const auto written = std::filesystem::last_write_time(first);
    draw();
    EXPECT_EQ(pictureFile("Deer"), first);
    EXPECT_EQ(std::filesystem::last_write_time(first), written) << "read, not drawn again";
    std::string error;
    const std::optional<Picture> deer = readPng(first, error);
    ASSERT_TRUE(deer) << error;
    EXPECT_LT(share(*deer, blue), 0.05);

    drop(blueBlock(), "Deer");
    draw();
    const std::filesystem::path second = pictureFile("Deer");
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first)) << "the picture of the old model is removed";
    const std::optional<Picture> block = readPng(second, error);
    ASSERT_TRUE(block) << error;
    EXPECT_GT(share(*block, blue), 0.9) << "the dropped model, filling the picture";
}

// A wooden block dropped in with coordinates that run once over each face shows the wood's
// grain; the same block whose every corner sits on one spot of the texture shows that spot's
// colour alone, where a texture laid in metres would show grain.
TEST_F(ModelPictureTest, ADroppedModelsOwnTextureCoordinatesLayItsTexture) {
    MeshPart block;
    block.texture = "wood";
    Mesh mesh;
    mesh.parts = {block};
    Model model = buildModel(mesh);
    drop(model);
    const double overTheFace = variance(draw());
    for (ModelNode& node : model.nodes) {
        for (ModelPrimitive& primitive : node.primitives) {
            for (ModelVertex& vertex : primitive.vertices) vertex.uv = {0.3f, 0.6f};
        }
    }
    drop(model);
    const double onOneSpot = variance(draw());
    EXPECT_GT(overTheFace, 20.0) << "the grain of the wood across the face";
    EXPECT_LT(onOneSpot, 2.0) << "one spot of the wood: the face's own colour";
}

}  // namespace
}  // namespace client
