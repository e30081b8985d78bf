#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <span>
#include <string>

struct SDL_Window;

namespace engine {

/// A window with an OpenGL ES 3.0 context, shown on the desktop or drawn offscreen. Both hosts draw into one.
class GlWindow {
public:
    enum class Kind {
        Shown,     ///< Resizable, on the display that SDL finds.
        Offscreen, ///< Never shown and needs no display: tests draw into it.
    };

    /// Throws, with SDL's reason, when there is no display or no context of that version.
    GlWindow(const std::string& title, IVec2 size, Kind kind);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Makes its context the current one of this thread.
    void makeCurrent();
    void swap();

    /// Pixels that the context draws, which a high-density display makes more than the window's size.
    IVec2 drawableSize() const;
    void resize(IVec2 size);

    /// Shows a picture of `size` pixels, four bytes each (RGBA, straight alpha) and rows from the bottom as
    /// the engine's pictures keep them, as the window's icon. Throws when the bytes do not fill the size.
    void setIcon(IVec2 size, std::span<const std::uint8_t> rgba);

    /// For the SDL host's events, which name their window by this id.
    std::uint32_t id() const;
    SDL_Window* handle() const { return window; }

private:
    SDL_Window* window = nullptr; ///< Owned: destroyed with this.
    void* context = nullptr;      ///< SDL's GL context, owned too.
};

} // namespace engine
