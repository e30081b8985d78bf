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

// Levels whose rings circle, on each field that has one: in the game, where the level puts it, a ring's mast
// stays in the ground all round its circle. With NOCKPOINT_PICTURES set, it is drawn close up at the bottom
// and the top of its circle.
namespace {

using engine::Vec3;

/// Long enough for a whole circle at the slowest rows' speed, in seconds, and the step at which it is looked
/// at.
constexpr float wholeCircle = 7.5f, step = 0.1f;
/// How high the circle lifts the ring at its top, in units.
constexpr float topOfCircle = 4.4f;
/// Where the close-up eye stands, from the ring's foot (units), on the lane's outer side, so that the targets
/// nearer the middle of the lane stand behind it.
const Vec3 closeUp{6, 5, -11};

class CirclingRingJourney : public support::LevelJourney, public testing::WithParamInterface<int> {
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
            const float outward = ring.position().x < 0 ? -1.0f : 1.0f;
            camera->setPosition(ring.position() + closeUp * Vec3(outward, 1, 1));
            camera->lookAt(ring.position() + Vec3(0, 4, 0));
        }
        picture("circling-ring-" + std::to_string(GetParam()) + "-" + name);
    }
};

TEST_P(CirclingRingJourney, ItsMastStaysInTheGroundAllRoundItsCircle) {
    openLevel(GetParam());
    engine::Node* ring = circlingRing();
    ASSERT_TRUE(ring) << "the level has no circling ring";
    engine::Node* body = ring->find("body");
    engine::Node* mast = ring->find("body/mast/ring_mast/post");
    ASSERT_TRUE(body && mast && mast->get<engine::MeshRenderer>());

    const float ground = ring->position().y;
    float lowest = topOfCircle, highest = 0;
    bool lowDrawn = false, highDrawn = false;
    for (float t = 0; t < wholeCircle; t += step) {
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

// The military yard, the harbour, the garage, the yard by day and by night, and the machine hall.
INSTANTIATE_TEST_SUITE_P(Levels, CirclingRingJourney, testing::Values(4, 25, 40, 44, 49, 56, 63, 64, 72, 79),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

} // namespace
