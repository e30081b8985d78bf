#pragma once

#include "engine/scene/node.h"

/// Keeps its node turned in the world as it was at the start, however its parent turns.
class TargetShadow final : public engine::Component {
private:
    void start() override { original_Rot = node().rotation(); }
    void lateUpdate() override { node().setRotation(original_Rot); }

    engine::Quat original_Rot;
};
