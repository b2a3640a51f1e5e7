#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine::physics_test {
namespace {

// A fixed post (a kinematic body) with a 1 m limb hanging from its anchor at (0, 5, 0).
class JointScene : public PhysicsScene {
protected:
    JointScene() {
        Object& post = place("Post", {0, 5.1f, 0});
        post.addComponent<BoxCollider>(Vec3{0.2f, 0.2f, 0.2f});
        postBody = &post.addComponent<Rigidbody>();
        postBody->setIsKinematic(true);
        limb = &place("Limb", {0, 5, 0});
        limb->addComponent<BoxCollider>(Vec3{0.1f, 1, 0.1f}, Vec3{0, -0.5f, 0});
        limbBody = &limb->addComponent<Rigidbody>();
        joint = &limb->addComponent<CharacterJoint>();
        joint->connectedBody = *postBody;
        joint->swingLimit = 30;
    }
    // The limb's far end, 1 m along it from the anchor.
    Vec3 limbEnd() const { return limb->transform().transformPoint({0, -1, 0}); }
    float swingDegrees() const {
        return angleBetween(limbEnd() - limb->transform().position(), Vec3{0, -1, 0});
    }

    Rigidbody* postBody = nullptr;
    Object* limb = nullptr;
    Rigidbody* limbBody = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(JointScene, ALimbHangsFromItsAnchorAndSwingsNoFartherThanItsLimit) {
    run(1);
    ASSERT_TRUE(joint->connected());
    limbBody->addForceAtPosition({1, 0, 0}, limbEnd(), ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        run(1);
        widest = std::max(widest, swingDegrees());
        EXPECT_LT(distance(limb->transform().position(), {0, 5, 0}), 0.05f) << "frame " << i;
    }
    EXPECT_GT(widest, 20) << "the push swung the limb";
    // Bullet meets a limit at the start of a step, so a limb may pass it by one step's turn.
    EXPECT_LT(widest, 45) << "the limit turned it back near 30 degrees";
}

TEST_F(JointScene, AJointLeftWithoutItsOtherBodyLetsGoAndHoldsAgainWhenItReturns) {
    run(1);
    postBody->setEnabled(false);
    EXPECT_FALSE(joint->connected());
    run(25);
    EXPECT_LT(limb->transform().position().y, 4) << "falls freely";

    postBody->setEnabled(true);
    limbBody->setUseGravity(false);
    limbBody->setVelocity({});
    run(1);
    EXPECT_TRUE(joint->connected());
    const Vec3 rest = limb->transform().position();
    postBody->transform().setPosition(postBody->transform().position() + Vec3{1, 0, 0});
    run(30);
    EXPECT_GT(limb->transform().position().x, rest.x + 0.5f) << "follows the post it hangs from";
}

}  // namespace
}  // namespace engine::physics_test
