/*
 * Makes a sprite from a picture file, then lets an optional sidecar file set its border, pivot and
 * scale. The sidecar's values are checked against the picture's size before the sprite is handed
 * out.
 */
#include "engine/render/resources/sprite.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

void checkFits(const Sprite& sprite, const std::string& fileName) {
    const Vec2 size = sprite.size();
    const Vec4 border = sprite.border;
    // Written as a negation so that NaN is refused as well.
    if (!(sprite.pixelsPerUnit > 0))
        throw std::runtime_error(fmt::format("{}: pixelsPerUnit must be above 0", fileName));
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0)
        throw std::runtime_error(fmt::format("{}: a border cannot be negative", fileName));
    // Borders may meet but not overlap: on a picture 32 wide, left 20 and right 12 pass, while 20
    // and 13 throw.
    if (border.x + border.z > size.x || border.y + border.w > size.y)
        throw std::runtime_error(
            fmt::format("{}: the border [{}, {}, {}, {}] is larger than the {} x {} picture", fileName,
                        border.x, border.y, border.z, border.w, size.x, size.y));
}

} // namespace

std::shared_ptr<Sprite> Sprite::load(AssetFile& file) {
    // This moves the bytes out of `file`; only its path and source are used below.
    auto sprite = std::make_shared<Sprite>(Texture::load(file));
    // A picture that is drawn whole would let the far edge bleed in if it repeated.
    sprite->texture->wrap = Texture::Wrap::Clamp;
    const std::string sidecarName = file.path + std::string(SidecarExtension);
    if (std::optional<std::string> bytes = file.source.read(sidecarName)) {
        AssetFile sidecar{file.path, sidecarName, std::move(*bytes), file.source};
        readJson(sidecar, *sprite);
        checkFits(*sprite, sidecarName);
    }
    return sprite;
}

void Sprite::describe(Fields& fields) {
    fields("border", border)("pivot", pivot)("pixelsPerUnit", pixelsPerUnit);
}

} // namespace engine
