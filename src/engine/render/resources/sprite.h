#pragma once

#include "engine/render/resources/texture.h"

namespace engine {

class Fields;

/// A whole texture as a flat picture. It comes from a ".png", and a ".sprite.json" beside it sets its fields.
class Sprite final : public Asset {
public:
    explicit Sprite(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}
    /// The fields that may come beside a picture: "a.sprite.json" beside "a.png".
    static constexpr std::string_view SidecarExtension = ".sprite.json";
    static std::shared_ptr<Sprite> load(AssetFile& file);

    void describe(Fields& fields);

    /// In pixels.
    Vec2 size() const { return texture->size(); }

    std::shared_ptr<Texture> texture;
    Vec4 border; ///< The pixels that slicing does not stretch: left, bottom, right, top.
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
};

} // namespace engine
