#include "picture.h"

#include "engine/assets/asset_source.h"
#include "engine/render/resources/model.h"
#include "engine/scene/scene.h"

#include <fmt/core.h>

#include <cstring>

using namespace engine;
using testing::HasSubstr;

namespace {

std::string base64(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < taken ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= taken ? digits[group >> (18 - 6 * j) & 63] : '=';
    }
    return text;
}

template <class T>
void append(std::string& buffer, std::initializer_list<T> values) {
    for (const T value : values)
        buffer.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// A unit square, as glTF has it, on the node "body" at glTF's x = 1 and z = 5 below a node "frame".
std::string squareModel() {
    std::string buffer;
    // glTF's x runs the other way: these are the corners of the square that the picture's helper makes.
    append<float>(buffer, {0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0, -0.5f, -0.5f, 0});
    append<std::uint16_t>(buffer, {0, 2, 1, 0, 3, 2});
    return fmt::format(R"({{
        "asset": {{"version": "2.0"}},
        "scene": 0,
        "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "frame", "children": [1]}},
                  {{"name": "body", "mesh": 0, "translation": [1, 0, 5]}}],
        "meshes": [{{"name": "plate", "primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1, "material": 0}}]}}],
        "materials": [{{"name": "Paint", "pbrMetallicRoughness": {{"baseColorFactor": [1, 0, 0, 1]}}}}],
        "accessors": [
            {{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]}},
            {{"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}}],
        "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 48}},
                        {{"buffer": 0, "byteOffset": 48, "byteLength": 12}}],
        "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}]
    }})",
                       buffer.size(), base64(buffer));
}

class ModelTest : public support::Picture {};

TEST_F(ModelTest, NodesMeshesAndMaterialsComeOverIntoOurSpace) {
    addResource("Models/Test/square.gltf", squareModel());
    addResource("Materials/Paint.mat.json", R"({"shader": "Unlit/Color", "values": {"_Color": "#00ff00"}})");
    Node* body = build(R"({"name": "prop", "model": "Models/Test/square"})").find("frame/body");
    ASSERT_NE(body, nullptr);
    // glTF's x = 1 is our x = -1: the square shows on the left, right way out, with the content's material.
    EXPECT_EQ(body->localPosition(), Vec3(-1, 0, 5));
    const Bitmap picture = drawn();
    EXPECT_EQ(at(picture, middleX - 11, middleY), "#00ff00");
    EXPECT_EQ(at(picture, middleX + 11, middleY), "#000000");

    const auto mesh = resources().load<Mesh>("Models/Test/square#body");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(resources().load<Mesh>("Models/Test/square#plate"), mesh);
    EXPECT_EQ(mesh->indices.size(), 6u);
}

TEST_F(ModelTest, DamagedModelIsOneErrorNamingItAndTheFrameGoesOn) {
    addResource("Models/Test/broken.glb", "glTF and nothing more");
    EXPECT_EQ(resources().load<Model>("Models/Test/broken"), nullptr);
    EXPECT_EQ(resources().load<Model>("Models/Test/broken"), nullptr);
    const std::vector<std::string> errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), HasSubstr("Models/Test/broken.glb"));
    show(square(1), colored("Unlit/Color", colors::red), {0, 0, 5});
    EXPECT_EQ(at(drawn(), middleX, middleY), "#ff0000");
}

} // namespace
