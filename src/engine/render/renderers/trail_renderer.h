#pragma once

#include "engine/render/renderers/line_renderer.h"

namespace engine {

/// A ribbon that starts at its node and follows the way that the node came. Switching it off clears it.
class TrailRenderer final : public RibbonRenderer {
public:
    void describe(Fields& fields) override;

    void clear() { marks.clear(); }

    float time = 1; ///< The seconds of the way that it shows.
    float minVertexDistance = 0.1f;
    /// Off, it lays no more of the way and lets go of the node, and what it laid ages away.
    bool emitting = true;

private:
    struct Mark {
        Vec3 position;
        float time = 0;
    };

    void lateUpdate() override;
    void onDisable() override;
    std::vector<Vec3> worldPoints() const override;

    std::vector<Mark> marks; ///< Oldest first.
};

} // namespace engine
