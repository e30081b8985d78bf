/*
 * Feeds glTF files made in memory to the engine and checks the nodes, meshes, materials, clips and
 * skins that come out. A test adds the file as a resource, then builds a node that names it as its
 * model, or loads it directly; the resource has to be there first. Results are read from the nodes
 * after sampling or running a clip, or from the pixels of a drawn picture. The engine's x runs
 * opposite to glTF's, so expected values have their x turned round.
 */
#include "gltf_file.h"
#include "picture.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/assets/asset_source.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/model.h"
#include "engine/scene/scene.h"

#include <fmt/core.h>

#include <cstring>

using namespace engine;
using support::base64;
using testing::HasSubstr;

namespace {

// Appends the raw bytes of each value. Callers name `T` themselves, because a bare list such as
// {0, 2, 1} would be taken as `int` and fill four bytes a value where the file promises two.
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
    // Four corners of three floats fill 48 bytes and the six indices 12 more. The views in the
    // JSON repeat these numbers, so data and views have to change together.
    append<std::uint16_t>(buffer, {0, 2, 1, 0, 3, 2});
    // Node and mesh have different names so that a test can ask for the mesh by either. The red
    // given here shows only if the content's own "Paint" is not used.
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

/// A node "arm" below "rig" with two clips. "swing" slides it to glTF's x = 2 in a second, turns it a quarter
/// about y at once at 0.5 s, and grows it from 1 to 2 on a spline that leaves and arrives flat; "lift" raises
/// it, through as many values as it is given.
std::string riggedModel(int liftValues = 2) {
    // The offsets in the accessors follow the order of these runs: times at 0 and 8, translations
    // at 16, rotations at 40, scales at 72 and the lift at 144. A run that is moved or resized
    // shifts all those after it.
    std::string buffer;
    // Two pairs of key times: 0 and 1 s for the sliding, growing and lifting, 0 and 0.5 s for the
    // turn.
    append<float>(buffer, {0, 1, 0, 0.5f});
    append<float>(buffer, {0, 0, 0, 2, 0, 0});
    // Quaternions with w last: no turn, then 90 degrees about y, whose y and w are both the sine
    // and cosine of 45 degrees.
    append<float>(buffer, {0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f});
    // A cubic spline stores three vectors a key, the tangent in, the value and the tangent out, so
    // two keys make the accessor's count 6. The zero tangents make the ends flat.
    append<float>(buffer, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0});
    append<float>(buffer, {0, 0, 0, 0, 3, 0});
    // `liftValues` changes only the count that the last accessor claims; the bytes stay the same.
    // With 1, the clip has two key times and a single value.
    return fmt::format(R"({{
        "asset": {{"version": "2.0"}},
        "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"name": "rig", "children": [1]}}, {{"name": "arm"}}],
        "animations": [
            {{"name": "swing",
              "samplers": [{{"input": 0, "output": 2}}, {{"input": 1, "output": 3, "interpolation": "STEP"}},
                           {{"input": 0, "output": 4, "interpolation": "CUBICSPLINE"}}],
              "channels": [{{"sampler": 0, "target": {{"node": 1, "path": "translation"}}}},
                           {{"sampler": 1, "target": {{"node": 1, "path": "rotation"}}}},
                           {{"sampler": 2, "target": {{"node": 1, "path": "scale"}}}}]}},
            {{"name": "lift", "samplers": [{{"input": 0, "output": 5}}],
              "channels": [{{"sampler": 0, "target": {{"node": 1, "path": "translation"}}}}]}}],
        "accessors": [
            {{"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR"}},
            {{"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "SCALAR"}},
            {{"bufferView": 0, "byteOffset": 16, "componentType": 5126, "count": 2, "type": "VEC3"}},
            {{"bufferView": 0, "byteOffset": 40, "componentType": 5126, "count": 2, "type": "VEC4"}},
            {{"bufferView": 0, "byteOffset": 72, "componentType": 5126, "count": 6, "type": "VEC3"}},
            {{"bufferView": 0, "byteOffset": 144, "componentType": 5126, "count": {}, "type": "VEC3"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {}}}],
        "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}]
    }})",
                       liftValues, buffer.size(), buffer.size(), base64(buffer));
}

class ModelClipTest : public support::Stage {
protected:
    // `components` is a JSON object with its braces. Left empty, it adds nothing, so an
    // `Animation` found on the node has come with the model.
    Node& rig(std::string_view components = "{}") {
        addResource("Models/Test/rig.gltf", riggedModel());
        return build(
            fmt::format(R"({{"name": "rig", "model": "Models/Test/rig", "components": {}}})", components));
    }
};

