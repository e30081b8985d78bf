#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/component.h"

/// On a target's model: how much room it takes, and where it shatters.
class KilnBounds final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    engine::Vec3 ShatterPos() const { return shatterPos; }

    engine::Vec3 offset;
    engine::Bounds maxBounds;

private:
    engine::Vec3 shatterPos;
};

/// Measures a model by its renderers.
struct KilnGeneralBounds {
    /// The mean centre of the renderers on nodes without children; the model's position when there are none.
    static engine::Vec3 CENTER(engine::Node& model);

    /// The box round all its renderers when it stands at the origin, with the extents in unscaled units.
    static engine::Bounds BOUNDS(engine::Node& model);
};
