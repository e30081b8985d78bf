/*
 * Loads materials from JSON and answers for their values by name. A lookup tries the material's
 * own inputs first, then the defaults of its shader, then a built-in value, so a getter has an
 * answer even for a name that nobody set. Setters write to the material's own inputs and leave the
 * shader's defaults alone, since other materials may read the same ones.
 */
#include "engine/render/resources/material.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"

namespace engine {
namespace {

/// What a ".mat.json" holds. The shader goes by its name, as "Scenery/Lit".
struct MaterialFile {
    std::string shader;
    ShaderInputs inputs;
    std::vector<std::string> keywords;

    void describe(Fields& fields) {
        fields("shader", shader)("keywords", keywords);
        inputs.describe(fields);
    }
};

bool isTextureTransform(std::string_view name) {
    return name.ends_with("_ST");
}

} // namespace

std::shared_ptr<Material> Material::withShader(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::find(shaderName));
}

std::shared_ptr<Material> Material::load(AssetFile& file) {
    MaterialFile read;
    readJson(file, read);
    if (read.shader.empty())
        throw std::runtime_error("a material needs a \"shader\"");
    auto material = std::make_shared<Material>(Shader::find(read.shader));
    material->inputs = std::move(read.inputs);
    material->keywords.insert(read.keywords.begin(), read.keywords.end());
    return material;
}

Vec4 Material::vector(std::string_view name) const {
    if (const Vec4* own = inputs.findValue(name))
        return *own;
    // A material can be built without a shader; the built-in values below then answer.
    if (shader)
        if (const Vec4* fallback = shader->defaults.findValue(name))
            return *fallback;
    if (name == "_Color")
        return Vec4(1);
    // A texture that nobody moved or scaled is drawn whole.
    return isTextureTransform(name) ? Vec4(1, 1, 0, 0) : Vec4();
}

void Material::setVector(std::string_view name, Vec4 value) {
    inputs.values[std::string(name)].numbers = value;
}

const std::shared_ptr<Texture>& Material::texture(std::string_view name) const {
    // The result is a reference, so the empty pointer given for an unknown name has to outlive the
    // call.
    static const std::shared_ptr<Texture> none;
    if (const auto* own = inputs.findTexture(name))
        return *own;
    if (shader)
        if (const auto* fallback = shader->defaults.findTexture(name))
            return *fallback;
    return none;
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    inputs.textures[std::string(name)] = std::move(texture);
}

void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    const std::string transform = std::string(name) + "_ST";
    // Reading through `vector` keeps the scale in force, even one from the shader's defaults, and
    // the write then fixes it in this material. With nothing set, an offset of (0.5, 0) stores (1,
    // 1, 0.5, 0).
    const Vec4 now = vector(transform);
    setVector(transform, {now.x, now.y, offset.x, offset.y});
}

void Material::setKeyword(std::string_view keyword, bool on) {
    if (on)
        keywords.emplace(keyword);
    else if (const auto found = keywords.find(keyword); found != keywords.end())
        keywords.erase(found);
}

} // namespace engine
