#pragma once

#include "engine/scene/node.h"

namespace engine {
class Animation;
}
class ArrowObject;

/// Marks the bow model of the rig: where the crosshair sits, the arrow on the string, and how far a shot
/// reaches.
class Bow final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    engine::Node* trans_CrossFire() const { return mTransCrossHair; }
    /// The animation of the bow's child "anim_node", or null.
    engine::Animation* animNode() const;
    /// Seconds over the straight line; for ever when the velocity is next to nothing.
    static float GetTotalFlightTime(engine::Vec3 start, engine::Vec3 dest, float velocity);

    engine::Ref<engine::Node> mTransCrossHair;
    engine::Ref<ArrowObject> arrowObj; ///< The arrow nocked on the string.
    /// The reach of the shot's rays.
    float MAX_DISTANCE = 100;
};