TEST_F(ModelClipTest, ClipsMoveTheNodeTheWayTheModelHasItInOurSpace) {
    // The local name hides the method, hence `this->`.
    Node& rig = this->rig();
    // The model's nodes hang below the node that was built, so the path starts with the model's
    // own "rig".
    Node* arm = rig.find("rig/arm");
    auto* animation = rig.get<Animation>();
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->states().size(), 2u);
    EXPECT_EQ(animation->states()[1]->name(), "lift");
    EXPECT_TRUE(animation->isPlaying("swing")) << "the first clip is the default, and plays";
    EXPECT_EQ(resources().load<AnimationClip>("Models/Test/rig#swing"), animation->defaultClip());

    // glTF's x = 2 is our x = -2, and its quarter turn about y, taking its z to its x, takes our z to -x. The
    // spline leaves and arrives flat, so a quarter of the way it has grown less than a straight line would
    // have.
    const struct {
        // With flat ends the scale is 1 + 3t² - 2t³: at 0.25 s that is 1 + 0.1875 - 0.03125 =
        // 1.15625, where a straight line would give 1.25. The cases at 0.49 and 0.5 s stand on
        // either side of the stepped turn, which must not be blended.
        float time, x, scale;
        Vec3 forward;
    } cases[] = {
        {0.25f, -0.5f, 1.15625f, axis::forward},
        {0.49f, -0.98f, 1.4850f, axis::forward},
        {0.5f, -1, 1.5f, -axis::right},
        {1, -2, 2, -axis::right},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.time);
        // Setting the time and sampling poses the arm without a frame being run, so the times are
        // exact.
        animation->state("swing")->setTime(each.time);
        animation->sample("swing");
        EXPECT_NEAR(arm->localPosition().x, each.x, 1e-4f);
        EXPECT_NEAR(arm->localScale().y, each.scale, 0.01f);
        EXPECT_LT(glm::distance(arm->forward(), each.forward), 1e-4f);
    }

    // The clip is 1 s long, so this runs past its end and the arm has to rest at the last value.
    animation->play("lift");
    runSeconds(2);
    EXPECT_NEAR(arm->localPosition().y, 3, 1e-4f);
}

TEST_F(ModelClipTest, TemplateTunesTheStatesItsModelBrought) {
    // "swing" matches a state the model already has and changes it; "again" matches none and
    // becomes a new state on the clip it names.
    Node& rig = this->rig(R"({"Animation": {"clips": {
        "swing": {"speed": 2, "wrap": "Loop"}, "again": {"clip": "Models/Test/rig#lift"}}}})");
    auto* animation = rig.get<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->state("swing")->speed, 2);
    EXPECT_EQ(animation->state("swing")->wrapMode, WrapMode::Loop);
    ASSERT_NE(animation->state("again"), nullptr);
    EXPECT_EQ(animation->state("again")->clip(), animation->state("lift")->clip());
    // At twice the speed, looping, the clip has gone round once and a quarter of the way again.
    runSeconds(0.625f);
    EXPECT_TRUE(animation->isPlaying("swing"));
    // 0.625 s at speed 2 is 1.25 s of clip, which loops round to 0.25 s, where x is -0.5. The arm
    // moves 4 units a second, so the tolerance of 0.1 allows for 0.025 s.
    EXPECT_NEAR(rig.find("rig/arm")->localPosition().x, -0.5f, 0.1f);
}

TEST_F(ModelClipTest, AnimationShortOfValuesIsOneErrorNamingTheFile) {
    addResource("Models/Test/rig.gltf", riggedModel(1));
    EXPECT_EQ(resources().load<Model>("Models/Test/rig"), nullptr);
    const std::vector<std::string> errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), HasSubstr("Models/Test/rig.gltf"));
    // The clip's name is wanted as well as the file's, as "swing" in the same file is in order.
    EXPECT_THAT(errors.front(), HasSubstr("lift"));
}

class ModelTest : public support::Picture {};

