// A figure's clips: where its joints are in a clip at a time, and how it fades from one clip
// into the next without a jump.
#include <gtest/gtest.h>

#include "client/FigureClips.h"
#include "client/model/ModelBuilder.h"
#include "support/NamedCases.h"

namespace client {
namespace {

using support::PrintTo;

class Soldier {
public:
    Soldier()
        : meshes_(MeshLibrary::load(std::filesystem::path(DUNMERE_DATA_DIR) / "Meshes")),
          model_(buildModel(*meshes_.mesh("soldier"), meshes_.poses())) {}

    const Model& model() const { return model_; }
    const ModelClip* clip(const char* name) const { return model_.clip(meshes_.clipName(name)); }

    // Where a point `offset` from the joint of `node` is, in the figure's space.
    engine::Vec3 at(std::span<const PlayedClip> played, const char* node,
                    engine::Vec3 offset = {}) const {
        std::vector<Mat4> placements;
        model_.nodeMatrices(played, placements);
        for (std::size_t i = 0; i < model_.nodes.size(); ++i) {
            if (model_.nodes[i].name == node) return placements[i].transformPoint(offset);
        }
        ADD_FAILURE() << "no node " << node;
        return {};
    }

private:
    MeshLibrary meshes_;
    Model model_;
};

const engine::Vec3 kFoot{0, -0.47f, 0};  // from the knee

struct JointCase {
    std::string name;
    const char* clip;
    float time;
    const char* node;
    engine::Vec3 offset;
    int axis;  // 1: height, 2: forward
    float low, high;
};

class JointsInAClip : public ::testing::TestWithParam<JointCase> {};

TEST_P(JointsInAClip, LieWhereTheClipPutsThemThen) {
    const Soldier soldier;
    const JointCase& c = GetParam();
    const ModelClip* clip = soldier.clip(c.clip);
    ASSERT_NE(clip, nullptr) << c.clip;
    const PlayedClip played{clip, c.time, 1};
    const engine::Vec3 p = soldier.at({&played, 1}, c.node, c.offset);
    const float value = c.axis == 1 ? p.y : p.z;
    EXPECT_GE(value, c.low) << p.x << ' ' << p.y << ' ' << p.z;
    EXPECT_LE(value, c.high) << p.x << ' ' << p.y << ' ' << p.z;
}

INSTANTIATE_TEST_SUITE_P(
    Soldier, JointsInAClip,
    ::testing::Values(
        JointCase{"StandingFeetUnderTheHips", "idle", 0.3f, "leftShin", kFoot, 2, -0.05f, 0.05f},
        JointCase{"StandingHeadUp", "idle", 0.3f, "head", {}, 1, 1.5f, 1.6f},
        // A quarter of a one-second stride: the left foot behind, the right one ahead.
        JointCase{"WalkingLeftFootBack", "walk", 0.25f, "leftShin", kFoot, 2, -0.75f, -0.3f},
        JointCase{"WalkingRightFootAhead", "walk", 0.25f, "rightShin", kFoot, 2, 0.25f, 0.5f},
        JointCase{"WalkingAStrideLater", "walk", 1.25f, "leftShin", kFoot, 2, -0.75f, -0.3f},
        JointCase{"RunningHeelKicksUp", "run", 0.1375f, "leftShin", kFoot, 1, 0.5f, 1.0f},
        JointCase{"CrouchingHeadLow", "crouch", 0.5f, "head", {}, 1, 0.9f, 1.3f},
        JointCase{"CrouchingFeetOnTheGround", "crouch", 0.5f, "leftShin", kFoot, 1, -0.05f, 0.1f},
        JointCase{"AimingArmUp", "aim", 0.5f, "rightForearm", {0, -0.3f, 0}, 1, 1.35f, 1.6f},
        JointCase{"FallingHasJustBegun", "death", 0.1f, "head", {}, 1, 1.3f, 1.8f},
        JointCase{"FallenDown", "death", 0.8f, "head", {}, 1, -0.1f, 0.4f},
        JointCase{"StillDownLater", "death", 30, "head", {}, 1, -0.1f, 0.4f}),
    support::CaseName());

// The largest distance the point moves from one frame to the next while the figure is asked
// for `first` until `change` and for `second` after it, at 60 frames a second.
float largestStep(const Soldier& soldier, const char* first, const char* second, float change,
                  const char* node, engine::Vec3 offset) {
    FigureClips figures;
    float largest = 0;
    engine::Vec3 before;
    for (int frame = 0; frame < 90; ++frame) {
        const float now = static_cast<float>(frame) / 60;
        const auto played = figures.played(7, soldier.clip(now < change ? first : second), now);
        const engine::Vec3 p = soldier.at(played, node, offset);
        if (frame > 0) largest = std::max(largest, (p - before).length());
        before = p;
    }
    return largest;
}

TEST(FigureClips, AChangeOfClipFadesInsteadOfJumping) {
    const Soldier soldier;
    // Crouching drops the head 0.45 m: in one frame without a fade, over 12 frames with it.
    EXPECT_LT(largestStep(soldier, "idle", "crouch", 0.5f, "head", {}), 0.07f);
    // Asked back before the fade ends, it turns back from where it got to.
    FigureClips figures;
    float largest = 0;
    engine::Vec3 before;
    for (int frame = 0; frame < 60; ++frame) {
        const float now = static_cast<float>(frame) / 60;
        const char* wanted = (frame / 5) % 2 ? "crouch" : "idle";
        const engine::Vec3 p = soldier.at(figures.played(7, soldier.clip(wanted), now), "head");
        if (frame > 0) largest = std::max(largest, (p - before).length());
        before = p;
    }
    EXPECT_LT(largest, 0.07f);
}

TEST(FigureClips, ABlowPlaysTheFlinchOnceAndTheFigureGoesBackToItsClip) {
    const Soldier soldier;
    const ModelClip* idle = soldier.clip("idle");
    const ModelClip* hit = soldier.clip("hit");
    ASSERT_NE(hit, nullptr);
    FigureClips figures;
    const auto shows = [&](float now, int hits) {
        const auto played = figures.played(3, idle, now, hits, hit);
        return played.back().clip;
    };
    EXPECT_EQ(shows(0, 2), idle) << "blows taken before it was first drawn are past";
    EXPECT_EQ(shows(0.1f, 3), hit);
    EXPECT_EQ(shows(0.1f + hit->length / 2, 3), hit);
    EXPECT_EQ(shows(0.2f + hit->length, 3), idle);
}

TEST(FigureClips, AFigureNotDrawnForAFrameIsForgotten) {
    const Soldier soldier;
    FigureClips figures;
    figures.played(1, soldier.clip("idle"), 0);
    figures.sweep();
    figures.sweep();
    EXPECT_EQ(figures.played(1, soldier.clip("crouch"), 1).size(), 1u)
        << "seen anew: it shows its clip at once";
}

}  // namespace
}  // namespace client
