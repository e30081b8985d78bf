/*
 * Walks along a path in 50 even steps of its parameter, casts a ray straight down from each point
 * and keeps the highest hit.
 */
#include "gameplay/camera/camera_helper.h"

#include "engine/physics/physics.h"
#include "framework/geometry/bezier.h"

#include <limits>

namespace {

/// The points of the path that are looked under.
constexpr int samples = 50;

} // namespace

float CameraHelper::GetMaxHeight(float /*total_time*/, std::span<const engine::Vec3> pos) {
    if (pos.size() < 2)
        return 0;
    float highest = -std::numeric_limits<float>::infinity();
    // Counting from 1 gives shares from 0.02 to 1, so the end of the path is tested and its very
    // start is not.
    for (int k = 1; k <= samples; ++k) {
        const float t = static_cast<float>(k) / samples;
        const engine::Vec3 point = pos.size() == 2 ? engine::lerpClamped(pos[0], pos[1], t)
                                                   : Bezier(pos[0], pos[1], pos[2]).GetPointAtTime(t);
        if (const auto ground = engine::physics::raycast({point, -engine::axis::up}))
            highest = std::max(highest, ground->point.y);
    }
    return highest;
}