TEST_F(ModelTest, NodesMeshesAndMaterialsComeOverIntoOurSpace) {
    addResource("Models/Test/square.gltf", squareModel());
    // The glTF material is matched to this one by its name, "Paint". Green differs from the red in
    // the model, so the pixels tell which of the two was used.
    addResource("Materials/Paint.mat.json", R"({"shader": "Unlit/Color", "values": {"_Color": "#00ff00"}})");
    Node* body = build(R"({"name": "prop", "model": "Models/Test/square"})").find("frame/body");
    ASSERT_NE(body, nullptr);
    // glTF's x = 1 is our x = -1: the square shows on the left, right way out, with the content's material.
    EXPECT_EQ(body->localPosition(), Vec3(-1, 0, 5));
    const Bitmap picture = drawn();
    // The square's middle is one unit to the left, about 11 pixels here. The black pixel on the
    // other side rules out an x that was not turned round.
    EXPECT_EQ(at(picture, middleX - 11, middleY), "#00ff00");
    EXPECT_EQ(at(picture, middleX + 11, middleY), "#000000");

    const auto mesh = resources().load<Mesh>("Models/Test/square#body");
    ASSERT_NE(mesh, nullptr);
    // Both names have to lead to the same mesh object, not to two equal ones.
    EXPECT_EQ(resources().load<Mesh>("Models/Test/square#plate"), mesh);
    EXPECT_EQ(mesh->indices.size(), 6u);
}

TEST_F(ModelTest, DamagedModelIsOneErrorNamingItAndTheFrameGoesOn) {
    // The text opens with the four letters that mark a binary glTF, but no proper header follows
    // them.
    addResource("Models/Test/broken.glb", "glTF and nothing more");
    EXPECT_EQ(resources().load<Model>("Models/Test/broken"), nullptr);
    // Asked for a second time on purpose: the answer is null again, yet the log must still hold a
    // single error.
    EXPECT_EQ(resources().load<Model>("Models/Test/broken"), nullptr);
    const std::vector<std::string> errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), HasSubstr("Models/Test/broken.glb"));
    // An unrelated object drawn afterwards shows that the failed load has not spoilt the picture.
    show(square(1), colored("Unlit/Color", colors::red), {0, 0, 5});
    EXPECT_EQ(at(drawn(), middleX, middleY), "#ff0000");
}

TEST_F(ModelTest, SkinFollowsItsBonesFromTheBindPoseAndStaysRightWayOutInAMirror) {
    addResource("Models/Test/skinned.gltf", support::skinnedSquares());
    addResource("Materials/Paint.mat.json", R"({"shader": "Unlit/Color", "values": {"_Color": "#00ff00"}})");
    Node& prop = build(R"({"name": "prop", "model": "Models/Test/skinned"})");
    // The squares reach from y = 0 to 2, so lowering the prop by 1 puts the seam between them at
    // the middle of the picture.
    prop.setPosition({0, -1, 5});
    Node* tip = prop.find("rig/root/tip");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(prop.find("rig/body")->get<SkinnedMeshRenderer>(), nullptr);

    // A unit at this distance is about 11 pixels; the lower square fills y = -1 to 0, the upper 0 to 1.
    const int lower = middleY - 6, upper = middleY + 6, aside = 16;
    // A move of 1.5 units is about 16 pixels, which is `aside`. Mirroring sends the same move to
    // the left and also reverses the winding of the triangles, so green in that case means the
    // square was not taken for its own back.
    const struct {
        const char* pose;
        Vec3 scale;
        Vec3 tipMoved;
        int upperX;
    } cases[] = {
        {"bind pose", Vec3(1), Vec3(0), middleX},
        {"tip moved right", Vec3(1), Vec3(1.5f, 0, 0), middleX + aside},
        {"mirrored", Vec3(-1, 1, 1), Vec3(1.5f, 0, 0), middleX - aside},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pose);
        prop.setLocalScale(each.scale);
        // The tip rests at x = -1 in engine space, the turned-round x of the file. The move is
        // added to that rest position each time, so the cases do not build on one another.
        tip->setLocalPosition(Vec3(-1, 1, 0) + each.tipMoved);
        const Bitmap picture = drawn();
        EXPECT_EQ(at(picture, middleX, lower), "#00ff00") << "the root's square stays";
        EXPECT_EQ(at(picture, each.upperX, upper), "#00ff00") << "the tip's square goes with it";
        // The other two columns must be empty, so a square that was stretched or left behind fails
        // too.
        for (const int x : {middleX - aside, middleX, middleX + aside}) {
            if (x != each.upperX) {
                EXPECT_EQ(at(picture, x, upper), "#000000") << x;
            }
        }
    }
}

} // namespace
