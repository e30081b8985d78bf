#pragma once

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/render/resources/shader_inputs.h"

#include <set>

namespace engine {

class Shader;

/// A shader with its values, textures and keywords. A change shows on everything that shares the material.
class Material final : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader(std::move(shader)) {}
    /// A new material with the shader of that name.
    static std::shared_ptr<Material> withShader(std::string_view shaderName);
    static std::shared_ptr<Material> load(AssetFile& file);

    // What is not set is the shader's default, or else zero; "_Color" is white, and a texture's "_ST" is
    // (1, 1, 0, 0).

    Vec4 vector(std::string_view name) const;
    void setVector(std::string_view name, Vec4 value);
    float number(std::string_view name) const { return vector(name).x; }
    void setFloat(std::string_view name, float value) { setVector(name, Vec4(value)); }
    Color color(std::string_view name = "_Color") const { return Color::of(vector(name)); }
    void setColor(std::string_view name, Color value) { setVector(name, value.vector()); }

    const std::shared_ptr<Texture>& texture(std::string_view name = "_MainTex") const;
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The value `name + "_ST"` holds a texture's scale in x and y and its offset in z and w.
    void setTextureOffset(std::string_view name, Vec2 offset);

    bool hasKeyword(std::string_view keyword) const { return keywords.contains(keyword); }
    void setKeyword(std::string_view keyword, bool on);

    /// Another shader may take its place; the values stay. Nothing is drawn without one.
    std::shared_ptr<Shader> shader;

private:
    ShaderInputs inputs;
    std::set<std::string, std::less<>> keywords;
};

} // namespace engine
