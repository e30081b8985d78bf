#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A flat outline in its node's own space, for hit areas that are not rectangles.
class PolygonCollider2D final : public Component {
public:
    void describe(Fields& fields) override;

    bool overlapsPoint(Vec3 worldPoint) const;

    std::vector<Vec2> points;
};

} // namespace engine
