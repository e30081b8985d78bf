#pragma once

#include "engine/render/resources/bitmap.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "support/stage.h"

#include <string>

namespace support {

/// A running engine with an overlay canvas laid out at the 1080 x 1920 reference, on a 540 x 960 window.
class UiStage : public Stage {
protected:
    UiStage();

    /// An overlay canvas with a scaler, holding these children (a JSON list of nodes).
    engine::Node& canvas(std::string_view children, std::string_view canvasFields = "{}");

    /// Where a node's rectangle lies on the screen, in pixels: an overlay's world units.
    static engine::Rect onScreen(const engine::Node& node);

    /// Counts the clicks of the button at `path` below `root`.
    int& countClicks(engine::Node& root, std::string_view path);

    /// A touch that goes down at `from`, moves to `to` over `frames` frames, and is lifted there.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 6);

    /// Draws a frame offscreen and reads it back.
    engine::Bitmap drawn();
    static std::string at(const engine::Bitmap& picture, int x, int y);

private:
    std::vector<std::unique_ptr<int>> counters;
};

} // namespace support
