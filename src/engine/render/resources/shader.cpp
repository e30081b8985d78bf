/*
 * Loads shaders from JSON with their GLSL, and turns passes into GL programs as drawing asks for
 * them. Loading joins the common source and a pass's own into one text, without compiling it. At
 * drawing time the material's keywords and the texture flag choose a variant, whose defines go in
 * front of that text. The outcome, a program or a failure, is kept in the pass.
 */
#include "engine/render/resources/shader.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/render/resources/material.h"

#include <set>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view sourceFolder = "Shaders/Source/";
/// Put in front of every source.
constexpr std::string_view commonSource = "Shaders/Source/common.glsl";

std::string readSource(AssetSource& source, const std::string& fileName) {
    // The source that the shader came from goes first, so it can bring its own GLSL; the general
    // resources fill in for what it lacks.
    std::optional<std::string> text = source.read(fileName);
    if (!text)
        text = resources().read(fileName);
    if (!text)
        throw std::runtime_error(fmt::format("its source \"{}\" is missing", fileName));
    return *text;
}

} // namespace

void ShaderPass::describe(Fields& fields) {
    fields("source", source)("defines", defines)("keywords", keywords)("queue", queue)("blend", blend)(
        "cull", cull)("depthTest", depthTest)("depthWrite", depthWrite)("decal", decal)("oncePerPixel",
                                                                                        oncePerPixel);
}

const gl::Program* ShaderPass::program(const Material& material, bool textured) const {
    unsigned bits = 0;
    // Bit i stands for keywords[i]: of three keywords, a material with the first and third on
    // gives 1 | 4 = 5.
    for (std::size_t index = 0; index < keywords.size(); ++index)
        if (material.hasKeyword(keywords[index]))
            bits |= 1u << index;
    const std::pair key{bits, textured};
    // The pointer stays good while further variants are added, since a map does not move its
    // entries.
    if (const auto found = variants.find(key); found != variants.end())
        return &found->second;
    // Without this, a variant that cannot compile would be tried again at each drawing.
    if (failed.contains(key))
        return nullptr;
    try {
        return &variants.emplace(key, gl::Program(variantText(bits, textured))).first->second;
    } catch (const std::exception& error) {
        failed.insert(key);
        // The flag belongs to the pass, not the variant: once one variant has been logged, others
        // that fail return null silently.
        if (!std::exchange(broken, true))
            log::error("{} does not compile: {}", fileName, error.what());
        return nullptr;
    }
}

std::string ShaderPass::variantText(unsigned keywordBits, bool textured) const {
    std::string prefix;
    // Defines come before the common source too, so both it and the pass's own source can test
    // them.
    for (const std::string& define : defines)
        prefix += "#define " + define + "\n";
    for (std::size_t index = 0; index < keywords.size(); ++index)
        if ((keywordBits >> index & 1) != 0)
            prefix += "#define " + keywords[index] + "\n";
    if (textured)
        prefix += "#define MAIN_TEX\n";
    return prefix + text;
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    std::shared_ptr<Shader> shader = resources().load<Shader>(fmt::format("Shaders/{}", name));
    if (shader) {
        shader->setName(std::string(name));
        return shader;
    }
    // A damaged file has been reported by the loader already; a missing one is reported here, once.
    static auto& reported = *new std::set<std::string, std::less<>>;
    // A null from the loader does not tell a missing file from a damaged one, so the file is read
    // again: only when that finds nothing is the name reported.
    if (!resources().read(fmt::format("Shaders/{}.shader.json", name)) && !reported.contains(name)) {
        reported.emplace(name);
        log::error("There is no shader \"{}\" (Shaders/{}.shader.json)", name, name);
    }
    return nullptr;
}

std::shared_ptr<Shader> Shader::load(AssetFile& file) {
    auto shader = std::make_shared<Shader>();
    readJson(file, *shader);
    if (shader->passes.empty())
        throw std::runtime_error("a shader needs at least one pass");
    const std::string common = readSource(file.source, std::string(commonSource));
    for (ShaderPass& pass : shader->passes) {
        pass.fileName = fmt::format("{}{}.glsl", sourceFolder, pass.source);
        // The line directive makes the compiler's complaints count lines from the top of the pass's own file.
        pass.text = common + "\n#line 1\n" + readSource(file.source, pass.fileName);
        // Keeps the shifts in `program` within an unsigned: 16 keywords use bits 0 to 15.
        if (pass.keywords.size() > 16)
            throw std::runtime_error(fmt::format("{} has more keywords than a pass can take", pass.fileName));
    }
    return shader;
}

void Shader::describe(Fields& fields) {
    fields("renderType", renderType)("passes", passes);
    // The defaults add their fields to the same object, so they stand beside "renderType" and
    // "passes" in the file, not nested.
    defaults.describe(fields);
}

} // namespace engine
