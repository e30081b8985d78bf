#pragma once

#include "engine/assets/asset.h"
#include "engine/render/gl/program.h"
#include "engine/render/resources/shader_inputs.h"

#include <map>
#include <optional>
#include <set>

namespace engine {

class Material;

enum class Blend { Off, Alpha, Premultiplied, Additive, AlphaAdditive, SoftAdditive, Multiply };
enum class Cull { Back, Front, Off };

/// Passes are drawn in the order of their queues.
namespace queue {
inline constexpr int solid = 2000;
inline constexpr int sky =
    2500; ///< What comes before is drawn front to back, and what follows back to front.
inline constexpr int transparent = 3000;
} // namespace queue

/// One drawing of a mesh: a GLSL source, and the state that it is drawn with.
class ShaderPass {
public:
    void describe(Fields& fields);

    /// While drawing: the variant for the material's keywords, compiled when first asked for.
    /// Null when it does not compile, which is logged once.
    const gl::Program* program(const Material& material, bool textured) const;

    std::string source;                ///< "Shaders/Source/<source>.glsl"
    std::vector<std::string> defines;  ///< Always defined.
    std::vector<std::string> keywords; ///< Defined when the material has them on.
    int queue = queue::solid;
    Blend blend = Blend::Off;
    Cull cull = Cull::Back;
    bool depthTest = true;
    std::optional<bool> depthWrite; ///< By default, only without blending.
    bool decal = false;             ///< Wins over the surface that it lies on.
    bool oncePerPixel = false;      ///< A camera draws all such passes at most once on each pixel.

private:
    friend class Shader;

    std::string variantText(unsigned keywordBits, bool textured) const;

    std::string fileName;
    std::string text;
    mutable std::map<std::pair<unsigned, bool>, gl::Program> variants;
    mutable std::set<std::pair<unsigned, bool>> failed;
    mutable bool broken = false;
};

/// A way of drawing, from the file "Shaders/<name>.shader.json".
class Shader final : public Asset {
public:
    /// Its `name` is the whole of `name`. Null, and one error, when there is no such shader.
    static std::shared_ptr<Shader> find(std::string_view name);
    static std::shared_ptr<Shader> load(AssetFile& file);

    void describe(Fields& fields);

    std::string renderType = "Opaque";
    ShaderInputs defaults;
    std::vector<ShaderPass> passes;
};

} // namespace engine
