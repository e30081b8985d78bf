/*
 * Makes framebuffers, either with renderbuffers of their own or on top of an existing texture, and
 * copies their colour elsewhere. The constructor binds the new framebuffer, and the attaching
 * calls that follow rely on that binding.
 */
#include "engine/render/gl/framebuffer.h"

#include <GLES3/gl3.h>

namespace engine::gl {

Framebuffer::Framebuffer(int width, int height)
    : width(width), height(height), framebuffer(Kind::Framebuffer) {
    bind();
}

Framebuffer Framebuffer::offscreen(int width, int height, int samples) {
    Framebuffer made(width, height);
    made.color = made.attachStorage(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples);
    made.depth = made.attachStorage(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples);
    return made;
}

// The texture stays the caller's: `color` is left empty, so only the framebuffer and its depth go
// when this dies.
Framebuffer Framebuffer::onTexture(unsigned texture, int width, int height, bool withDepth) {
    Framebuffer made(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (withDepth)
        made.depth = made.attachStorage(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 0);
    return made;
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, name());
    glViewport(0, 0, width, height);
}

void Framebuffer::copyTo(unsigned target, int x, int y, int toWidth, int toHeight) const {
    // At equal size each pixel lands on exactly one pixel, so nearest copies it unchanged; only
    // scaling needs smoothing.
    const bool sameSize = toWidth == width && toHeight == height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width, height, x, y, x + toWidth, y + toHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
}

Object Framebuffer::attachStorage(unsigned attachment, unsigned format, int samples) const {
    Object storage(Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, storage.name());
    // With 0 samples this gives plain storage, as glRenderbufferStorage does.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage.name());
    return storage;
}

} // namespace engine::gl
