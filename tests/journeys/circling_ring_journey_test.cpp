#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "journeys/level_journey.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"

#include <algorithm>
#include <span>
#include <string>

// Level 63's ring circles at sixty: in the game, on its field, its mast stays in the ground all round the
// circle. With NOCKPOINT_PICTURES set, it is drawn close up at the bottom and the top of its circle.
namespace {

using engine::Vec3;

/// The circle's period at the row's speed, in seconds, and the step at which it is looked at.
constexpr float period = 5, step = 0.1f;
/// How high the circle lifts the ring at its top, in units.
constexpr float topOfCircle = 4.4f;
/// Where the close-up eye stands, from the ring's foot (units).
const Vec3 closeUp{7, 5, -16};

class CirclingRingJourney : public support::LevelJourney {
protected:
    static engine::Node* circlingRing() {
        TargetManager* manager = TargetManager::Instance();
        for (TargetObject* target : manager ? manager->targetsOf(0) : std::span<TargetObject* const>{})
            if (target->node().name() == "ring_target_circling")
                return &target->node();
        return nullptr;
    }

    static engine::Node* eye() {
        for (engine::Camera* camera : engine::scene::findAll<engine::Camera>())
            if (camera->node().name() == "Eye")
                return &camera->node();
        return nullptr;
    }

    /// Draws the ring close up, from in front and to one side.
    void closePicture(engine::Node& ring, const std::string& name) {
        if (engine::Node* camera = eye()) {
            camera->setPosition(ring.position() + closeUp);
            camera->lookAt(ring.position() + Vec3(0, 4, 0));
        }
        picture("circling-ring-" + name);
    }
};

TEST_F(CirclingRingJourney, ItsMastStaysInTheGroundAllRoundItsCircle) {
    openLevel(63);
    engine::Node* ring = circlingRing();
    ASSERT_TRUE(ring) << "level 63 has no circling ring";
    engine::Node* body = ring->find("body");
    engine::Node* mast = ring->find("body/mast/ring_mast/post");
    ASSERT_TRUE(body && mast && mast->get<engine::MeshRenderer>());

    const float ground = ring->position().y;
    float lowest = topOfCircle, highest = 0;
    bool lowDrawn = false, highDrawn = false;
    for (float t = 0; t < period + step; t += step) {
        const float lift = body->position().y - ground;
        EXPECT_LT(mast->get<engine::MeshRenderer>()->bounds().min().y, ground)
            << "the foot shows at lift " << lift;
        lowest = std::min(lowest, lift);
        highest = std::max(highest, lift);
        if (!lowDrawn && lift < 0.1f) {
            closePicture(*ring, "low");
            lowDrawn = true;
        }
        if (!highDrawn && lift > topOfCircle - 0.1f) {
            closePicture(*ring, "high");
            highDrawn = true;
        }
        runSeconds(step);
    }
    EXPECT_LT(lowest, 0.1f) << "the ring came down to the ground";
    EXPECT_GT(highest, topOfCircle - 0.1f) << "the ring went up to the top of its circle";
}

} // namespace
