#pragma once

#include "engine/scene/node.h"

/// Stops one arrow, and breaks.
class Shield final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void HitShield(engine::Vec3 hitPos);

private:
    engine::Ref<engine::Node> goBroken;
};
