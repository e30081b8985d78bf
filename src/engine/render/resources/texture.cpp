/*
 * Holds pictures and render targets, and creates their GL textures when they are first bound or
 * drawn into. A picture from a file keeps its PNG bytes until the first upload decodes them; later
 * edits read the file again. Editing marks the picture stale, and the next bind uploads it.
 * Binding also settles mipmaps and sampling, touching GL state only where it has changed. Render
 * targets skip the upload and allocate empty storage with a framebuffer instead.
 */
#include "engine/render/resources/texture.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

/// What a ".target.json" holds.
struct TargetFile {
    int width = 256;
    int height = 256;
    bool depth = true;
    RenderTexture::Format format = RenderTexture::Format::Bytes;
    Texture::Filter filter = Texture::Filter::Bilinear;
    Texture::Wrap wrap = Texture::Wrap::Clamp;

    void describe(Fields& fields) {
        fields("width", width)("height", height)("depth", depth)("format", format)("filter", filter)("wrap",
                                                                                                     wrap);
    }
};

constexpr int largestTarget = 4096;

GLint minifying(Texture::Filter filter) {
    switch (filter) {
    case Texture::Filter::Nearest: return GL_NEAREST;
    case Texture::Filter::Bilinear: return GL_LINEAR;
    case Texture::Filter::Mipmapped: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

} // namespace

Texture::Texture(Bitmap bitmap) : image(std::move(bitmap)) {}

Texture::Texture(int width, int height) {
    image.width = width;
    image.height = height;
}

std::shared_ptr<Texture> Texture::load(AssetFile& file) {
    // The header gives the size at once, while decoding waits for the first upload or edit.
    const Bitmap header = Bitmap::fromPngHeader(file.bytes);
    auto texture = std::shared_ptr<Texture>(new Texture(header.width, header.height));
    texture->png = std::move(file.bytes);
    texture->fileName = file.fileName;
    // A weak reference, so a texture does not keep its source alive. Once the source is gone,
    // `readAgain` throws.
    texture->origin = file.source.weak_from_this();
    texture->filter = Filter::Mipmapped;
    texture->wrap = Wrap::Repeat;
    return texture;
}

Bitmap& Texture::edit() {
    // Neither pixels nor PNG bytes are left after an upload from a file, so the bytes are fetched
    // again. A texture made from a bitmap has no file name and skips this.
    if (image.pixels.empty() && png.empty() && !fileName.empty() && !damaged)
        png = readAgain();
    if (image.pixels.empty() && !png.empty())
        image = decode();
    // From here on the bitmap is what counts. Old bytes must not linger beside it, and the next
    // `bind` uploads its pixels.
    png = std::string();
    stale = true;
    return image;
}

Bitmap Texture::decode() const {
    return Bitmap::fromPng(png);
}

std::string Texture::readAgain() const {
    const std::shared_ptr<const AssetSource> source = origin.lock();
    std::optional<std::string> bytes = source ? source->read(fileName) : std::nullopt;
    if (!bytes)
        throw std::runtime_error(fmt::format("{} can no longer be read to edit its picture", fileName));
    return std::move(*bytes);
}

void Texture::bind(bool wantMipmaps) const {
    if (!object)
        object = gl::Object(gl::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, object.name());
    // Mipmaps need both the caller's consent and the texture's own filter.
    const bool mipmapped = wantMipmaps && filter == Filter::Mipmapped;
    if (stale) {
        upload(mipmapped);
    } else if (mipmapped && !hasMipmaps) {
        // Made from what is on the GPU already, for the picture's bytes may be gone.
        glGenerateMipmap(GL_TEXTURE_2D);
        hasMipmaps = true;
        appliedSampling = -1;
    }
    // Relies on the order of the enum: Nearest stays as it is, and Mipmapped drops to Bilinear. A
    // mipmapped filter on a texture without its smaller levels would make it incomplete, and it
    // would sample as black.
    applySampling(mipmapped ? Filter::Mipmapped : std::min(filter, Filter::Bilinear));
}

void Texture::upload(bool withMipmaps) const {
    stale = false;
    Bitmap decoded;
    const Bitmap* source = &image;
    // An edited bitmap has pixels and is uploaded directly. Otherwise the PNG is decoded into a
    // local bitmap, which is freed on return, so `image` keeps only the size.
    if (image.pixels.empty() && !png.empty() && !damaged) {
        try {
            decoded = decode();
            source = &decoded;
            // The GPU's copy is the one that counts from now on.
            png = std::string();
        } catch (const std::exception& error) {
            damaged = true;
            log::error("{}: {}", fileName, error.what());
        }
    }
    if (source->pixels.empty()) {
        // A damaged picture shows as white, so that what it lies on still looks like itself.
        static const Bitmap blank(1, 1, Pixel{255, 255, 255, 255});
        source = &blank;
    }
    // Rows go from the bottom up, as GL reads them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width, source->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 source->pixels.data());
    hasMipmaps = withMipmaps;
    if (withMipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // No real sampling key is -1, so the next `applySampling` sets all parameters again.
    appliedSampling = -1;
}

void Texture::applySampling(Filter wanted) const {
    // Packs filter and wrap into one number from 0 to 5: Mipmapped with Clamp is 2 * 2 + 1 = 5.
    // The parameters go to the texture bound at the moment, so the caller must bind this one
    // first.
    const int sampling = static_cast<int>(wanted) * 2 + static_cast<int>(wrap);
    if (sampling == appliedSampling)
        return;
    appliedSampling = sampling;
    const GLint repeat = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying(wanted));
    // Magnifying has no mipmapped mode in GL, so Mipmapped becomes linear here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted == Filter::Nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat);
}

RenderTexture::RenderTexture(int width, int height, bool withDepth, Format format)
    : Texture(width, height), withDepth(withDepth), pixelFormat(format) {
    // Both sides must lie between 1 and 4096. No GL storage is made here; that waits for `bind` or
    // `framebuffer`.
    if (width <= 0 || height <= 0 || width > largestTarget || height > largestTarget)
        throw std::invalid_argument(fmt::format("a render texture cannot be {} x {}", width, height));
}

std::shared_ptr<RenderTexture> RenderTexture::load(AssetFile& file) {
    TargetFile read;
    readJson(file, read);
    auto target = std::make_shared<RenderTexture>(read.width, read.height, read.depth, read.format);
    // A target has only its full-size level, so Mipmapped is lowered to Bilinear.
    target->filter = std::min(read.filter, Filter::Bilinear);
    target->wrap = read.wrap;
    return target;
}

void RenderTexture::allocate() const {
    // It may be made while a picture is being drawn, which goes on into the framebuffer that was bound.
    GLint drawingInto = 0;
    std::array<GLint, 4> viewport{};
    // Both are put back at the end, or the drawing under way would go on into the new target with
    // the wrong viewport.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawingInto);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    object = gl::Object(gl::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, object.name());
    const auto store = [&](Format format) {
        if (format == Format::Half)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width(), height(), 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        // GL's default minifying filter expects mipmaps, which would leave this texture incomplete
        // until `bind` sets its sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        target = gl::Framebuffer::onTexture(object.name(), width(), height(), withDepth);
        // The status is that of the bound framebuffer, so this relies on `onTexture` leaving the
        // new one bound.
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // A refused half-float target is stored again with bytes under the same texture name, and
    // `format()` says Bytes from then on.
    if (!store(pixelFormat) && pixelFormat == Format::Half) {
        pixelFormat = Format::Bytes;
        glBindTexture(GL_TEXTURE_2D, object.name());
        store(pixelFormat);
    }
    glBindTexture(GL_TEXTURE_2D, object.name());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawingInto));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void RenderTexture::bind(bool /*wantMipmaps*/) const {
    if (!object)
        allocate();
    glBindTexture(GL_TEXTURE_2D, object.name());
    // Applied here too, because `filter` is public and may be set to Mipmapped after loading.
    applySampling(std::min(filter, Filter::Bilinear));
}

const gl::Framebuffer& RenderTexture::framebuffer() const {
    if (!object)
        allocate();
    return target;
}

} // namespace engine
