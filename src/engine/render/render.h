#pragma once

#include "engine/math/color.h"
#include "engine/render/resources/bitmap.h"

#include <array>
#include <string_view>

/// The picture. Only `draw`, `lastFrame` and `savePicture` need a graphics context.
namespace engine::render {

/// Registers the components and the kinds of asset.
void install();

/// Draws every camera in the order of their depths, then the overlay canvases, and shows the result in the
/// host's viewport.
void draw();

/// One full-screen pass that blends two textures of the screen's size into the picture, which `lastFrame`
/// then shows: the least that a drawn frame can cost, against which the cost of a real one is judged.
void drawFloor();
/// The colours of the floor's two textures; the pass draws their average.
inline constexpr std::array<Pixel, 2> floorColours{Pixel{200, 40, 0, 255}, Pixel{0, 120, 60, 255}};
/// Fills the window with black, for a frame in which nothing draws.
void clearScreen();
/// Waits until the graphics processor has done all that it was given, so that drawing can be timed.
void finish();

/// Lets go of all that drawing has kept. Call it before the graphics context goes.
void shutDown();

/// The size in pixels of what the player sees.
IVec2 screenSize();

/// The levels above the first smooth the edges of the scene.
inline constexpr std::array<std::string_view, 3> qualityNames{"Low", "Medium", "High"};
int qualityLevel();
void setQualityLevel(int level);

/// Shows a line through the main camera for `seconds`, or for one frame.
void debugLine(Vec3 from, Vec3 to, Color color = colors::white, float seconds = 0, bool depthTest = true);

/// The work that the last frame took.
struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
};
Statistics statistics();

/// The last frame drawn. Both throw when there is none.
Bitmap lastFrame();
void savePicture(const std::string& pngFile);

} // namespace engine::render
