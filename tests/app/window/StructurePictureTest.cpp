// A layout's structures stand in the picture where its data puts them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "WindowFixture.h"
#include "engine/render/MeshRenderer.h"

namespace client::testing {
namespace {

// Pixels of a box `half` pixels either side of where the camera projects `world` that change
// when the renderers under `structure` are switched off: what the structure itself draws there.
int drawnAround(Client& client, engine::Runtime& runtime, engine::Object& structure,
                engine::Vec3 world, float half, const std::function<void(int)>& frames) {
    std::vector<engine::MeshRenderer*> meshes;
    for (engine::MeshRenderer* mesh : runtime.findObjectsOfType<engine::MeshRenderer>()) {
        for (const engine::Transform* at = &mesh->transform(); at; at = at->parent()) {
            if (&at->object() == &structure) meshes.push_back(mesh);
        }
    }
    const Picture with = client.capture();
    for (engine::MeshRenderer* mesh : meshes) mesh->setEnabled(false);
    frames(1);
    const Picture without = client.capture();
    for (engine::MeshRenderer* mesh : meshes) mesh->setEnabled(true);
    return changedPixels(with, without, engine::Camera::main(runtime)->worldToScreenPoint(world),
                         half);
}

// Level 1's watchtower: its platform is drawn where the layout puts the tower, and nothing of
// it a tower's width aside.
TEST_F(WindowTest, ALayoutsWatchtowerIsDrawnWhereItsDataPutsIt) {
    startCampaign(1);
    engine::Object* tower = runtime->findIncludingInactive("Level 1/Tower");
    ASSERT_NE(tower, nullptr);
    const engine::Vec3 platform = tower->transform().position() + engine::Vec3{0, 4.1f, 0};
    face(platform, 0);
    frames(2);
    const auto step = [this](int count) { frames(count); };
    EXPECT_GT(drawnAround(*client, *runtime, *tower, platform, 6, step), 60)
        << "no tower at its place";
    const engine::Vec3 aside = platform + engine::Vec3{8, 0, 0};
    EXPECT_EQ(drawnAround(*client, *runtime, *tower, aside, 6, step), 0)
        << "the tower drawn away from its place";
}

}  // namespace
}  // namespace client::testing
