/*
 * Keeps a trail as two parallel lists, in world and screen positions, that grow and empty
 * together. New points are placed through the main camera, while the lines are drawn by a handler
 * on the camera of this node.
 */
#include "framework/debug/gl_draw_lines.h"

#include "engine/render/camera.h"
#include "engine/render/resources/material.h"

#include <glm/geometric.hpp>

namespace {

constexpr float minimumScreenLength = 0.01f;
constexpr float cleanDelaySeconds = 3;
constexpr engine::Color trailColor{1, 0, 0, 1};

} // namespace

void GLDrawLines::awake() {
    lineMat = engine::Material::withShader("Lines/Colored_Blended");
    // The handler captures `this`, so `onDestroy` has to remove it before the component is gone.
    if (engine::Camera* camera = node().get<engine::Camera>())
        drawing = camera->afterRender.add([this](engine::ImmediateLines& lines) { drawTrail(lines); });
}

void GLDrawLines::onDestroy() {
    if (engine::Camera* camera = node().get<engine::Camera>())
        camera->afterRender.remove(drawing);
}

void GLDrawLines::addPoint(engine::Vec3 screenPosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (glm::length(screenPosition) <= minimumScreenLength || !camera)
        return;
    points.push_back(camera->screenToWorldPoint({screenPosition.x, screenPosition.y, camera->nearClip}));
    gizmosPoints.push_back(screenPosition);
}

void GLDrawLines::clearPoint() {
    // Points added during the delay are cleared as well.
    invoke("delayClean", cleanDelaySeconds, [this] { delayClean(); });
}

void GLDrawLines::delayClean() {
    points.clear();
    gizmosPoints.clear();
}

void GLDrawLines::drawTrail(engine::ImmediateLines& lines) const {
    lines.material = lineMat;
    // Starts at 1 to pair each point with the one before: four points give three lines, a single
    // point none.
    for (std::size_t index = 1; index < points.size(); ++index)
        lines.add(points[index - 1], points[index], trailColor);
}
