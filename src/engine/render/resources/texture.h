#pragma once

#include "engine/assets/asset.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/resources/bitmap.h"

namespace engine {

class AssetSource;

/// A picture that shaders sample, with (0, 0) at its bottom left. It goes to the GPU when first drawn with;
/// a picture from a file then keeps no copy of its own, and reads its file again if it is edited.
class Texture : public Asset {
public:
    enum class Filter { Nearest, Bilinear, Mipmapped };
    enum class Wrap { Repeat, Clamp };

    /// Keeps the bitmap, so that it can be changed. Bilinear and clamped.
    explicit Texture(Bitmap bitmap);
    /// From a ".png": mipmapped and repeating. Only its header is read until it is drawn with.
    static std::shared_ptr<Texture> load(AssetFile& file);

    int width() const { return image.width; }
    int height() const { return image.height; }
    IVec2 size() const { return {image.width, image.height}; }

    /// The bitmap that it was made from, to change or resize. The next drawing shows the changes. Throws when
    /// the file that it came from can no longer be read.
    Bitmap& edit();

    /// While drawing: binds it to the active texture unit. A lightmap, say, may refuse mipmaps.
    virtual void bind(bool wantMipmaps = true) const;

    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Clamp;

protected:
    Texture(int width, int height);

    void applySampling(Filter wanted) const;

    mutable gl::Object object;

private:
    void upload(bool withMipmaps) const;
    Bitmap decode() const;
    std::string readAgain() const;

    Bitmap image;
    mutable std::string png; ///< Let go of once the picture is on the GPU.
    std::string fileName;
    std::weak_ptr<const AssetSource> origin; ///< Where `fileName` is read again.
    mutable bool stale = true;
    mutable bool hasMipmaps = false;
    mutable bool damaged = false;
    mutable int appliedSampling = -1;
};

/// A texture that a camera draws into. The file ".target.json" gives its fields.
class RenderTexture final : public Texture {
public:
    /// `Half` falls back to `Bytes` on a GPU that cannot draw into half floats.
    enum class Format { Bytes, Half };

    RenderTexture(int width, int height, bool withDepth = true, Format format = Format::Bytes);
    static std::shared_ptr<RenderTexture> load(AssetFile& file);

    bool hasDepth() const { return withDepth; }
    Format format() const { return pixelFormat; }

    void bind(bool wantMipmaps = true) const override;
    /// While drawing.
    const gl::Framebuffer& framebuffer() const;

private:
    void allocate() const;

    bool withDepth;
    mutable Format pixelFormat; ///< Falls back when the GPU refuses the one asked for.
    mutable gl::Framebuffer target;
};

} // namespace engine
