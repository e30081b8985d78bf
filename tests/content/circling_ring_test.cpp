#include "app/components.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "support/stage.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

// The circling ring as the package gives it: wherever its circle takes it, it stands on a mast that reaches
// into the ground, and the mast scores nothing.
namespace {

using namespace engine;

/// The circle's period, in seconds, and the step at which it is looked at.
constexpr float period = 5, step = 0.125f;
/// How high the circle lifts the ring at its top, in units.
constexpr float topOfCircle = 4.4f;
/// How far under the ground the mast's foot must stay, so that no gap shows at the ground, in units.
constexpr float buried = 0.1f;

class CirclingRingTest : public support::Stage {
protected:
    CirclingRingTest() { registerGameComponents(); }

    Node& circlingRing() {
        const auto shape = resources().load<Template>("Prefabs/Targets/ring_target_circling");
        if (!shape)
            throw std::runtime_error("the circling ring does not load");
        Node& ring = instantiate(shape);
        runFrames();
        return ring;
    }
};

TEST_F(CirclingRingTest, standsOnAMastInTheGroundAllRoundItsCircle) {
    Node& ring = circlingRing();
    Node* body = ring.find("body");
    Node* mast = ring.find("body/mast/ring_mast/post");
    ASSERT_TRUE(body && mast && mast->get<MeshRenderer>());
    const auto circle = resources().load<AnimationClip>("Prefabs/AnimationClips/ring_circle");
    ASSERT_TRUE(circle);
    auto& animation = body->getOrAdd<Animation>();
    animation.addClip(circle, "circle");
    ASSERT_TRUE(animation.play("circle"));

    float highest = 0;
    for (float t = 0; t < period; t += step) {
        const Bounds post = mast->get<MeshRenderer>()->bounds();
        const float lift = body->position().y;
        highest = std::max(highest, lift);
        EXPECT_LT(post.min().y, -buried) << "at " << t << " s the mast's foot hangs in the air";
        EXPECT_GT(post.max().y, lift + 2) << "at " << t << " s the mast does not reach the easel";
        runSeconds(step);
    }
    EXPECT_GT(highest, topOfCircle - 0.1f) << "the ring went all the way up";
}

TEST_F(CirclingRingTest, itsMastIsWoodLikeTheEaselAndScoresNothing) {
    Node& ring = circlingRing();
    std::vector<Collider*> colliders;
    for (Node* part : {ring.find("body/mast"), ring.find("body/post")}) {
        ASSERT_TRUE(part);
        for (Collider* collider : part->getAllInChildren<Collider>(Search::All))
            colliders.push_back(collider);
    }
    ASSERT_FALSE(colliders.empty()) << "an arrow stops at the mast";
    for (Collider* collider : colliders)
        EXPECT_EQ(collider->node().tag(), "wood") << collider->node().name();
}

} // namespace
