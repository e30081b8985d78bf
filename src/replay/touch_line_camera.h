#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine

/// The overlay that draws a replayed finger's track over the game's view, blue where it began and red
/// where it ends.
class TouchLineCamera final : public engine::Component {
public:
    /// How far in front of the overlay's camera the line lies.
    static constexpr float lineDistance = 15;
    static constexpr float startWidth = 0.1f;
    static constexpr float endWidth = 0.05f;
    /// A cleared line stays this long, in game seconds, before the next point starts a new one.
    static constexpr float clearDelay = 1;

    /// A point of the screen in pixels. The point (0, 0, 0) stands for none and is ignored.
    void addPoint(engine::Vec3 screenPoint);
    /// Lets the line stand a moment, then has the next point start a new one.
    void ClearLine();

    int pointCount() const { return i; }
    engine::LineRenderer* currentLine() const;

    bool NeedNewLine = true;

private:
    void awake() override;
    void start() override;
    void newLine();

    engine::Ref<engine::Camera> lineCamera;
    engine::Ref<engine::Node> line;
    int i = 0;
};
