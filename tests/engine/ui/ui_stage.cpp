/*
 * Gives the UI tests their canvas, touches, click counters and pictures. A test calls canvas()
 * first, which also runs the frame that lays it out, and then finds nodes below the root it
 * returns.
 */
#include "ui_stage.h"

#include "engine/render/render.h"

#include <fmt/format.h>

namespace support {

using namespace engine;

UiStage::UiStage() {
    host.device.windowSize = {540, 960};
}

Node& UiStage::canvas(std::string_view children, std::string_view canvasFields) {
    Node& root = build(fmt::format(R"({{"name": "ui", "components": {{"Canvas": {}, "CanvasScaler": {{}}}},
                                       "children": {}}})",
                                   canvasFields, children));
    runFrames(1);
    return root;
}

Rect UiStage::onScreen(const Node& node) {
    const Rect& own = node.require<RectTransform>().rect();
    // Only the two corners are carried over, which gives the right rectangle as long as the node
    // is not rotated.
    return {Vec2(node.toWorld(Vec3(own.min, 0))), Vec2(node.toWorld(Vec3(own.max, 0)))};
}

int& UiStage::countClicks(Node& root, std::string_view path) {
    Node* found = root.find(path);
    if (!found)
        throw std::runtime_error(fmt::format("no node at {}", path));
    // The listener and the caller both keep a reference to this int. It is allocated on its own so
    // that its address stays the same when the vector grows.
    int& count = *counters.emplace_back(std::make_unique<int>(0));
    found->require<Button>().onClick.add([&count] { ++count; });
    return count;
}

void UiStage::drag(Vec2 from, Vec2 to, int frames) {
    host.fingerDown(from);
    runFrames(1);
    for (int step = 1; step <= frames; ++step) {
        // The cast keeps the fraction from being cut to 0 by whole-number division; the last step
        // lands exactly on the end point.
        host.fingerMove(from + (to - from) * (static_cast<float>(step) / frames));
        runFrames(1);
    }
    host.fingerUp(to);
    runFrames(1);
}

Bitmap UiStage::drawn() {
    host.drawing = true;
    runFrames(1);
    // Drawing is on for this one frame only, so the other frames of a test go undrawn.
    host.drawing = false;
    return render::lastFrame();
}

std::string UiStage::at(const Bitmap& picture, int x, int y) {
    const Pixel pixel = picture.at(x, y);
    // Lower-case hex without alpha: 255, 0, 128 gives #ff0080.
    return fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

} // namespace support
