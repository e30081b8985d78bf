#pragma once

#include "engine/render/gl/object.h"

namespace engine::gl {

/// Something to draw into: colour, and perhaps depth and stencil. Making one binds it.
class Framebuffer {
public:
    Framebuffer() = default;

    /// With its own colour, depth and stencil, multisampled when `samples` is above 0.
    static Framebuffer offscreen(int width, int height, int samples);
    static Framebuffer onTexture(unsigned texture, int width, int height, bool withDepth);

    /// Binds it and sets the viewport to all of it.
    void bind() const;

    /// Copies the colour into a rectangle of the framebuffer `target`, which stays bound.
    void copyTo(unsigned target, int x, int y, int toWidth, int toHeight) const;

    unsigned name() const { return framebuffer.name(); }
    explicit operator bool() const { return static_cast<bool>(framebuffer); }

    int width = 0;
    int height = 0;

private:
    Framebuffer(int width, int height);
    Object attachStorage(unsigned attachment, unsigned format, int samples) const;

    Object framebuffer;
    Object color;
    Object depth;
};

} // namespace engine::gl
