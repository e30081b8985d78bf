#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
struct ImmediateLines;
} // namespace engine

/// A finger trail on screen: the points given are joined by red lines, drawn after its camera has drawn.
class GLDrawLines final : public engine::Component {
public:
    /// A screen point in pixels. Ignored at the origin, or without a main camera; otherwise it goes in on the
    /// main camera's near plane.
    void addPoint(engine::Vec3 screenPosition);
    /// Empties the trail three seconds from now.
    void clearPoint();
    void delayClean();

    const std::vector<engine::Vec3>& worldPoints() const { return points; }
    const std::vector<engine::Vec3>& screenPoints() const { return gizmosPoints; }

private:
    void awake() override;
    void onDestroy() override;
    void drawTrail(engine::ImmediateLines& lines) const;

    std::shared_ptr<engine::Material> lineMat;
    std::vector<engine::Vec3> points;
    /// As they were given, for an editor's overlay.
    std::vector<engine::Vec3> gizmosPoints;
    engine::Subscription drawing{};
};
