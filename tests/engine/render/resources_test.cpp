/*
 * Checks how shaders, materials and textures load from resource files, both sound and damaged
 * ones. Most tests add files under a resource path, load or name them, and draw the outcome
 * through drawWith(), which puts a known good red square beside the one under test. Tests of
 * damaged files then call expectOneError(), so a fault has to be logged once, with its file's
 * name, while drawing goes on.
 */
#include "picture.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/package.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"

#include <filesystem>

using namespace engine;
using testing::HasSubstr;

namespace {

class ResourcesTest : public support::Picture {
protected:
    /// Draws a red square with the material, and then checks that the frame went on.
    void drawWith(std::shared_ptr<Material> material) {
        show(square(1), colored("Unlit/Color", colors::red), {-0.8f, 0, 5}, "witness");
        if (material)
            show(square(1), std::move(material), {0.8f, 0, 5}, "suspect");
        // Two frames, so that an error logged anew in each frame would show up as a second entry
        // in expectOneError().
        runFrames(2);
        EXPECT_EQ(at(render::lastFrame(), middleX - 7, middleY), "#ff0000") << "the frame did not go on";
    }

    void expectOneError(std::string_view naming) {
        // Taking the errors also clears them, which lets one test check two faults in turn, each
        // with a count of one.
        const std::vector<std::string> errors = log.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_THAT(errors.front(), HasSubstr(naming));
    }
};

TEST_F(ResourcesTest, MissingShaderIsOneErrorThatNamesIt) {
    auto material = Material::withShader("Nowhere/Gone");
    EXPECT_EQ(material->shader, nullptr);
    // Asking for the same missing shader again, and then drawing with it, must not add a second
    // error.
    Material::withShader("Nowhere/Gone");
    drawWith(material);
    expectOneError("Shaders/Nowhere/Gone.shader.json");
}

TEST_F(ResourcesTest, DamagedShaderFileIsOneErrorThatNamesIt) {
    addResource("Shaders/Test/Damaged.shader.json",
                R"({"passes": [{"source": "plain", "blend": "Sideways"}]})");
    drawWith(Material::withShader("Test/Damaged"));
    expectOneError("Shaders/Test/Damaged.shader.json");
}

TEST_F(ResourcesTest, SourceThatDoesNotCompileIsReportedOnceNamingItsFile) {
    addResource("Shaders/Source/broken.glsl", "void main() { this is not glsl; }\n");
    addResource("Shaders/Test/Broken.shader.json", R"({"passes": [{"source": "broken"}]})");
    // The shader file itself is well formed, so the fault lies in the source it names. Four frames
    // are drawn in all, and still one error is expected.
    drawWith(colored("Test/Broken", colors::white));
    runFrames(2);
    expectOneError("Shaders/Source/broken.glsl");
}

TEST_F(ResourcesTest, DamagedPictureIsOneErrorThatNamesIt) {
    // The first looks like a picture until it is decoded; the second is not one at all.
    std::string truncated = Bitmap(8, 8, Pixel{0, 0, 255, 255}).toPng();
    truncated.resize(truncated.size() / 2);
    addResource("Textures/cut.png", truncated);
    addResource("Textures/noise.png", "no picture");

    EXPECT_EQ(resources().load<Texture>("Textures/noise"), nullptr);
    expectOneError("Textures/noise.png");

    auto material = colored("Unlit/Color", colors::white);
    // The result of this load is not checked, because the damage may come to light only on
    // decoding; the error is collected after drawing, whichever step logs it.
    material->setTexture("_MainTex", resources().load<Texture>("Textures/cut"));
    drawWith(material);
    expectOneError("Textures/cut.png");
}

TEST_F(ResourcesTest, APictureOnTheGpuIsReadAgainFromItsFileToBeEdited) {
    addResource("Textures/blue.png", Bitmap(2, 2, Pixel{0, 0, 255, 255}).toPng());
    const auto blue = resources().load<Texture>("Textures/blue");
    auto material = colored("Unlit/Color", colors::white);
    material->setTexture("_MainTex", blue);
    drawWith(material);
    EXPECT_EQ(at(render::lastFrame(), middleX + 7, middleY), "#0000ff");

    // The texture has been drawn before this call, so edit() has to supply the pixels after their
    // use on the GPU. It returns a reference, and assigning through it is enough for the next
    // frame to show the new picture.
    Bitmap& pixels = blue->edit();
    ASSERT_EQ(pixels.width, 2);
    EXPECT_EQ(pixels.at(1, 1).b, 255) << "the file's picture, read again";
    pixels = Bitmap(2, 2, Pixel{0, 255, 0, 255});
    EXPECT_EQ(at(drawn(), middleX + 7, middleY), "#00ff00");
}

TEST_F(ResourcesTest, MaterialFileSetsShaderValuesTexturesAndKeywords) {
    addResource("Textures/blue.png", Bitmap(2, 2, Pixel{0, 0, 255, 255}).toPng());
    addResource("Materials/Test/Tinted.mat.json", R"({
        "shader": "Unlit/Color",
        "values": {"_Color": "#00ff00", "_Cutoff": 0.25, "_Flow": [1, 2]},
        "textures": {"_MainTex": "Textures/blue"},
        "keywords": ["NO_FOG"]
    })");
    const auto material = resources().load<Material>("Materials/Test/Tinted");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->shader, nullptr);
    EXPECT_EQ(material->shader->name(), "Unlit/Color");
    EXPECT_TRUE(material->hasKeyword("NO_FOG"));
    EXPECT_EQ(material->number("_Cutoff"), 0.25f);
    // The file gives two numbers, [1, 2]; the missing parts of the vector are filled with 0.
    EXPECT_EQ(material->vector("_Flow"), Vec4(1, 2, 0, 0));
    EXPECT_EQ(material->vector("_MainTex_ST"), Vec4(1, 1, 0, 0));
    // A shader's own defaults show through what the material leaves unset.
    EXPECT_EQ(Material::withShader("Unlit/HardShadowPlanar")->number("_Gloss"), 0.5f);

    // Green tint times a blue texture is black: both took effect.
    drawWith(material);
    EXPECT_EQ(at(render::lastFrame(), middleX + 7, middleY), "#000000");
    material->setColor("_Color", colors::white);
    EXPECT_EQ(at(drawn(), middleX + 7, middleY), "#0000ff");
}

TEST_F(ResourcesTest, EveryShaderVariantThatContentUsesCompiles) {
    runFrames(1); // A drawn frame leaves the context current.
    const std::filesystem::path folder = package::path("Resources/Shaders");
    int compiled = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // generic_string() puts forward slashes on every platform, as shader names such as
        // "Unlit/Color" need.
        const std::string file = entry.path().lexically_relative(folder).generic_string();
        if (!file.ends_with(".shader.json"))
            continue;
        const std::string name = file.substr(0, file.size() - std::string_view(".shader.json").size());
        const auto shader = Shader::find(name);
        ASSERT_NE(shader, nullptr) << name;
        for (const ShaderPass& pass : shader->passes) {
            // Every set of its keywords, with a main texture and without.
            for (unsigned bits = 0; bits < 1u << pass.keywords.size(); ++bits) {
                Material material(shader);
                for (std::size_t index = 0; index < pass.keywords.size(); ++index)
                    material.setKeyword(pass.keywords[index], (bits >> index & 1) != 0);
                for (const bool textured : {false, true}) {
                    EXPECT_NE(pass.program(material, textured), nullptr) << name << " bits " << bits;
                    ++compiled;
                }
            }
        }
    }
    // Guards against a loop that passes because it found few or no shader files.
    EXPECT_GT(compiled, 50);
}

} // namespace
