/*
 * Draws pixel points as one growing world-space line in front of a second camera, which awake
 * creates on the overlay's own node. addPoint builds the line on demand, and ClearLine sets a
 * delayed flag that makes the next addPoint replace it.
 */
#include "replay/touch_line_camera.h"

#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"

namespace {

const engine::Vec3 overlayPlace{0, -10, 0};
const engine::Vec3 overlayAngles{90, 0, 0};
const engine::Color startColor{0, 0, 1, 1};
const engine::Color endColor{1, 0, 0, 1};

} // namespace

void TouchLineCamera::awake() {
    auto& camera = node().add<engine::Camera>();
    // It draws over the game's view and keeps what is already there.
    camera.clearFlags = engine::ClearFlags::Depth;
    camera.depth = 1;
    lineCamera = engine::Ref<engine::Camera>(&camera);
}

void TouchLineCamera::start() {
    node().setPosition(overlayPlace);
    node().setEulerAngles(overlayAngles);
}

void TouchLineCamera::addPoint(engine::Vec3 screenPoint) {
    if (NeedNewLine) {
        newLine();
        NeedNewLine = false;
    }
    // The line is swapped above this test, so even an ignored point removes a line that was due to
    // go.
    if (screenPoint == engine::Vec3{} || !line || !lineCamera)
        return;
    ++i;
    auto& renderer = line->require<engine::LineRenderer>();
    renderer.positions.resize(static_cast<std::size_t>(i));
    renderer.positions.back() = lineCamera->screenToWorldPoint({screenPoint.x, screenPoint.y, lineDistance});
}

void TouchLineCamera::ClearLine() {
    // Points that arrive during the delay still extend the old line, which is destroyed by the
    // first addPoint after it.
    invoke("laterClearLine", clearDelay, [this] { NeedNewLine = true; });
}

engine::LineRenderer* TouchLineCamera::currentLine() const {
    return line ? line->get<engine::LineRenderer>() : nullptr;
}

void TouchLineCamera::newLine() {
    if (line)
        line->destroyNow();
    auto& node = engine::Node::create("TouchLine");
    auto& renderer = node.add<engine::LineRenderer>();
    renderer.startColor = startColor;
    renderer.endColor = endColor;
    renderer.startWidth = startWidth;
    renderer.endWidth = endWidth;
    line = engine::Ref<engine::Node>(&node);
    i = 0;
}
