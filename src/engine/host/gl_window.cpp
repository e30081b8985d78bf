/*
 * Owns an SDL window together with its OpenGL ES 3.0 context, shown, hidden or offscreen. The
 * constructor either completes both or undoes its steps and throws, so the other methods can rely
 * on a window and a context. Each window opens the video subsystem once and closes it once, and
 * SDL counts these calls.
 */
#include "engine/host/gl_window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Must run before the window is created, because SDL picks the window's pixel format from these
// attributes.
void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer smooths edges in framebuffers of its own and hands the window a finished picture, drawn
    // pixel for pixel: samples in the window would add nothing to it, only cost to each clear and copy.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Call it right after the failure: SDL keeps only its latest error text, and later calls may
// replace it.
std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

GlWindow::GlWindow(const std::string& title, IVec2 size, Kind kind) {
    // The offscreen driver needs no display, GPU or window system: Mesa's software rasteriser serves.
    if (kind == Kind::Offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw sdlError("cannot open a display");

    Uint32 flags = SDL_WINDOW_OPENGL;
    // Only a shown window can be resized by the user or get a high-density surface; the other
    // kinds stay hidden.
    flags |= kind == Kind::Shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    requestContext();
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              flags);
    if (window)
        context = SDL_GL_CreateContext(window);
    // The destructor does not run when a constructor throws, so a window without a context is
    // destroyed here.
    if (window && !context) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) {
        // Made before the subsystem closes, while SDL still holds the reason.
        const auto error = sdlError("cannot make a window with an OpenGL ES 3.0 context");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for, and the subsystem last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::makeCurrent() {
    SDL_GL_MakeCurrent(window, context);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window);
}

// In pixels, which can exceed the window's own size: a 400 by 300 window on a display of scale 2
// may give 800 by 600.
IVec2 GlWindow::drawableSize() const {
    IVec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

// Takes window units, not the pixels that drawableSize() gives.
void GlWindow::resize(IVec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
}

void GlWindow::setIcon(IVec2 size, std::span<const std::uint8_t> rgba) {
    constexpr int bytesPerPixel = 4;
    // The signs are tested first, since a negative side would turn into a huge unsigned number.
    // The product is computed as size_t to avoid int overflow; a 16 by 16 icon needs 1024 bytes.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != std::size_t(size.x) * size.y * bytesPerPixel)
        throw std::invalid_argument("an icon needs four bytes for each of its pixels");
    // SDL takes the top row first.
    const std::size_t row = std::size_t(size.x) * bytesPerPixel;
    std::vector<std::uint8_t> flipped(rgba.size());
    // The input has its bottom row first. With three rows, row 0 of the copy comes from row 2 and
    // row 2 from row 0.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rgba.begin() + std::ptrdiff_t((size.y - 1 - y) * row), row,
                    flipped.begin() + std::ptrdiff_t(y * row));
    // The surface borrows the pixels of `flipped`, which must outlive it. RGBA32 means the byte
    // order R, G, B, A on any processor.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), size.x, size.y, 32, int(row),
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw sdlError("cannot make the window's icon");
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go now.
    SDL_FreeSurface(surface);
}

std::uint32_t GlWindow::id() const {
    return SDL_GetWindowID(window);
}

} // namespace engine
