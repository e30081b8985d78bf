/*
 * Exposes the bow's crosshair node and reach as named fields, looks up its animation, and works
 * out flight times.
 */
#include "gameplay/equipment/bow.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "framework/scene/kiln_utils.h"

#include <cmath>
#include <limits>

void Bow::describe(engine::Fields& fields) {
    fields("mTransCrossHair", mTransCrossHair)("MAX_DISTANCE", MAX_DISTANCE);
}

engine::Animation* Bow::animNode() const {
    engine::Node* animated = KilnUtils::FindChild(&node(), "anim_node");
    return animated ? animated->get<engine::Animation>() : nullptr;
}

float Bow::GetTotalFlightTime(engine::Vec3 start, engine::Vec3 dest, float velocity) {
    // For ordinary speeds the floor of 8 times the smallest normal float decides, so zero gives
    // infinity, while 10 units at speed 50 take 0.2 seconds.
    const float nothing = std::max(1e-6f * std::abs(velocity), 8 * std::numeric_limits<float>::min());
    if (std::abs(velocity) < nothing)
        return std::numeric_limits<float>::infinity();
    return glm::length(dest - start) / velocity;
}
