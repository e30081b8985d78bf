/*
 * Measures the trail behind a node that flies along x at 10 units per second of game time. Frames
 * are run, geometry() is asked for the mesh, and its length is compared with speed times the
 * trail's lifetime of 0.5 s. The node has to move towards positive x for the measurement to work.
 */
#include "engine/render/renderers/trail_renderer.h"

#include "engine/scene/time.h"
#include "support/stage.h"

using engine::Node;
using engine::TrailRenderer;
using engine::Vec3;

namespace {

/// Flies its node along x at a steady speed of game time.
class Flyer final : public engine::Component {
public:
    float speed = 10;

protected:
    void update() override {
        // Scaling the step by the game's delta makes the node stand still when the time scale is
        // 0.
        node().setPosition(node().position() + Vec3(speed * engine::time::delta(), 0, 0));
    }
};

class TrailRendererTest : public support::Stage {
protected:
    TrailRendererTest() {
        arrow.add<Flyer>();
        eye.setPosition({0, 0, -20});
    }

    /// How far the drawn trail reaches behind the node, or -1 when nothing is drawn.
    float drawnLength() {
        const auto drawn = trail.geometry(eye);
        if (!drawn.mesh)
            return -1;
        // Starting at the node keeps the result from falling below 0, so -1 can only mean that
        // there is no mesh.
        float tail = arrow.position().x;
        for (const Vec3& corner : drawn.mesh->positions)
            tail = std::min(tail, corner.x);
        return arrow.position().x - tail;
    }

    Node& arrow =
        build(R"({"name": "Arrow", "components": {"TrailRenderer": {"time": 0.5, "startWidth": 0.2}}})");
    // Initialised from `arrow`, so it must stay declared after it.
    TrailRenderer& trail = arrow.require<TrailRenderer>();
    Node& eye = Node::create("Eye");
};

TEST_F(TrailRendererTest, ItReachesAsFarAsTheNodeCameInItsTime) {
    runSeconds(0.25f);
    EXPECT_NEAR(drawnLength(), 2.5f, 0.2f) << "still growing";
    runSeconds(1);
    EXPECT_NEAR(drawnLength(), 5, 0.2f) << "10 a second for 0.5 s";
    const auto drawn = trail.geometry(eye);
    EXPECT_NEAR(drawn.mesh->positions[0].x, arrow.position().x, 1e-4) << "it starts at the node";
    EXPECT_NEAR(std::abs(drawn.mesh->positions[1].y - drawn.mesh->positions[0].y), 0.2f, 1e-4);
}

TEST_F(TrailRendererTest, FrozenTimeKeepsItAndAStillNodeLetsItShrinkAway) {
    runSeconds(1);
    engine::time::setScale(0);
    runSeconds(1);
    EXPECT_NEAR(drawnLength(), 5, 0.2f) << "with time standing still nothing ages";

    engine::time::setScale(1);
    arrow.require<Flyer>().speed = 0;
    // Nothing new is laid, and half the lifetime removes the older half: 5 - 2.5 = 2.5 units
    // remain.
    runSeconds(0.25f);
    EXPECT_NEAR(drawnLength(), 2.5f, 0.3f);
    // Now 0.55 s have passed since the node stopped, more than the 0.5 s that the newest piece
    // lives.
    runSeconds(0.3f);
    EXPECT_EQ(drawnLength(), -1);
}

TEST_F(TrailRendererTest, WithoutEmittingItLetsGoOfTheNodeAndSwitchingOffClearsIt) {
    runSeconds(1);
    trail.emitting = false;
    runSeconds(0.25f);
    const auto drawn = trail.geometry(eye);
    ASSERT_NE(drawn.mesh, nullptr);
    EXPECT_LT(drawn.mesh->positions[0].x, arrow.position().x - 2) << "the head stays where emitting ended";
    runSeconds(0.3f);
    EXPECT_EQ(drawnLength(), -1);

    trail.emitting = true;
    runSeconds(0.5f);
    // Off and on again without a frame between them must still drop the 5 units laid before.
    trail.setEnabled(false);
    trail.setEnabled(true);
    runFrames(1);
    EXPECT_LT(drawnLength(), 0.2f) << "what it laid before is gone";
}

} // namespace
